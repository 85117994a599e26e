#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "jww/JwwEntityReader.h"
#include "jww/JwwRead.h"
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
    ASSERT_TRUE(IsJwwFile(f.u16string()));
    const JwwReadReport read = ReadJwwFile(d, f.u16string(), JwwReadOptions{.BindImageExr = true});
    ASSERT_TRUE(read) << read.stopMessage;
    EXPECT_EQ(read.bytesConsumed, std::filesystem::file_size(f));
    EXPECT_EQ(read.droppedObjects, 0);
    EXPECT_GT(d.Enthd.n1 + d.Enthd.n2, 0);
    EXPECT_EQ(Unread(d.entities.order), 0);
    EXPECT_EQ(DrawnCount(d.entities) + d.entities.block.size(), static_cast<size_t>(d.Enthd.n1));
    for (const TEntJwwBlockDef& def : d.EntBlockDef) {
      EXPECT_EQ(Unread(def.entities.order), 0);
      EXPECT_EQ(DrawnCount(def.entities) + def.entities.block.size(), def.entities.order.size());
    }
    // Texts are Japanese or ASCII, never converter fallbacks.
    for (const TEntJwwMoji& m : d.entities.moji) {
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
    ASSERT_TRUE(ReadJwwFile(d, f.u16string()));
    EXPECT_GT(d.EntBlockDefN, 0);
    EXPECT_GE(d.EntBlockTreeN, d.entities.block.size());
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
  EntityLists lists;

  explicit AllRecords(const TJwwData& d) {
    Add(d.entities);
    for (const TEntJwwBlockDef& def : d.EntBlockDef) Add(def.entities);
  }
  void Add(const EntityLists& l) {
    ForEachKind(l, [&](TEntJwwKind, const auto& from) {
      for (const auto& r : from) AppendEntity(lists, r);
    });
  }
  int32_t ForeignTo(const AllRecords& w) const {
    int32_t foreign = 0;
    ForEachKind(lists, [&](TEntJwwKind, const auto& part) {
      ForEachKind(w.lists, [&](TEntJwwKind, const auto& whole) {
        if constexpr (std::is_same_v<decltype(part), decltype(whole)>)
          foreign += Foreign(part, whole);
      });
    });
    return foreign;
  }
};

// The smallest fixture drawing and every record of its complete read.
struct Smallest {
  Smallest() : bytes(SmallestFixture()) {
    if (bytes.empty()) return;
    TJwwData whole;
    EXPECT_TRUE(ReadJwwBuffer(whole, bytes.data(), bytes.size()));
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
    ReadJwwBuffer(d, cut.data(), cut.size());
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
    ReadJwwBuffer(d, changed.data(), changed.size());
    ASSERT_LE(AllRecords(d).ForeignTo(all), 1) << at;
    changed[at] = bytes[at];
  }
}

}  // namespace
}  // namespace quenlo
