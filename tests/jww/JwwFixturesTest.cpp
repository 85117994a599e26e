#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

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

}  // namespace
}  // namespace quenlo
