/*
 * Tests the colour keyword table: named entries in alphabetical order then Null, a distinct
 * Japanese name for each, and case-insensitive lookup by name that returns an index and a colour.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "viewer/ColorKeywords.h"

namespace quenlo {
namespace {

TEST(ColorKeywords, AlphabeticalKeywordsThenNull) {
  EXPECT_EQ(ColorKeywordAt(0).name, u"Aliceblue");
  EXPECT_EQ(ColorKeywordAt(146).name, u"Yellowgreen");
  EXPECT_EQ(ColorKeywordAt(kNullColorIndex).name, u"Null");
  // From 1 on, each name is compared with the one before. Only its first letter may be a capital,
  // and its alpha byte must be 0xFF, fully opaque.
  for (int i = 1; i < kNullColorIndex; ++i) {
    const std::u16string_view prev = ColorKeywordAt(i - 1).name;
    const std::u16string_view cur = ColorKeywordAt(i).name;
    EXPECT_LT(prev, cur) << i;
    EXPECT_TRUE(cur[0] >= u'A' && cur[0] <= u'Z') << i;
    EXPECT_EQ(cur.substr(1).find_first_of(u"ABCDEFGHIJKLMNOPQRSTUVWXYZ"), std::u16string_view::npos)
        << i;
    EXPECT_EQ(ColorKeywordAt(i).argb >> 24, 0xFFu) << i;
  }
  // Indices outside the table fall back to Null.
  EXPECT_EQ(ColorKeywordAt(-1).name, u"Null");
  EXPECT_EQ(ColorKeywordAt(148).name, u"Null");
}

// Two entries under one Japanese name could not be told apart in the box.
TEST(ColorKeywords, EveryEntryHasItsOwnJapaneseName) {
  std::set<std::u16string_view> seen;
  for (int i = 0; i < kColorKeywordCount; ++i) {
    const std::u16string_view ja = ColorKeywordAt(i).nameJa;
    EXPECT_FALSE(ja.empty()) << i;
    EXPECT_TRUE(seen.insert(ja).second) << i;
    EXPECT_GT(ja[0], u'\x7F') << i;  // not the English name left in
  }
  EXPECT_EQ(ColorKeywordAt(119).nameJa, u"赤");
}

TEST(ColorKeywords, LookupByNameInAnyCase) {
  // Grey and Gray are separate entries with one colour. Null has an index but no colour. Unknown
  // names and the empty string give -1.
  const struct {
    const char16_t* name;
    int index;
    std::optional<uint32_t> color;
  } cases[] = {
      {u"Aliceblue", 0, 0xFFF0F8FFu},
      {u"RED", 119, 0xFFFF0000u},
      {u"blue", 9, 0xFF0000FFu},
      {u"Rebeccapurple", -1, std::nullopt},  // a later CSS keyword, not offered
      {u"Grey", 56, 0xFF808080u},
      {u"gray", 53, 0xFF808080u},
      {u"Darkslategrey", 37, 0xFF2F4F4Fu},
      {u"Yellowgreen", 146, 0xFF9ACD32u},
      {u"null", kNullColorIndex, std::nullopt},
      {u"", -1, std::nullopt},
      {u"Transparent", -1, std::nullopt},
  };
  for (const auto& c : cases) {
    // Narrows each UTF-16 unit to a char for the trace label, which is enough for these ASCII
    // names.
    SCOPED_TRACE(std::string(c.name, c.name + std::char_traits<char16_t>::length(c.name)));
    EXPECT_EQ(ColorKeywordIndex(c.name), c.index);
    EXPECT_EQ(ColorKeywordColor(c.name), c.color);
  }
}

}  // namespace
}  // namespace quenlo
