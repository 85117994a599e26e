/*
 * Checks fixed-point and general number formatting and the full-width character mapping. FormatFix
 * rounds half away from zero to d decimals, so the exactly stored 0.125 becomes 0.13. A result
 * that rounds to zero drops its minus sign. FormatFixSep adds a comma after every three digits of
 * the whole part.
 */
#include <gtest/gtest.h>

#include <limits>

#include "common/NumberText.h"
#include "common/ShiftJis.h"

namespace quenlo {
namespace {

TEST(NumberText, FixedFormsRoundHalfAwayFromZeroAndGroup) {
  const struct {
    double v;
    int32_t d;
    const char16_t* fix;
    const char16_t* sep;
  } cases[] = {
      {1234.5678, 2, u"1234.57", u"1,234.57"},
      {1234567.5, 0, u"1234568", u"1,234,568"},
      {-1234.5, 0, u"-1235", u"-1,235"},
      {0.125, 2, u"0.13", u"0.13"},  // half away from zero, not to even
      {999.995, 2, u"1000.00", u"1,000.00"},
      {-0.001, 2, u"0.00", u"0.00"},  // no "-0.00"
      {12, 3, u"12.000", u"12.000"},
      {100, 0, u"100", u"100"},
      {123456, 1, u"123456.0", u"123,456.0"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FormatFix(c.v, c.d), c.fix) << c.v << " d=" << c.d;
    EXPECT_EQ(FormatFixSep(c.v, c.d), c.sep) << c.v << " d=" << c.d;
  }
}

// The general form uses at most 15 significant digits and the shortest text that gives them, so
// 0.1 + 0.2 prints 0.3. Exponents are written as E20 or E-5, with no plus sign and no padding.
TEST(NumberText, GeneralFormIsShortestWithFifteenDigits) {
  const struct {
    double v;
    const char16_t* expected;
  } cases[] = {
      {100, u"100"},
      {2.5, u"2.5"},
      {0.1 + 0.2, u"0.3"},
      {-3.25, u"-3.25"},
      {1e20, u"1E20"},
      {1e-5, u"1E-5"},
      {0, u"0"},
      {1234.5678, u"1234.5678"},
      {3.3, u"3.3"},
      {1.0 / 3, u"0.333333333333333"},
      {std::numeric_limits<double>::infinity(), u"INF"},
  };
  for (const auto& c : cases) EXPECT_EQ(FloatToStrG(c.v), c.expected) << c.v;
}

// ASCII and half-width katakana map to their full-width forms, and a voiced mark becomes a
// separate character. Characters without a mapping, such as kanji, φ and tab, pass through
// unchanged.
TEST(NumberText, FullWidthTable) {
  const struct {
    const char16_t* in;
    const char16_t* out;
  } cases[] = {
      {u"R25", u"Ｒ２５"},
      {u"1,234.5", u"１，２３４．５"},
      {u"\"'\\ ~!", u"”’￥　～！"},
      {u"ｶﾞ", u"カ゛"},
      {u"ﾟ", u"°"},
      {u"｡ｦﾝ", u"。ヲン"},
      {u"漢φmm\t", u"漢φｍｍ\t"},
  };
  for (const auto& c : cases) EXPECT_EQ(ToFullWidth(c.in), c.out) << StrToUtf8(c.in);
}

}  // namespace
}  // namespace quenlo
