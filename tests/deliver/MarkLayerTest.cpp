// Which layer revision marks go on: one that holds nothing and has no name,
// group F first, so the marks never mix with the drawing's own items.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "compare/ChangeText.h"
#include "deliver/MarkLayer.h"
#include "jww/JwwUnit.h"
#include "support/JwwBuilder.h"

namespace quenlo {
namespace {

using test::MakeLine;

// MakeLine's attribute is given the group and layer wanted.
void AddLine(TJwwData& d, int group, int layer) {
  TEntJwwLine l = MakeLine(0, 0, 10, 0);
  l.att.nGLayer = static_cast<uint16_t>(group);
  l.att.nLayer = static_cast<uint16_t>(layer);
  AppendEntity(d.entities, l);
}

// Uses all 16 layers of the group, leaving it no free layer.
void FillGroup(TJwwData& d, int group) {
  for (int layer = 0; layer < 16; ++layer) AddLine(d, group, layer);
}

struct LayerCase {
  const char* name;
  std::function<void(TJwwData&)> setup;
  std::string expected;  // "" for none
};

class DefaultLayer : public ::testing::TestWithParam<LayerCase> {};

TEST_P(DefaultLayer, PicksTheFirstUnusedUnnamedLayer) {
  TJwwData d;
  test::ShowAllLayers(d);
  GetParam().setup(d);
  const int layer = DefaultMarkLayer(d);
  // A negative layer means none was found, compared as the empty string.
  EXPECT_EQ(layer < 0 ? std::string() : LayerName(layer), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Drawings, DefaultLayer,
    ::testing::Values(
        LayerCase{"blank", [](TJwwData&) {}, "F-0"},
        LayerCase{"usedAndNamed",
                  [](TJwwData& d) {
                    // F-0 now holds a line and F-1 (index 241) has a name, so the first layer both
                    // unused and unnamed is F-2.
                    AddLine(d, 15, 0);
                    d.EntLay[241].aStrLayName = u"予備";
                  },
                  "F-2"},
        LayerCase{"blankName", [](TJwwData& d) { d.EntLay[240].aStrLayName = u" \u3000"; }, "F-0"},
        LayerCase{"inBlockDefinition",
                  [](TJwwData& d) {
                    // A line inside a block definition counts as use, so F-0 is taken and F-1 is
                    // chosen.
                    TEntJwwBlockDef def;
                    TEntJwwLine l = MakeLine(0, 0, 1, 1);
                    l.att.nGLayer = 15;
                    def.entities.line = {l};
                    d.EntBlockDef = {def};
                    d.EntBlockDefN = 1;
                  },
                  "F-1"},
        LayerCase{"groupFull", [](TJwwData& d) { FillGroup(d, 15); }, "E-0"},
        LayerCase{"groupHidden", [](TJwwData& d) { d.EntLgrp[15].anGLay = 0; }, "E-0"},
        LayerCase{"allHidden",
                  [](TJwwData& d) {
                    // With every group hidden, F-0 is chosen again, whereas one hidden group F
                    // moves the choice to E-0.
                    for (auto& g : d.EntLgrp) g.anGLay = 0;
                  },
                  "F-0"},
        LayerCase{"everyLayerUsed",
                  [](TJwwData& d) {
                    // All 256 layers hold a line, so there is nowhere to put marks.
                    for (int g = 0; g < 16; ++g) FillGroup(d, g);
                  },
                  ""},
        LayerCase{"tablesNeverRead", [](TJwwData& d) { d.EntLay.clear(); }, ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MarkLayer, OutOfRangeLayersCountWhereTheWriterFilesThem) {
  TJwwData d;
  test::ShowAllLayers(d);
  // The index is group × 16 + layer. Group 20 is filed as group 0, giving index 3; layer 17 of
  // group 15 is filed as layer 0, giving 240.
  AddLine(d, 20, 3);
  AddLine(d, 15, 17);
  const auto items = ItemsPerLayer(d);
  EXPECT_EQ(items[3], 1u);
  EXPECT_EQ(items[240], 1u);
}

TEST(MarkLayer, LayerNamesReadAsJwCadShowsThem) {
  const std::pair<const char*, int> cases[] = {
      {"F-0", 240}, {"f-a", 250}, {"0-0", 0}, {"1-F", 31}, {"G-0", -1},
      {"F0", -1},   {"F-10", -1}, {"", -1},   {"F_0", -1}, {"-F-", -1}};
  for (const auto& [text, index] : cases) EXPECT_EQ(ParseLayerName(text), index) << text;
  // Parsing inverts LayerName across a full index, 0xAB.
  EXPECT_EQ(ParseLayerName(LayerName(0xAB)), 0xAB);
}

}  // namespace
}  // namespace quenlo
