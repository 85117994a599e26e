/*
 * Checks SunpoValueText, which turns a measured length, two flag words and a scale into a
 * dimension's text. It also checks BlockMojiTrans and BlockSunpoMojiTrans, which place a text's
 * base line and sizes under a TBlockTrans. Each case passes a transform and compares either the
 * text or the mapped points and sizes.
 */
#include <gtest/gtest.h>

#include "common/ShiftJis.h"
#include "jww/BlockMojiTrans.h"
#include "jww/SunpoValueText.h"

namespace quenlo {
namespace {

// Puts a decimal count in the top four bits of the flag word: Dec(2) is 0x2000 and Dec(12) is
// 0xC000.
constexpr uint16_t Dec(int d) { return static_cast<uint16_t>(d * 0x1000); }

TEST(SunpoValueText, FlagCombinations) {
  const struct {
    double len;
    uint16_t flags;
    uint16_t sFlg;
    double scale;
    const char16_t* expected;
  } cases[] = {
      {1234.5678, Dec(2) | kSunpoSeparators | kSunpoFixed, 0, 1, u"1,234.57"},
      {1234.5678, Dec(2) | kSunpoSeparators, 0, 1, u"1,234.57"},
      {1234.5678, Dec(3) | kSunpoSeparators, 0, 1, u"1,234.568"},
      {1234.5678, Dec(2) | kSunpoFixed, 0, 1, u"1234.57"},
      {1200, Dec(2) | kSunpoSeparators, 0, 1, u"1,200."},
      {1200, Dec(2) | kSunpoSeparators | kSunpoFixed, 0, 1, u"1,200.00"},
      {1200, 0, 0, 1, u"1200"},
      {1200, kSunpoUnit, 0, 1, u"1200mm"},
      {1200, kSunpoMetres | kSunpoUnit, 0, 1, u"1ｍ"},
      {1200, Dec(1) | kSunpoMetres | kSunpoUnit, 0, 1, u"1.2ｍ"},
      {5.01, Dec(1), 0, 1, u"5"},
      {5.01, Dec(1) | kSunpoRoundUp, 0, 1, u"5.1"},
      {5.01, Dec(1) | kSunpoCut, 0, 1, u"5"},
      {5.06, Dec(1) | kSunpoCut | kSunpoRoundUp, 0, 1, u"5.1"},  // both: half up
      {10, 0, 0, 50, u"500"},
      {10, 0, 0, 0, u"10"},  // no scale counts as 1
      {10, 0, 0, -3, u"10"},
      {25, kSunpoSignFront, kSunpoRadius, 1, u"R25"},
      {25, kSunpoSignBack, kSunpoRadius, 1, u"25R"},
      {25, kSunpoSignFront, kSunpoDiameter, 1, u"φ25"},
      {25, kSunpoSignFront | kSunpoSignBack, kSunpoRadius | kSunpoDiameter, 1, u"R25"},
      {25, 0, kSunpoDiameter, 1, u"25"},
      {25, kSunpoFullWidth | kSunpoUnit | kSunpoSignFront, kSunpoRadius, 1, u"Ｒ２５mm"},
      {1234.5, kSunpoFullWidth | kSunpoSeparators | Dec(1), 0, 1, u"１，２３４．５"},
      {7, Dec(12), 0, 1, u"7"},  // 0xC000: 12 mod 10 = 2 decimals, general form
      {7.123, Dec(12) | kSunpoFixed, 0, 1, u"7.12"},
  };
  for (const auto& c : cases) {
    TBlockTrans t;
    // The default transform keeps the length of the line from (0, 0) to (len, 0), so only the
    // flags and the scale shape the text.
    EXPECT_EQ(SunpoValueText(0, 0, c.len, 0, c.flags, c.sFlg, c.scale, t), c.expected)
        << c.len << " flags=" << std::hex << c.flags << " sFlg=" << c.sFlg;
  }
}

// The line from (0, 0) to (30, 40) is 50 long; these values double it to 100, and the 100 set on
// bx leaves the length as it is.
TEST(SunpoValueText, MeasuresTheMappedLine) {
  TBlockTrans t;
  t.b1 = t.b4 = 2;
  t.bx = 100;
  EXPECT_EQ(SunpoValueText(0, 0, 30, 40, 0, 0, 1, t), u"100");
  t.b1 = 0;
  t.b2 = -1;
  t.b3 = 1;
  t.b4 = 0;  // a quarter turn keeps the length
  EXPECT_EQ(SunpoValueText(0, 0, 0, 12.5, kSunpoFixed | Dec(1), 0, 1, t), u"12.5");
}

struct PlaceCase {
  const char* name;
  TBlockTrans t;
  TMojiPlace expected;
};

// Mirroring in x alone swaps the ends, so the mapped text still runs from -20 to -10; a half turn
// keeps the order and runs backwards from -10 to -20.
TEST(BlockMojiTrans, MapsTheBaseLineAndMeasuresSizes) {
  // A text from (10, 0) to (20, 0), width 3, height 4, spacing 1.
  const PlaceCase cases[] = {
      {"identity, moved", {5, 6, 1, 0, 0, 1, 1}, {15, 6, 25, 6, 3, 4, 1}},
      {"scaled by 2", {0, 0, 2, 0, 0, 2, 1}, {20, 0, 40, 0, 6, 8, 2}},
      {"flattened in y", {0, 0, 1, 0, 0, 0.5, 1}, {10, 0, 20, 0, 3, 2, 1}},
      {"mirrored in x: ends change places", {0, 0, -1, 0, 0, 1, 1}, {-20, 0, -10, 0, 3, 4, 1}},
      {"half turn: ends stay", {0, 0, -1, 0, 0, -1, 1}, {-10, 0, -20, 0, 3, 4, 1}},
      {"quarter turn", {0, 0, 0, -1, 1, 0, 1}, {0, 10, 0, 20, 3, 4, 1}},
  };
  for (const PlaceCase& c : cases) {
    const TMojiPlace p = BlockMojiTrans(10, 0, 20, 0, 3, 4, 1, c.t);
    const TMojiPlace& e = c.expected;
    EXPECT_NEAR(p.x1, e.x1, 1e-12) << c.name;
    EXPECT_NEAR(p.y1, e.y1, 1e-12) << c.name;
    EXPECT_NEAR(p.x2, e.x2, 1e-12) << c.name;
    EXPECT_NEAR(p.y2, e.y2, 1e-12) << c.name;
    EXPECT_NEAR(p.w, e.w, 1e-12) << c.name;
    EXPECT_NEAR(p.h, e.h, 1e-12) << c.name;
    EXPECT_NEAR(p.sp, e.sp, 1e-12) << c.name;
  }
}

TEST(BlockMojiTrans, RecomputedValueIsCentredOnTheStoredText) {
  TBlockTrans t;
  t.b1 = t.b4 = 2;
  // Stored text "100" from (0, 5) to (6, 5), 2 wide: mapped to (0, 10)-(12, 10), 4 wide.
  const TMojiPlace p = BlockSunpoMojiTrans(0, 5, 6, 5, 2, 2.5, 0, u"2000", t);
  EXPECT_DOUBLE_EQ(p.w, 4);
  EXPECT_DOUBLE_EQ(p.h, 5);
  EXPECT_DOUBLE_EQ(p.x1, 6 - 4);  // "2000" is 8 mm wide around the middle x = 6
  EXPECT_DOUBLE_EQ(p.x2, 6 + 4);
  EXPECT_DOUBLE_EQ(p.y1, 10);
  t.b1 = t.b4 = 1e-6;  // sizes round to 4 decimals, never below 0.0001
  const TMojiPlace tiny = BlockSunpoMojiTrans(0, 0, 6, 0, 2, 2, 0.5, u"1", t);
  EXPECT_DOUBLE_EQ(tiny.w, 0.0001);
  EXPECT_DOUBLE_EQ(tiny.h, 0.0001);
  EXPECT_DOUBLE_EQ(tiny.sp, 0);
}

}  // namespace
}  // namespace quenlo
