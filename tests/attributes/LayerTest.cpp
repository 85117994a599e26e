/*
 * Checks the layer table of TgraAttribute through its public setters and getters. It covers the
 * clamping each SetAttrLayer form applies to state and scale, the hex prefixes put on group and
 * layer names, the reset done by SetDefaultLayer, and indices outside rows 0 to 255, which are
 * dropped on write and read back as defaults.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "attributes/UnitGraAtt.h"

namespace quenlo {
namespace {

// One clamp case: the state and scale handed to the setter, and the pair that must read back.
struct ClampCase {
  int32_t st;
  double sc;
  int32_t wantSt;
  double wantSc;
};

class LayerClampTest : public ::testing::TestWithParam<ClampCase> {};

// The case runs through the full form, the form without names and the state-only form, each on its
// own layer (7, 8, 9), so one form's write cannot mask another's.
TEST_P(LayerClampTest, EveryFormClampsStateAndScale) {
  const ClampCase c = GetParam();
  TgraAttribute a;
  a.SetAttrLayer(7, c.st, c.sc, u"g", u"l");
  EXPECT_EQ(a.GetAttrLayerState(7), c.wantSt);
  EXPECT_EQ(a.GetAttrLayerScale(7), c.wantSc);

  a.SetAttrLayer(8, c.st, c.sc);
  EXPECT_EQ(a.GetAttrLayerState(8), c.wantSt);
  EXPECT_EQ(a.GetAttrLayerScale(8), c.wantSc);

  // Scale 5.0 is stored first so the state-only write can be seen to leave it alone.
  a.SetAttrLayer(9, 2, 5.0);
  a.SetAttrLayer(9, c.st);
  EXPECT_EQ(a.GetAttrLayerState(9), c.wantSt);
  EXPECT_EQ(a.GetAttrLayerScale(9), 5.0) << "the state-only form keeps the scale";
}

// States outside 1 to 3 read back as 1. Scales that are zero, negative, NaN or infinite read back
// as 1.0, while a tiny positive 1e-300 is kept. State and scale are clamped independently, as the
// -1 and NaN cases show.
INSTANTIATE_TEST_SUITE_P(
    States, LayerClampTest,
    ::testing::Values(ClampCase{1, 2.5, 1, 2.5}, ClampCase{2, 0.01, 2, 0.01},
                      ClampCase{3, 1000, 3, 1000}, ClampCase{0, 0.0, 1, 1.0},
                      ClampCase{4, -2.0, 1, 1.0}, ClampCase{-1, 1e-300, 1, 1e-300},
                      ClampCase{2, std::numeric_limits<double>::quiet_NaN(), 2, 1.0},
                      ClampCase{3, std::numeric_limits<double>::infinity(), 3, 1.0}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

// Layer 0x25 is layer 5 of group 2, so the group name gets "[2] " and the layer name "(5) " in
// front. 0xFA gives upper-case F and A, and an empty group name leaves only its prefix.
TEST(LayerNames, PrefixesCarryGroupAndLayerInHex) {
  TgraAttribute a;
  a.SetAttrLayer(0x25, 1, 1.0, u"基礎", u"壁");
  EXPECT_EQ(a.GetAttrLayerGName(0x25), u"[2] 基礎");
  EXPECT_EQ(a.GetAttrLayerName(0x25), u"(5) 壁");

  a.SetAttrLayer(0xFA, 1, 1.0, u"", u"x");
  EXPECT_EQ(a.GetAttrLayerGName(0xFA), u"[F] ");
  EXPECT_EQ(a.GetAttrLayerName(0xFA), u"(A) x");

  // Forms without names keep them.
  a.SetAttrLayer(0x25, 3, 2.0);
  a.SetAttrLayer(0x25, 2);
  int32_t st = 0;
  double sc = 0;
  std::u16string g, l;
  // A valid row makes GetAttrLayer return true and hand back the stored names with their prefixes.
  ASSERT_TRUE(a.GetAttrLayer(0x25, st, sc, g, l));
  EXPECT_EQ(st, 2);
  EXPECT_EQ(sc, 2.0);
  EXPECT_EQ(g, u"[2] 基礎");
  EXPECT_EQ(l, u"(5) 壁");
}

TEST(LayerNames, DefaultsHaveOnlyThePrefixes) {
  TgraAttribute a;
  a.SetAttrLayer(0xA3, 3, 4.0, u"G", u"L");
  // After the reset, rows 0, 0xA3 and 0xFF read state 1 and scale 1.0, and their names are reduced
  // to the prefixes built from the index.
  a.SetDefaultLayer();
  for (int32_t n : {0, 0xA3, 0xFF}) {
    EXPECT_EQ(a.GetAttrLayerState(n), 1);
    EXPECT_EQ(a.GetAttrLayerScale(n), 1.0);
  }
  EXPECT_EQ(a.GetAttrLayerGName(0), u"[0] ");
  EXPECT_EQ(a.GetAttrLayerName(0), u"(0) ");
  EXPECT_EQ(a.GetAttrLayerGName(0xA3), u"[A] ");
  EXPECT_EQ(a.GetAttrLayerName(0xA3), u"(3) ");
  EXPECT_EQ(a.GetAttrLayerGName(0xFF), u"[F] ");
  EXPECT_EQ(a.GetAttrLayerName(0xFF), u"(F) ");
}

// Indices -1, 256 and 100000 lie outside rows 0 to 255, so all three setters do nothing. The
// getters fall back to state 1, scale 1.0 and names without any prefix, and GetAttrLayer returns
// false with its outputs untouched.
TEST(LayerRange, IndicesOutsideTheTableAreIgnoredAndFallBack) {
  TgraAttribute a;
  for (int32_t n : {-1, 256, 100000}) {
    a.SetAttrLayer(n, 3, 9.0, u"g", u"l");
    a.SetAttrLayer(n, 3, 9.0);
    a.SetAttrLayer(n, 2);
    EXPECT_EQ(a.GetAttrLayerState(n), 1) << n;
    EXPECT_EQ(a.GetAttrLayerScale(n), 1.0) << n;
    EXPECT_EQ(a.GetAttrLayerGName(n), u"") << n;
    EXPECT_EQ(a.GetAttrLayerName(n), u"") << n;
    int32_t st = -7;
    double sc = -7;
    std::u16string g = u"keep", l = u"keep";
    EXPECT_FALSE(a.GetAttrLayer(n, st, sc, g, l)) << n;
    EXPECT_EQ(st, -7);
    EXPECT_EQ(g, u"keep");
  }
  // Neighbouring valid rows stay at their defaults.
  EXPECT_EQ(a.GetAttrLayerState(0), 1);
  EXPECT_EQ(a.GetAttrLayerState(255), 1);
  EXPECT_EQ(a.GetAttrLayerScale(255), 1.0);
}

}  // namespace
}  // namespace quenlo
