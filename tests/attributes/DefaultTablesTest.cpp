/*
 * Checks the default tables of TgraAttribute: pen colours against the background, pen widths,
 * line-type patterns with their pitches, and DataInit's reset of modes and tables. Each test
 * changes an entry, calls the matching refill, and compares against fixed values. Pitch is checked
 * as the sum of a pattern's element lengths.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "PatternOf.h"
#include "attributes/UnitGraAtt.h"

namespace quenlo {
namespace {

// A pen number with its expected colour on a white background and on a black one.
struct PenColourCase {
  int32_t jn;
  uint32_t onWhite;
  uint32_t onBlack;
};

TEST(DefaultColours, PaletteFollowsTheBackground) {
  const PenColourCase cases[] = {
      {1, 0xFF00C0C0u, 0xFF00FFFFu},
      {2, 0xFF000000u, 0xFFFFFFFFu},
      {6, 0xFF0000FFu, 0xFF2020FFu},
      {8, 0xFFFF0080u, 0xFFA00000u},
      {9, 0xFFFF80FFu, 0xFFC08080u},
      {101, 0xFF000000u, 0xFFFFFFFFu},
      {108, 0xFF000000u, 0xFFFFFFFFu},
      {116, 0xFF808080u, 0xFF808080u},
      // Beyond the table the pens take the foreground colour.
      {117, 0xFF000000u, 0xFFFFFFFFu},
      {356, 0xFF000000u, 0xFFFFFFFFu},
  };
  TgraAttribute a;
  // A fresh attribute uses the white-background palette.
  for (const auto& c : cases) EXPECT_EQ(a.GetAttrColcol(c.jn), c.onWhite) << "pen " << c.jn;

  a.SetBackColor(1);
  // The new background number shows in the pens once SetDefaultColor refills them.
  a.SetDefaultColor();
  for (const auto& c : cases) EXPECT_EQ(a.GetAttrColcol(c.jn), c.onBlack) << "pen " << c.jn;

  a.SetBackColor(0);
  a.SetDefaultColor();
  for (const auto& c : cases) EXPECT_EQ(a.GetAttrColcol(c.jn), c.onWhite) << "pen " << c.jn;
}

// A refill overwrites changed pens. Pen 300 lies beyond the table and gets the foreground black.
TEST(DefaultColours, RefillOverwritesChangedPens) {
  TgraAttribute a;
  a.SetAttrCol(2, 0xFF112233u);
  a.SetAttrCol(300, 0xFF445566u);
  a.SetDefaultColor();
  EXPECT_EQ(a.GetAttrColcol(2), 0xFF000000u);
  EXPECT_EQ(a.GetAttrColcol(300), 0xFF000000u);
}

TEST(DefaultWidths, StandardPensThenSxf) {
  struct Case {
    int32_t jn;
    double wid;
    double ten;
  };
  const Case cases[] = {{1, 0.1, 0.2},  {2, 0.15, 0.3},   {4, 0.25, 0.5},  {8, 0.5, 0.5},
                        {9, 0.01, 0.2}, {101, 0.18, 0.2}, {356, 0.18, 0.2}};
  TgraAttribute a;
  // The last two arguments set pen 2's width and ten to 9.0, which the refills must undo.
  a.SetAttrCol(2, 9.0, 9.0);
  a.SetAttrCol(200, 9.0, 9.0);
  a.SetDefaultWidth();
  a.SetDefaultTenR();
  for (const auto& c : cases) {
    // Exact comparisons: the refilled widths are expected to be these table values exactly.
    EXPECT_EQ(a.GetAttrColwid(c.jn), c.wid) << "pen " << c.jn;
    EXPECT_EQ(a.GetAttrColten(c.jn), c.ten) << "pen " << c.jn;
  }
  // Pen 200 lies beyond the standard pens and takes 0.18, like 101 and 356.
  EXPECT_EQ(a.GetAttrColwid(200), 0.18);
}

TEST(DefaultLineTypes, RandomRowsAlternateInPairs) {
  TgraAttribute a;
  const double k = 0.6;
  const std::vector<double> head = {k, k, -k, -k, k, k, -k, -k, k, -k};
  const std::vector<double> pat = PatternOf(a, 9);
  // The pattern has 32 elements of ±0.6 that alternate mostly in pairs. The pitch checked for type
  // 11, 19.2, equals 32 × 0.6.
  ASSERT_EQ(pat.size(), 32u);
  EXPECT_EQ(std::vector<double>(pat.begin(), pat.begin() + 10), head);
  EXPECT_EQ(pat.back(), -k);
  EXPECT_NEAR(a.GetAttrTyppit(11), 19.2, 1e-12);
  EXPECT_EQ(a.GetAttrTypamp(11), 0.3);

  // Type 15: the same pattern at k = 3.
  EXPECT_EQ(a.GetAttrTyppa1(15, 0), 3.0);
  EXPECT_EQ(a.GetAttrTyppa1(15, 2), -3.0);
  // At k = 3 the same 32 elements give 32 × 3 = 96.
  EXPECT_NEAR(a.GetAttrTyppit(15), 96.0, 1e-12);
  EXPECT_EQ(a.GetAttrTypamp(15), 0.6);
}

TEST(DefaultLineTypes, UnlistedRowsAreSolid) {
  TgraAttribute a;
  std::vector<int32_t> solid = {0, 18};
  for (int32_t r = 33; r < 50; ++r) solid.push_back(r);
  for (int32_t r : solid) {
    // These rows, taken by index through the underscore getters, have no segments, pitch or
    // amplitude.
    EXPECT_EQ(a.GetAttrTypseg_(r), 0) << "row " << r;
    EXPECT_EQ(a.GetAttrTyppit_(r), 0.0) << "row " << r;
    EXPECT_EQ(a.GetAttrTypamp_(r), 0.0) << "row " << r;
  }
}

TEST(DefaultLineTypes, PatternedRowsAndTheirPitch) {
  struct Case {
    int32_t jn;
    std::vector<double> pa;
    double pit;
  };
  const Case cases[] = {
      {2, {0.36, -2 * 0.36, 0.36}, 1.44},
      {6, {13 * 0.36, -2 * 0.36, 2 * 0.36, -2 * 0.36, 13 * 0.36}, 11.52},
      {9, {0.18, -1.08, 0.18}, 1.44},
      {17, {10.6, -1.6, 1.2, -1.6, 1.2, -1.6, 10.6}, 28.4},
      {32, {6, -1.5}, 7.5},
      {45, {6, -1.5, 6, -1.5, 0.25, -1.5, 0.25, -1.5, 0.25, -1.5}, 20.25},
  };
  TgraAttribute a;
  for (const auto& c : cases) {
    const int32_t row = TypNoToIndex(c.jn);
    EXPECT_EQ(PatternOf(a, row), c.pa) << "type " << c.jn;
    // Pitch is the sum of the absolute element lengths. For example, type 45 gives 6 + 1.5 + 6 +
    // 1.5 + 3 × (0.25 + 1.5) = 20.25.
    EXPECT_NEAR(a.GetAttrTyppit(c.jn), c.pit, 1e-12) << "type " << c.jn;
    EXPECT_EQ(a.GetAttrTypamp(c.jn), 0.0) << "type " << c.jn;
  }
}

TEST(DefaultLineTypes, RefillClearsWhatADrawingLeft) {
  TgraAttribute a;
  a.SetAttrTypseg(1, 4);
  a.SetAttrTyppa1(1, 3, 5.0);
  a.SetAttrTypamp(1, 1.0);
  // The pitch is worked out from type 1's changed pattern before the refill clears it.
  a.SetAttrTypPit(1);
  a.SetAttrTypseg(2, 5);  // standard row grown past its pattern
  a.SetAttrTyppa1(2, 4, 7.0);
  a.SetDefaultLtype();
  EXPECT_EQ(a.GetAttrTypseg(1), 0);
  EXPECT_EQ(a.GetAttrTypamp(1), 0.0);
  EXPECT_EQ(a.GetAttrTyppit(1), 0.0);
  // Type 2 goes back to its three-element pattern.
  EXPECT_EQ(a.GetAttrTypseg(2), 3);
  a.SetAttrTypseg(2, 5);
  // Growing it again shows that the refill zeroed the element beyond the pattern, not just the
  // count.
  EXPECT_EQ(a.GetAttrTyppa1(2, 4), 0.0) << "elements beyond the pattern are cleared";
}

TEST(DataInit, RestoresModesAndTables) {
  TgraAttribute a;
  a.SetDisplayMode(true);
  a.SetPrintMode(true, 1, 2, 3);
  a.SetBackColor(1);
  a.SetGrayColor(0xFF010101u);
  a.SetDispHojo(1);
  a.SetDispKijun(1);
  a.SetAll1Color(true, 0xFFFF0000u);
  a.SetAttrLayer(3, 3, 2.0);
  a.SetAttrCol(2, 0xFF00FF00u, 3.0, 3.0);
  a.SetAttrTypseg(31, 2);

  // DataInit undoes each change made above.
  a.DataInit();
  int32_t sk0 = 0, sk1 = 0, sk2 = 0;
  EXPECT_FALSE(a.GetDisplayMode());
  // With printing off, all three outputs are set to -1.
  EXPECT_FALSE(a.GetPrintMode(sk0, sk1, sk2));
  EXPECT_EQ(sk0, -1);
  EXPECT_EQ(sk1, -1);
  EXPECT_EQ(sk2, -1);
  EXPECT_EQ(a.GetBackColorNo(), 0);
  EXPECT_EQ(a.GetBackColor(), 0xFFFFFFFFu);
  EXPECT_EQ(a.GetForeColor(), 0xFF000000u);
  EXPECT_EQ(a.GetGrayColor(), 0xFF808080u);
  EXPECT_EQ(a.GetDispHojo(), 0);
  EXPECT_EQ(a.GetDispKijun(), 0);
  EXPECT_FALSE(a.GetAll1ColorState());
  EXPECT_EQ(a.GetAll1Color(), 0xFFFFFFFFu);
  // Layer 3's state returns to 1, and pen 2 and type 31 return to their default tables.
  EXPECT_EQ(a.GetAttrLayerState(3), 1);
  EXPECT_EQ(a.GetAttrColcol(2), 0xFF000000u);
  EXPECT_EQ(a.GetAttrColwid(2), 0.15);
  EXPECT_EQ(a.GetAttrTypseg(31), 0);
}

}  // namespace
}  // namespace quenlo
