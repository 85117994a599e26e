/*
 * Checks MapFontFamily, which turns a font name stored in a drawing into a Qt family list with a
 * first choice and then a fallback. It also checks, on the running machine, that every mapped
 * family is installed and covers Japanese. The last two tests therefore depend on the fonts
 * installed where the tests run.
 */
#include <gtest/gtest.h>

#include <QFont>
#include <QFontDatabase>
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

// Only the first two entries are checked, so a longer list still passes.
TEST_P(FontMapCases, WindowsNamesMapToJapaneseFamilies) {
  const FontCase& c = GetParam();
  const QStringList families = MapFontFamily(c.name);
  ASSERT_GE(families.size(), 2);
  EXPECT_EQ(families[0].toStdString(), c.first);
  EXPECT_EQ(families[1].toStdString(), c.fallback);
}

// Full-width and ASCII spellings, any letter case, an ideographic space and one or two leading at
// signs all map alike, and proportional names pick the proportional families. Mincho-style names
// fall back to the serif family, and all others, including unknown and empty names, fall back to
// the sans family.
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
                      FontCase{u"メイリオ", "IPAPGothic", "Noto Sans CJK JP"},
                      FontCase{u"Meiryo UI", "IPAPGothic", "Noto Sans CJK JP"},
                      FontCase{u"游ゴシック", "IPAPGothic", "Noto Sans CJK JP"},
                      FontCase{u"Yu Gothic", "IPAPGothic", "Noto Sans CJK JP"},
                      FontCase{u"游明朝", "IPAPMincho", "Noto Serif CJK JP"},
                      FontCase{u"YuMincho", "IPAPMincho", "Noto Serif CJK JP"},
                      FontCase{u"ＭＳ ＵＩ Gothic", "IPAPGothic", "Noto Sans CJK JP"},
                      FontCase{u"HG明朝E", "IPAMincho", "Noto Serif CJK JP"},  // by its look
                      FontCase{u"@@ＭＳ Ｐゴシック", "IPAPGothic", "Noto Sans CJK JP"},
                      FontCase{u"", "IPAGothic", "Noto Sans CJK JP"}));

// The mapped families must really be there, or glyphs fall back to whatever
// the system offers.
TEST(FontMap, MappedFamiliesResolveToInstalledFonts) {
  // QFontInfo reports the family Qt actually resolved, so a match with the first entry means that
  // family is installed rather than substituted.
  for (const char16_t* name :
       {u"ＭＳ ゴシック", u"ＭＳ 明朝", u"ＭＳ Ｐゴシック", u"ＭＳ Ｐ明朝"}) {
    QFont f;
    f.setFamilies(MapFontFamily(name));
    const QString got = QFontInfo(f).family();
    EXPECT_EQ(got, MapFontFamily(name)[0]) << got.toStdString();
  }
}

// No family in any list lacks Japanese glyphs, so a kanji never lands in a
// Latin font however far down the list Qt has to go.
TEST(FontMap, EveryListedFamilyIsInstalledAndWritesJapanese) {
  // Every entry of every list is checked, including the lists for a Latin name and an empty one,
  // so no fallback lacks Japanese glyphs.
  for (const char16_t* name : {u"ＭＳ ゴシック", u"ＭＳ 明朝", u"ＭＳ Ｐゴシック", u"ＭＳ Ｐ明朝",
                               u"メイリオ", u"游明朝", u"Times New Roman", u""}) {
    for (const QString& family : MapFontFamily(name)) {
      EXPECT_TRUE(QFontDatabase::hasFamily(family)) << family.toStdString();
      EXPECT_TRUE(QFontDatabase::writingSystems(family).contains(QFontDatabase::Japanese))
          << family.toStdString();
    }
  }
}

}  // namespace
}  // namespace quenlo
