// Every fixture read, written at every layout the reader knows, and read
// again: the second document must be complete and equal to the first in all
// the target version holds (compared through their canonical dumps).

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "jww/JwwEncoder.h"
#include "jww/JwwRead.h"
#include "jww/JwwRecordFields.h"
#include "jww/JwwRepair.h"
#include "jww/JwwStream.h"
#include "jww/JwwUnit.h"
#include "jww/JwwWrite.h"
#include "support/JwwDump.h"
#include "support/TestFiles.h"

namespace quenlo {
namespace {

using test::DumpJww;
using test::FixtureDrawings;

// One version per layout: the lowest and each side of every threshold.
constexpr int32_t kTargets[] = {220, 222, 223, 224, 225, 229, 230, 231, 299,
                                300, 350, 351, 419, 420, 599, 600, 699, 700};

TEST(JwwRoundTrip, EveryFixtureAtEveryTargetVersion) {
  const auto files = FixtureDrawings();
  if (files.empty()) GTEST_SKIP() << "no drawings in " << QUENLO_FIXTURES_DIR;
  for (const auto& file : files) {
    std::vector<uint8_t> original;
    ASSERT_TRUE(ReadWholeFile(file.u16string(), original));
    TJwwData a;
    ASSERT_TRUE(ReadJwwBuffer(a, original.data(), original.size(), JwwReadOptions{.BindImageExr = true})) << file;
    for (const int32_t ver : kTargets) {
      SCOPED_TRACE(file.filename().string() + " at " + std::to_string(ver));
      std::vector<uint8_t> bytes;
      ASSERT_TRUE(WriteJwwBuffer(a, ver, bytes));
      TJwwData b;
      const JwwReadReport read = ReadJwwBuffer(b, bytes.data(), bytes.size(), JwwReadOptions{.BindImageExr = true});
      ASSERT_TRUE(read) << read.stopMessage;
      EXPECT_EQ(read.bytesConsumed, bytes.size());
      EXPECT_EQ(read.droppedObjects, 0);
      EXPECT_EQ(b.Enthd.jwVer, ver);
      const std::string expected = DumpJww(a, ver);
      const std::string got = DumpJww(b, ver);
      ASSERT_EQ(got, expected);
      // Writing what was read back gives the same bytes again.
      std::vector<uint8_t> again;
      ASSERT_TRUE(WriteJwwBuffer(b, ver, again));
      EXPECT_TRUE(again == bytes);
    }
  }
}

// Size of the extended tables as `d` holds them, in the string form of `ver`.
size_t ExtendedTablesSize(const TJwwData& d, int32_t ver) {
  JwwEncoderOptions opt;
  opt.unicodeStrings = ver >= 700;
  JwwEncoder enc(ver, opt);
  const JwwHeaderImage img = HeaderImageOf(d);
  jwwfields::ExtendedTables(enc, img);
  return enc.Out().size();
}

size_t HeaderSize(const std::vector<uint8_t>& file) {
  TJwwData h;
  const JwwReadReport read = ReadJwwHeader(h, file.data(), file.size());
  EXPECT_TRUE(read);
  return read.bytesConsumed;
}

bool SameRange(const std::vector<uint8_t>& a, size_t aFrom, const std::vector<uint8_t>& b,
               size_t bFrom, size_t n) {
  return aFrom + n <= a.size() && bFrom + n <= b.size() &&
         std::equal(a.begin() + static_cast<ptrdiff_t>(aFrom),
                    a.begin() + static_cast<ptrdiff_t>(aFrom + n),
                    b.begin() + static_cast<ptrdiff_t>(bFrom));
}

// At its own version a drawing comes back as Jw_cad wrote it, byte for byte,
// except for the extended colour and line-type tables: the writer names the
// rows Jw_cad leaves unnamed ("Color_n", "LType_n"), writes line pattern 0 as
// -1 and replaces user line types with an invalid segment count.
TEST(JwwRoundTrip, OwnVersionDiffersOnlyInTheExtendedTables) {
  const auto files = FixtureDrawings();
  if (files.empty()) GTEST_SKIP() << "no drawings in " << QUENLO_FIXTURES_DIR;
  // Items 35 to 37 after the extended tables: ten text types and the text settings.
  constexpr size_t kAfterTables = 10 * 28 + 52 + 48;
  for (const auto& file : files) {
    SCOPED_TRACE(file.filename().string());
    std::vector<uint8_t> original;
    ASSERT_TRUE(ReadWholeFile(file.u16string(), original));
    TJwwData d;
    ASSERT_TRUE(ReadJwwBuffer(d, original.data(), original.size(), JwwReadOptions{.BindImageExr = true}));
    const int32_t ver = d.Enthd.jwVer;
    std::vector<uint8_t> written;
    ASSERT_TRUE(WriteJwwBuffer(d, ver, written));
    ASSERT_GE(ver, 420);

    const size_t headerA = HeaderSize(original), headerB = HeaderSize(written);
    const size_t tablesA = ExtendedTablesSize(d, ver);
    ASSERT_GE(headerA, kAfterTables + tablesA);
    const size_t tablesAt = headerA - kAfterTables - tablesA;
    const size_t tablesB = headerB - kAfterTables - tablesAt;
    EXPECT_TRUE(SameRange(original, 0, written, 0, tablesAt));
    EXPECT_TRUE(SameRange(original, tablesAt + tablesA, written, tablesAt + tablesB,
                          kAfterTables));
    EXPECT_EQ(original.size() - headerA, written.size() - headerB);
    EXPECT_TRUE(SameRange(original, headerA, written, headerB, original.size() - headerA));
    std::printf("%s: %zu bytes, written %zu; extended tables at %zu: %zu bytes, written %zu\n",
                file.filename().c_str(), original.size(), written.size(), tablesAt, tablesA,
                tablesB);
  }
}

}  // namespace
}  // namespace quenlo
