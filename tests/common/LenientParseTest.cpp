/*
 * Checks the lenient string-to-number conversions, which return 0 for anything they reject instead
 * of failing, and the three-decimal float formatting. Leading spaces are skipped. A trailing
 * space, a tab or any other leftover character rejects the whole text.
 */
#include <gtest/gtest.h>

#include <string>

#include "common/LenientParse.h"

namespace quenlo {
namespace {

// Hexadecimal takes a $, x or 0x prefix after an optional sign. Decimal values outside the 32-bit
// signed range give 0. Up to eight hex digits are read as a 32-bit pattern, so $FFFFFFFF is -1,
// while nine digits give 0.
TEST(StrToIntZ, DecimalHexAndRejects) {
  const struct {
    std::u16string s;
    int32_t v;
  } cases[] = {
      {u"", 0},
      {u"123", 123},
      {u"007", 7},
      {u"  -45", -45},
      {u"+7", 7},
      {u"$A", 10},
      {u"$a", 10},
      {u"x1F", 31},
      {u"X1f", 31},
      {u"0x10", 16},
      {u"0X10", 16},
      {u"-$A", -10},
      {u"2147483647", 2147483647},
      {u"-2147483648", -2147483647 - 1},
      {u"$7FFFFFFF", 2147483647},
      {u"$FFFFFFFF", -1},  // hexadecimal is a 32-bit pattern
      // Rejects.
      {u"12 ", 0},
      {u"1 2", 0},
      {u"1.5", 0},
      {u"abc", 0},
      {u"$G", 0},
      {u"$", 0},
      {u"-", 0},
      {u" ", 0},
      {u"0x", 0},
      {u"--1", 0},
      {u"2147483648", 0},
      {u"-2147483649", 0},
      {u"99999999999999999999", 0},
      {u"$100000000", 0},
      {u"１２", 0},  // full-width digits
      {u"\t5", 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(StrToIntZ(c.s), c.v) << std::string(c.s.begin(), c.s.end());
  }
}

// Only the whole string parses: a comma is no decimal point and an exponent needs digits. Results
// out of double range, inf, nan and hex forms all give 0.
TEST(StrToFloatZ, DecimalFormsAndRejects) {
  const struct {
    std::u16string s;
    double v;
  } cases[] = {
      {u"1.5", 1.5}, {u"-2.25e2", -225}, {u" 3", 3},    {u"1E3", 1000}, {u".5", 0.5},
      {u"5.", 5},    {u"+.5e-1", 0.05},  {u"0.1", 0.1}, {u"", 0},       {u"1,5", 0},
      {u"1.5 ", 0},  {u"abc", 0},        {u"1e", 0},    {u"e5", 0},     {u".", 0},
      {u"-", 0},     {u"1e400", 0},      {u"inf", 0},   {u"nan", 0},    {u"0x10", 0},
      {u"1.2.3", 0}, {u"１.５", 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(StrToFloatZ(c.s), c.v) << std::string(c.s.begin(), c.s.end());
  }
}

TEST(StrToSingleZ, SingleRange) {
  EXPECT_EQ(StrToSingleZ(u"0.1"), 0.1f);
  EXPECT_EQ(StrToSingleZ(u"-3.5"), -3.5f);
  EXPECT_EQ(StrToSingleZ(u"1e39"), 0);  // beyond single precision
  EXPECT_EQ(StrToSingleZ(u"x"), 0);
}

// Values are rounded to three decimals and printed without trailing zeros. The float's stored
// value is what gets rounded, so 1.0005f gives 1, and 1e20f shows its stored digits to 15 places
// before the exponent.
TEST(SingleToStr3, ShortestGeneralFormOfThreeDecimals) {
  const struct {
    float x;
    std::u16string text;
  } cases[] = {
      {100, u"100"},
      {2.5f, u"2.5"},
      {0.1f, u"0.1"},
      {1.23456f, u"1.235"},
      {-2.375f, u"-2.375"},
      {12345.678f, u"12345.678"},
      {1.0005f, u"1"},  // stored just below 1.0005
      {0, u"0"},
      {-0.0001f, u"0"},  // rounds to zero, shown without a sign
      {0.0004f, u"0"},
      {1e20f, u"1.00000002004088E20"},  // 15 digits, then an exponent
  };
  for (const auto& c : cases) {
    EXPECT_EQ(SingleToStr3(c.x), c.text) << c.x;
  }
}

}  // namespace
}  // namespace quenlo
