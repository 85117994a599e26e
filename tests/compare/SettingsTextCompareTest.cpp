// Jw_cad's settings texts are no part of what a drawing shows: a drawing with
// them and the same drawing without them compare as the same, either way.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "compare/Compare.h"
#include "jww/JwwRead.h"
#include "jww/JwwUnit.h"
#include "jww/SettingsText.h"
#include "support/JwwBuilder.h"
#include "support/TestFiles.h"

namespace quenlo {
namespace {

void ExpectSameBothWays(const TJwwData& with, const TJwwData& without) {
  EXPECT_TRUE(CompareDrawings(with, without).Same());
  EXPECT_TRUE(CompareDrawings(without, with).Same());
}

TEST(SettingsTextCompare, BuiltDrawingWithAndWithoutThem) {
  TJwwData with, without;
  for (TJwwData* d : {&with, &without}) {
    d->entities.line = {test::MakeLine(0, 0, 100, 0)};
  }
  TEntJwwMoji setting = test::MakeMoji(u"Printer_PaperSize = 0", 0, -1000, 3, 9);
  setting.end_x = setting.start_x;
  with.entities.moji = {setting};
  ASSERT_TRUE(IsSettingsText(setting));
  ExpectSameBothWays(with, without);
  // A drafter's text there is a change.
  with.entities.moji[0].att.nPenColor = 1;
  EXPECT_FALSE(CompareDrawings(with, without).Same());
}

TEST(SettingsTextCompare, RealDrawingsWithAndWithoutThem) {
  int seen = 0;
  for (const std::filesystem::path& path : test::FixtureDrawings()) {
    TJwwData with, without;
    const std::string p = path.string();
    ASSERT_TRUE(ReadJwwFile(with, std::u16string(p.begin(), p.end()))) << p;
    ASSERT_TRUE(ReadJwwFile(without, std::u16string(p.begin(), p.end()))) << p;
    auto& texts = without.entities.moji;
    texts.erase(std::remove_if(texts.begin(), texts.end(),
                               [](const TEntJwwMoji& m) { return IsSettingsText(m); }),
                texts.end());
    if (texts.size() == with.entities.moji.size()) continue;
    ++seen;
    SCOPED_TRACE(p);
    ExpectSameBothWays(with, without);
  }
  if (seen == 0) GTEST_SKIP() << "no fixture drawing holds Jw_cad's settings texts";
}

}  // namespace
}  // namespace quenlo
