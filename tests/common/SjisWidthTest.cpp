#include <gtest/gtest.h>

#include <string>

#include "common/ShiftJis.h"
#include "common/SjisWidth.h"

namespace quenlo {
namespace {

TEST(SjisWidth, ClassAgreesWithTheConverter) {
  // The table must say what a conversion of the character says, across the
  // ranges drawings use: ASCII, half-width katakana, kana, kanji, symbols,
  // NEC specials, characters code page 932 lacks.
  for (const char16_t c : std::u16string(u"A~ ｱﾟ｡あア漢①㈱∑≒ー―～￥＼€한\u00A0\u0080")) {
    const bool full = StrToSjisBytes(std::u16string(1, c)).size() == 2;
    EXPECT_EQ(IsFullWidthChar(c), full) << static_cast<int>(c);
    EXPECT_EQ(IsFullWidthChar(std::u16string(1, c)), full) << static_cast<int>(c);
  }
  EXPECT_TRUE(IsFullWidthChar(u'漢'));
  EXPECT_FALSE(IsFullWidthChar(u'ｱ'));
  EXPECT_FALSE(IsFullWidthChar(u'\xD800'));  // a lone surrogate is written "?"
}

TEST(SjisWidth, TextWidthCountsSpacingBetweenCharactersOnly) {
  const struct {
    const char16_t* s;
    double w, sp, expected;
  } cases[] = {
      {u"AB", 2, 1, 2.5},  // 1 + 0.5 + 1
      {u"漢", 3, 1, 3},          {u"", 3, 1, 0},           {u"漢A", 4, 2, 4 + 2 + 2},
      {u"A漢", 4, 2, 2 + 1 + 4}, {u"\U0001F600", 4, 2, 2},  // a pair is one unmappable character
  };
  for (const auto& c : cases) {
    EXPECT_DOUBLE_EQ(GetTextWidth(c.s, c.w, c.sp), c.expected) << StrToUtf8(c.s);
  }
  EXPECT_EQ(HalfWidthUnits(u"漢A字"), 5);
}

}  // namespace
}  // namespace quenlo
