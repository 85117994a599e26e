/*
 * Checks the pen colours of TgraAttribute under print mode, background switching, the overloaded
 * pen setters and the display overrides. Print mode rewrites the colour that pen readers return,
 * by number or by row, but not the stored colour, since switching it off returns the pen as
 * stored. SetBackColor changes only the background and foreground, which invalid pens read.
 */
#include <gtest/gtest.h>

#include <array>

#include "attributes/UnitGraAtt.h"

namespace quenlo {
namespace {

// A named print-mode case: three thresholds, a pen number, the colour stored in that pen and the
// colour print mode must give.
struct PrintCase {
  const char* name;
  int32_t sk0, sk1, sk2;
  int32_t jn;
  uint32_t pen;
  uint32_t want;
};

constexpr uint32_t kWhite = 0xFFFFFFFFu;
constexpr uint32_t kBlack = 0xFF000000u;

class PrintModeTest : public ::testing::TestWithParam<PrintCase> {};

// A threshold of -1 switches its stage off. Sikii0 runs first, then Sikii1 for pens 1 to 9 or
// Sikii2 for SXF pens, and both the number reader and the row reader must give the converted
// colour.
TEST_P(PrintModeTest, ThresholdsPickTheColour) {
  const PrintCase c = GetParam();
  TgraAttribute a;
  a.SetAttrCol(c.jn, c.pen);
  a.SetPrintMode(true, c.sk0, c.sk1, c.sk2);
  EXPECT_EQ(a.GetAttrColcol(c.jn), c.want);
  EXPECT_EQ(a.GetAttrColcol_(ColNoToIndex(c.jn)), c.want);

  a.SetPrintMode(false, c.sk0, c.sk1, c.sk2);
  EXPECT_EQ(a.GetAttrColcol(c.jn), c.pen) << "print mode off returns the pen as stored";
}

// Worked edges: with s = 10, byte 0xF5 is 245 and 245 + 10 = 255 does not exceed 255, so Sikii0
// prints black, while 0xF6 gives 256 and stays white. Under Sikii1, 0xF4 gives 254, one short of
// 255, so the pen keeps its colour. Alpha is ignored, and 0x00FFFFFF comes out as kWhite with full
// alpha. Pen 150 is not a standard pen, so Sikii1 leaves its white alone.
INSTANTIATE_TEST_SUITE_P(
    Rule, PrintModeTest,
    ::testing::Values(PrintCase{"AllOff", -1, -1, -1, 3, 0x80123456u, 0x80123456u},
                      // Sikii0 = 0: only pure white survives, everything else prints black.
                      PrintCase{"Sk0WhiteStays", 0, -1, -1, 3, kWhite, kWhite},
                      PrintCase{"Sk0OffWhiteBlack", 0, -1, -1, 3, 0xFFFEFFFFu, kBlack},
                      PrintCase{"Sk0RedBlack", 0, -1, -1, 3, 0xFFFF0000u, kBlack},
                      PrintCase{"Sk0SxfWhiteStays", 0, -1, -1, 200, kWhite, kWhite},
                      PrintCase{"Sk0SxfGrayBlack", 0, -1, -1, 200, 0xFF808080u, kBlack},
                      PrintCase{"Sk0AlphaIgnored", 0, -1, -1, 3, 0x00FFFFFFu, kWhite},
                      // Sikii0 = 10: a byte counts as 255 only when byte + 10 exceeds 255.
                      PrintCase{"Sk0EdgeBelow", 10, -1, -1, 3, 0xFFF5F5F5u, kBlack},
                      PrintCase{"Sk0EdgeAbove", 10, -1, -1, 3, 0xFFF6F6F6u, kWhite},
                      // Sikii1 acts on standard pens 1..9 only: every byte + s >= 255 prints black.
                      PrintCase{"Sk1NearWhiteBlack", -1, 10, -1, 9, 0xFFF5F5F5u, kBlack},
                      PrintCase{"Sk1OneByteShort", -1, 10, -1, 9, 0xFFF5F4F5u, 0xFFF5F4F5u},
                      PrintCase{"Sk1IgnoresSxf", -1, 10, -1, 101, 0xFFF5F5F5u, 0xFFF5F5F5u},
                      // Sikii2 acts on SXF pens only.
                      PrintCase{"Sk2NearWhiteBlack", -1, -1, 10, 101, 0xFFF5F5F5u, kBlack},
                      PrintCase{"Sk2IgnoresStandard", -1, -1, 10, 9, 0xFFF5F5F5u, 0xFFF5F5F5u},
                      PrintCase{"Sk2KeepsDark", -1, -1, 10, 356, 0xFF203040u, 0xFF203040u},
                      // Both stages: white survives Sikii0 and then prints black by Sikii1.
                      PrintCase{"Sk0ThenSk1", 0, 0, -1, 2, kWhite, kBlack},
                      PrintCase{"Sk0ThenSk2OtherKind", 0, 0, -1, 150, kWhite, kWhite}),
    [](const ::testing::TestParamInfo<PrintCase>& info) { return std::string(info.param.name); });

// GetPrintMode returns the on flag and hands back the three thresholds as set, -1 included.
TEST(PrintMode, ReadsBackItsThresholds) {
  TgraAttribute a;
  a.SetPrintMode(true, 5, -1, 7);
  int32_t sk0 = 0, sk1 = 0, sk2 = 0;
  EXPECT_TRUE(a.GetPrintMode(sk0, sk1, sk2));
  EXPECT_EQ(sk0, 5);
  EXPECT_EQ(sk1, -1);
  EXPECT_EQ(sk2, 7);
}

// Background 1 gives black behind white, and 0 gives white behind black. Numbers 2, -1 and 255 are
// ignored, so background 1 stays. No pen row changes, but invalid pen 10 reads the new background.
TEST(BackColor, SwitchesBackgroundWithoutTouchingPens) {
  TgraAttribute a;
  std::array<uint32_t, 265> before{};
  for (int32_t i = 0; i < 265; ++i) before[static_cast<size_t>(i)] = a.GetAttrColcol_(i);

  a.SetBackColor(1);
  EXPECT_EQ(a.GetBackColorNo(), 1);
  EXPECT_EQ(a.GetBackColor(), kBlack);
  EXPECT_EQ(a.GetForeColor(), kWhite);
  for (int32_t i = 0; i < 265; ++i) {
    EXPECT_EQ(a.GetAttrColcol_(i), before[static_cast<size_t>(i)]) << "row " << i;
  }
  EXPECT_EQ(a.GetAttrColcol(10), kBlack) << "an invalid pen reads the new background";

  for (int32_t n : {2, -1, 255}) {
    a.SetBackColor(n);
    EXPECT_EQ(a.GetBackColorNo(), 1) << n;
    EXPECT_EQ(a.GetBackColor(), kBlack) << n;
  }
  a.SetBackColor(0);
  EXPECT_EQ(a.GetBackColorNo(), 0);
  EXPECT_EQ(a.GetBackColor(), kWhite);
  EXPECT_EQ(a.GetForeColor(), kBlack);
}

// Each overload writes only its own fields: (colour, width, Colten), (colour, width), (colour),
// (width, Colten) and (width). The checks after each call show that the fields it skips keep their
// earlier values. Row 264 is the row of pen 356.
TEST(PenSetters, EachFormWritesOnlyItsFields) {
  TgraAttribute a;
  a.SetAttrCol(5, 0xFF010101u, 1.5, 2.5);
  a.SetAttrCol(5, 0xFF020202u, 3.5);
  EXPECT_EQ(a.GetAttrColten(5), 2.5);
  a.SetAttrCol(5, 0xFF030303u);
  EXPECT_EQ(a.GetAttrColwid(5), 3.5);
  a.SetAttrCol(5, 4.5, 5.5);
  EXPECT_EQ(a.GetAttrColcol(5), 0xFF030303u);
  a.SetAttrCol(5, 6.5);
  EXPECT_EQ(a.GetAttrColcol(5), 0xFF030303u);
  EXPECT_EQ(a.GetAttrColwid(5), 6.5);
  EXPECT_EQ(a.GetAttrColten(5), 5.5);

  a.SetAttrCol_(264, 0xFF040404u, 0.7, 0.8);
  a.SetAttrCol_(264, 0.9);
  EXPECT_EQ(a.GetAttrColcol(356), 0xFF040404u);
  EXPECT_EQ(a.GetAttrColwid(356), 0.9);
  EXPECT_EQ(a.GetAttrColten(356), 0.8);
}

// Switching the single colour off keeps the colour, and switching on without one sets only the
// state. SetDispHojo and SetDispKijun read 7 and -1 back as 1, and 0 as 0.
TEST(Overrides, SingleColourAndDisplayFlags) {
  TgraAttribute a;
  a.SetAll1Color(true, 0xFFFF0000u);
  a.SetAll1Color(false);
  EXPECT_FALSE(a.GetAll1ColorState());
  EXPECT_EQ(a.GetAll1Color(), 0xFFFF0000u) << "switching off keeps the colour";
  a.SetAll1Color(true);
  EXPECT_TRUE(a.GetAll1ColorState());

  a.SetDispHojo(7);
  a.SetDispKijun(-1);
  EXPECT_EQ(a.GetDispHojo(), 1);
  EXPECT_EQ(a.GetDispKijun(), 1);
  a.SetDispHojo(0);
  EXPECT_EQ(a.GetDispHojo(), 0);
}

}  // namespace
}  // namespace quenlo
