#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "jww/JwwEntityReader.h"
#include "jww/JwwUnit.h"
#include "support/TestFiles.h"

namespace quenlo {
namespace {

using test::FixtureDrawings;

int32_t Unread(const std::vector<TEntJwwNo>& list) {
  int32_t n = 0;
  for (const TEntJwwNo& no : list) n += no.EntType == 0;
  return n;
}

TEST(JwwFixtures, EveryDrawingLoadsCompletely) {
  const auto files = FixtureDrawings();
  if (files.empty()) GTEST_SKIP() << "no drawings in " << QUENLO_FIXTURES_DIR;
  for (const auto& f : files) {
    SCOPED_TRACE(f.filename().string());
    TJwwData d;
    d.BindImageExr = true;  // list the images without writing them
    ASSERT_TRUE(d.FileCheck(f.u16string()));
    ASSERT_TRUE(d.FileIn(f.u16string())) << d.LastRead.stopMessage;
    EXPECT_EQ(d.LastRead.bytesConsumed, std::filesystem::file_size(f));
    EXPECT_EQ(d.LastRead.droppedObjects, 0);
    EXPECT_GT(d.Enthd.n1 + d.Enthd.n2, 0);
    EXPECT_EQ(Unread(d.EntNo), 0);
    EXPECT_EQ(
        d.EntLineN + d.EntEnkoN + d.EntTenN + d.EntMojiN + d.EntSunpoN + d.EntSolidN + d.EntBlockN,
        d.Enthd.n1);
    for (const TEntJwwBlockDef& def : d.EntBlockDef) {
      EXPECT_EQ(Unread(def.mNo), 0);
      EXPECT_EQ(def.mLineN + def.mEnkoN + def.mTenN + def.mMojiN + def.mSunpoN + def.mSolidN +
                    def.mBlockN,
                def.N);
    }
    // Texts are Japanese or ASCII, never converter fallbacks.
    for (const TEntJwwMoji& m : d.EntMoji) {
      EXPECT_EQ(m.strFontName.find(u'\uFFFD'), std::u16string::npos);
      EXPECT_EQ(m.str.find(u'\uFFFD'), std::u16string::npos);
    }
  }
}

TEST(JwwFixtures, BlockDrawingsResolveTheirInserts) {
  const auto files = FixtureDrawings();
  if (files.empty()) GTEST_SKIP() << "no drawings in " << QUENLO_FIXTURES_DIR;
  for (const auto& f : files) {
    if (f.filename().string().rfind("blocks-", 0) != 0) continue;
    SCOPED_TRACE(f.filename().string());
    TJwwData d;
    ASSERT_TRUE(d.FileIn(f.u16string()));
    EXPECT_GT(d.EntBlockDefN, 0);
    EXPECT_GE(d.EntBlockTreeN, d.EntBlockN);
    for (int32_t i = 0; i < d.EntBlockTreeN; ++i) EXPECT_GE(d.EntBlockTree[i].defno, 0) << i;
  }
}

// The smallest fixture drawing; empty when there is none.
std::vector<uint8_t> SmallestFixture() {
  std::vector<uint8_t> smallest;
  for (const auto& f : FixtureDrawings()) {
    std::vector<uint8_t> bytes = test::ReadFileBytes(f);
    if (smallest.empty() || bytes.size() < smallest.size()) smallest = std::move(bytes);
  }
  return smallest;
}

// Records of `part` that `whole` does not hold in the same order: `part`
// must be `whole` with records left out, plus these.
template <class T>
int32_t Foreign(const std::vector<T>& part, const std::vector<T>& whole) {
  int32_t foreign = 0;
  auto from = whole.begin();
  for (const T& r : part) {
    const auto at = std::find(from, whole.end(), r);
    if (at == whole.end()) {
      ++foreign;
    } else {
      from = at + 1;
    }
  }
  return foreign;
}

// Every record of a document, the main list's then each definition's, one
// list per kind.
struct AllRecords {
  std::vector<TEntJwwLine> line;
  std::vector<TEntJwwEnko> enko;
  std::vector<TEntJwwTen> ten;
  std::vector<TEntJwwMoji> moji;
  std::vector<TEntJwwSunpo> sunpo;
  std::vector<TEntJwwSolid> solid;
  std::vector<TEntJwwBlock> block;

  explicit AllRecords(TJwwData& d) {
    Add(ListsOf(d));
    for (TEntJwwBlockDef& def : d.EntBlockDef) Add(ListsOf(def));
  }
  void Add(const JwwEntityLists& l) {
    line.insert(line.end(), l.line->begin(), l.line->end());
    enko.insert(enko.end(), l.enko->begin(), l.enko->end());
    ten.insert(ten.end(), l.ten->begin(), l.ten->end());
    moji.insert(moji.end(), l.moji->begin(), l.moji->end());
    sunpo.insert(sunpo.end(), l.sunpo->begin(), l.sunpo->end());
    solid.insert(solid.end(), l.solid->begin(), l.solid->end());
    block.insert(block.end(), l.block->begin(), l.block->end());
  }
  int32_t ForeignTo(const AllRecords& w) const {
    return Foreign(line, w.line) + Foreign(enko, w.enko) + Foreign(ten, w.ten) +
           Foreign(moji, w.moji) + Foreign(sunpo, w.sunpo) + Foreign(solid, w.solid) +
           Foreign(block, w.block);
  }
};

// The smallest fixture drawing and every record of its complete read.
struct Smallest {
  Smallest() : bytes(SmallestFixture()) {
    if (bytes.empty()) return;
    TJwwData whole;
    EXPECT_TRUE(whole.FileInBuffer(bytes.data(), bytes.size()));
    all.emplace(whole);
  }
  std::vector<uint8_t> bytes;
  std::optional<AllRecords> all;
};

// A drawing cut anywhere holds only records whose bytes are all there: none
// with fields the cut took away. Cuts 7 bytes apart meet every field of
// the records at every offset.
TEST(JwwFixtures, CutDrawingsHoldOnlyWholeRecords) {
  const Smallest ref;
  if (ref.bytes.empty()) GTEST_SKIP() << "no drawings in " << QUENLO_FIXTURES_DIR;
  const std::vector<uint8_t>& bytes = ref.bytes;
  const AllRecords& all = *ref.all;
  for (size_t n = 0; n < bytes.size(); n += 7) {
    const std::vector<uint8_t> cut(bytes.begin(), bytes.begin() + static_cast<ptrdiff_t>(n));
    TJwwData d;
    d.FileInBuffer(cut.data(), cut.size());
    ASSERT_EQ(AllRecords(d).ForeignTo(all), 0) << n;
  }
}

// One byte changed (every fifth of the file) changes at most the one record
// that holds it: a damaged tag or length never makes records out of the
// bytes that follow.
TEST(JwwFixtures, AChangedByteChangesAtMostItsRecord) {
  const Smallest ref;
  if (ref.bytes.empty()) GTEST_SKIP() << "no drawings in " << QUENLO_FIXTURES_DIR;
  const std::vector<uint8_t>& bytes = ref.bytes;
  const AllRecords& all = *ref.all;
  std::vector<uint8_t> changed = bytes;
  for (size_t at = 0; at < bytes.size(); at += 5) {
    changed[at] ^= 0xFF;
    TJwwData d;
    d.FileInBuffer(changed.data(), changed.size());
    ASSERT_LE(AllRecords(d).ForeignTo(all), 1) << at;
    changed[at] = bytes[at];
  }
}

}  // namespace
}  // namespace quenlo
