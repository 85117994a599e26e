#include <gtest/gtest.h>

#include <QFont>
#include <QFontInfo>

#include "qt/FontMap.h"

namespace quenlo {
namespace {

struct FontCase {
  const char16_t* name;
  const char* first;
  const char* fallback;
};

class FontMapCases : public ::testing::TestWithParam<FontCase> {};

TEST_P(FontMapCases, WindowsNamesMapToJapaneseFamilies) {
  const FontCase& c = GetParam();
  const QStringList families = MapFontFamily(c.name);
  ASSERT_EQ(families.size(), 2);
  EXPECT_EQ(families[0].toStdString(), c.first);
  EXPECT_EQ(families[1].toStdString(), c.fallback);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FontMapCases,
    ::testing::Values(FontCase{u"ＭＳ ゴシック", "IPAGothic", "Noto Sans CJK JP"},
                      FontCase{u"ＭＳ 明朝", "IPAMincho", "Noto Serif CJK JP"},
                      FontCase{u"ＭＳ Ｐゴシック", "IPAPGothic", "Noto Sans CJK JP"},
                      FontCase{u"ＭＳ Ｐ明朝", "IPAPMincho", "Noto Serif CJK JP"},
                      FontCase{u"MS Gothic", "IPAGothic", "Noto Sans CJK JP"},
                      FontCase{u"ms mincho", "IPAMincho", "Noto Serif CJK JP"},
                      FontCase{u"MS PGothic", "IPAPGothic", "Noto Sans CJK JP"},
                      FontCase{u"MS PMincho", "IPAPMincho", "Noto Serif CJK JP"},
                      FontCase{u"ＭＳ　明朝", "IPAMincho",
                               "Noto Serif CJK JP"},  // ideographic space
                      FontCase{u"@ＭＳ 明朝", "IPAMincho", "Noto Serif CJK JP"},  // vertical
                      FontCase{u"Arial", "IPAGothic", "Noto Sans CJK JP"},
                      FontCase{u"", "IPAGothic", "Noto Sans CJK JP"}));

// The mapped families must really be there, or glyphs fall back to whatever
// the system offers.
TEST(FontMap, MappedFamiliesResolveToInstalledFonts) {
  for (const char16_t* name :
       {u"ＭＳ ゴシック", u"ＭＳ 明朝", u"ＭＳ Ｐゴシック", u"ＭＳ Ｐ明朝"}) {
    QFont f;
    f.setFamilies(MapFontFamily(name));
    const QString got = QFontInfo(f).family();
    EXPECT_EQ(got, MapFontFamily(name)[0]) << got.toStdString();
  }
}

}  // namespace
}  // namespace quenlo
