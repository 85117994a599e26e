/*
 * Checks that ApplyLayers copies the layer-group and layer tables of a TJwwData into a
 * TgraAttribute as draw states, reciprocal scales and prefixed names, and that the standalone
 * LayerDrawState and LayerGroupScale helpers give the same numbers.
 */
#include <gtest/gtest.h>

#include "attributes/UnitGraAtt.h"
#include "jww/JwwLayers.h"
#include "jww/JwwUnit.h"
#include "support/JwwBuilder.h"

namespace quenlo {
namespace {

using test::ShowAllLayers;

class ApplyLayersTest : public ::testing::Test {
 protected:
  ApplyLayersTest() { ShowAllLayers(doc); }

  TgraAttribute att;
  TJwwData doc;
};

struct StateCase {
  int32_t group, layer, expect;
};

// Layer 89 is group 5, layer 9 (5 * 16 + 9); for example, group 2 with layer 1 gives state 2,
// while group 0 gives 3 whatever the layer.
TEST_F(ApplyLayersTest, StateTable) {
  const StateCase cases[] = {
      {0, 0, 3}, {0, 1, 3}, {0, 2, 3},  // a hidden group hides everything
      {1, 0, 3}, {1, 1, 2}, {1, 2, 2},  // a grey group greys its visible layers
      {2, 0, 3}, {2, 1, 2}, {2, 2, 1}, {2, 3, 1}, {3, 0, 3}, {3, 1, 2}, {3, 3, 1}, {-1, 7, 1},
  };
  for (const StateCase& c : cases) {
    doc.EntLgrp[5].anGLay = c.group;
    doc.EntLay[5 * 16 + 9].aanLay = c.layer;
    ApplyLayers(doc, att);
    EXPECT_EQ(att.GetAttrLayerState(5 * 16 + 9), c.expect)
        << "group " << c.group << " layer " << c.layer;
    EXPECT_EQ(LayerDrawState(c.group, c.layer), c.expect);
  }
}

// Scale 50 becomes 1 / 50 = 0.02, and a zero scale falls back to 1.
TEST_F(ApplyLayersTest, ScaleIsTheReciprocalAndNamesAreCarried) {
  doc.EntLgrp[2].adScale = 50;
  doc.EntLgrp[2].aStrGLayName = u"平面";
  doc.EntLay[2 * 16 + 0xA].aStrLayName = u"壁";
  doc.EntLgrp[3].adScale = 0;  // a header that stopped before its groups
  ApplyLayers(doc, att);
  EXPECT_DOUBLE_EQ(att.GetAttrLayerScale(0x2A), 0.02);
  EXPECT_EQ(att.GetAttrLayerGName(0x2A), u"[2] 平面");
  EXPECT_EQ(att.GetAttrLayerName(0x2A), u"(A) 壁");
  EXPECT_DOUBLE_EQ(att.GetAttrLayerScale(0x30), 1.0);
  EXPECT_DOUBLE_EQ(LayerGroupScale(0), 1.0);
  EXPECT_DOUBLE_EQ(LayerGroupScale(200), 0.005);
}

// With no tables read, the state 3 and scale 5 set on layer 17 (group 1, layer 1) are replaced by
// state 1, scale 1 and the bare name (1).
TEST_F(ApplyLayersTest, MissingTablesLeaveTheDefaults) {
  att.SetAttrLayer(17, 3, 5.0);
  TJwwData empty;  // no header was ever read
  ApplyLayers(empty, att);
  EXPECT_EQ(att.GetAttrLayerState(17), 1);
  EXPECT_DOUBLE_EQ(att.GetAttrLayerScale(17), 1.0);
  EXPECT_EQ(att.GetAttrLayerName(17), u"(1) ");
}

}  // namespace
}  // namespace quenlo
