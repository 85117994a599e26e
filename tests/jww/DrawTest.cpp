#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <numbers>
#include <vector>

#include "jww/DrawIndex.h"
#include "jww/EntityColours.h"
#include "jww/JwwUnit.h"
#include "paint/DrawTransform.h"
#include "paint/PaintDrawing.h"
#include "support/EngineFixture.h"
#include "support/JwwBuilder.h"

namespace quenlo {
namespace {

using test::MakeAttr;
using test::MakeLine;

constexpr double kPi = std::numbers::pi;

// Appends to a list that keeps its own count.
template <typename T>
void Push(std::vector<T>& v, int32_t& n, const T& e) {
  v.push_back(e);
  n = static_cast<int32_t>(v.size());
}

TEntJwwSolid Quad(double x1, double y1, double x2, double y2, uint16_t color = 1) {
  TEntJwwSolid s;
  s.att = MakeAttr(1, color);
  s.start_x = x1;
  s.start_y = y1;
  s.end_x = x2;
  s.end_y = y1;
  s.DPoint2_x = x2;
  s.DPoint2_y = y2;
  s.DPoint3_x = x1;
  s.DPoint3_y = y2;
  return s;
}

TEntJwwTen Point(double x, double y, uint8_t style = 1, uint16_t color = 1) {
  TEntJwwTen t;
  t.att = MakeAttr(style, color);
  t.start_x = x;
  t.start_y = y;
  t.dBairitsu = 1;
  return t;
}

TEntJwwEnko Circle(double cx, double cy, double r, uint8_t style = 1, uint16_t color = 1) {
  TEntJwwEnko e;
  e.att = MakeAttr(style, color);
  e.start_x = cx;
  e.start_y = cy;
  e.dHankei = r;
  e.dHenpeiRitsu = 1;
  e.bZenEnFlg = 1;
  return e;
}

// A drawing on a 100 x 100 mm view at 1 px/mm, drawn with the window's
// settings (display mode, auxiliary entities shown) unless a test says else.
class DrawTest : public EngineTest {
 protected:
  DrawTest() {
    att.SetDisplayMode(true);
    att.SetDispHojo(1);
  }

  // Inserts a definition holding `def`'s lists at the node transform given.
  void AddBlockNode(const TEntJwwBlockDef& def, double x, double y, double r1, double r2, double r3,
                    double r4, int32_t defno, uint16_t group = 0, uint8_t style = 0) {
    if (defno >= 0) Push(doc.EntBlockDef, doc.EntBlockDefN, def);
    TEntJwwBlockTree n;
    n.att = MakeAttr(style, 1, 0, group);
    n.defno = defno;
    n.x = x;
    n.y = y;
    n.r1 = r1;
    n.r2 = r2;
    n.r3 = r3;
    n.r4 = r4;
    Push(doc.EntBlockTree, doc.EntBlockTreeN, n);
  }

  // Three one-pixel lines of 80 px in the main list and three in a
  // definition inserted twice.
  void NineLinesOnThreeLevels() {
    att.SetDisplayMode(false);
    for (int i = 0; i < 3; ++i) doc.entities.line.push_back(MakeLine(10, 10 + i, 90, 10 + i));
    TEntJwwBlockDef def;
    for (int i = 0; i < 3; ++i) def.entities.line.push_back(MakeLine(10, 50 + i, 90, 50 + i));
    AddBlockNode(def, 0, 0, 1, 0, 0, 1, 0);
    AddBlockNode(def, 0, 10, 1, 0, 0, 1, 0);
    doc.EntBlockTree.back().defno = 0;
  }

  std::vector<CallKind> Kinds() const {
    std::vector<CallKind> k;
    for (const CanvasCall& c : canvas.calls) k.push_back(c.kind);
    return k;
  }

  TJwwData doc;
};

TEST_F(DrawTest, SolidsBeneathLinesThenArcsThenPoints) {
  att.SetDisplayMode(false);
  // Listed in the opposite order on purpose.
  doc.entities.ten.push_back(Point(50, 50));
  doc.entities.enko.push_back(Circle(50, 50, 20));
  doc.entities.line.push_back(MakeLine(10, 10, 90, 10));
  doc.entities.solid.push_back(Quad(20, 20, 40, 40));
  PaintDrawing(doc, g);
  const std::vector<CallKind> k = Kinds();
  ASSERT_EQ(k.size(), 4u) << canvas.Dump();
  EXPECT_EQ(k[0], CallKind::FillPolygon);
  EXPECT_EQ(k[1], CallKind::Line);
  EXPECT_EQ(k[2], CallKind::Polyline);
  EXPECT_TRUE(canvas.calls[3].IsDot());          // a plain point this small is a dot
  EXPECT_EQ(canvas.calls[0].points.size(), 5u);  // the quad closed by its first corner
}

struct VisibilityCase {
  const char* name;
  int kind;  // 1 line, 2 arc, 3 point, 6 solid
  uint8_t style;
  uint16_t color;
  int32_t layerState;
  int32_t dispHojo;
  bool drawn;
};

class DrawVisibility : public DrawTest, public ::testing::WithParamInterface<VisibilityCase> {};

TEST_P(DrawVisibility, Rule) {
  const VisibilityCase& c = GetParam();
  att.SetDispHojo(c.dispHojo);
  att.SetAttrLayer(0x12, c.layerState);
  TEntJwwAttr a = MakeAttr(c.style, c.color, 2, 1);
  switch (c.kind) {
    case 1: {
      TEntJwwLine l = MakeLine(10, 10, 90, 10);
      l.att = a;
      doc.entities.line.push_back(l);
      break;
    }
    case 2: {
      TEntJwwEnko e = Circle(50, 50, 20);
      e.att = a;
      doc.entities.enko.push_back(e);
      break;
    }
    case 3: {
      TEntJwwTen t = Point(50, 50);
      t.att = a;
      doc.entities.ten.push_back(t);
      break;
    }
    default: {
      TEntJwwSolid s = Quad(20, 20, 40, 40);
      s.att = a;
      doc.entities.solid.push_back(s);
    }
  }
  PaintDrawing(doc, g);
  EXPECT_EQ(!canvas.calls.empty(), c.drawn) << canvas.Dump();
}

const VisibilityCase kVisibilityCases[] = {
    {"AuxStyleLineHidden", 1, 9, 1, 1, 0, false},
    {"AuxStyleLineShownWithAux", 1, 9, 1, 1, 1, true},
    {"AuxStyleArcHidden", 2, 9, 1, 1, 0, false},
    {"AuxStylePointStillDrawn", 3, 9, 1, 1, 0, true},
    {"AuxColourPointHidden", 3, 1, 9, 1, 0, false},
    {"AuxColourSolidHidden", 6, 1, 9, 1, 0, false},
    {"OrdinaryLineWithAuxHidden", 1, 2, 3, 1, 0, true},
    {"HiddenLayerLine", 1, 1, 1, 3, 1, false},
    {"HiddenLayerSolid", 6, 1, 1, 3, 1, false},
    {"GreyLayerLineDrawn", 1, 1, 1, 2, 1, true},
};

INSTANTIATE_TEST_SUITE_P(Draw, DrawVisibility, ::testing::ValuesIn(kVisibilityCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DrawTest, GreyLayerStrokesInGrey) {
  att.SetAttrLayer(0, 2);
  doc.entities.line.push_back(MakeLine(10, 10, 90, 10));
  PaintDrawing(doc, g);
  ASSERT_EQ(canvas.calls.size(), 1u);
  EXPECT_EQ(canvas.calls[0].color, att.GetGrayColor());
}

TEST_F(DrawTest, BlockContentsThroughTheNodeTransform) {
  TEntJwwBlockDef def;
  def.entities.line.push_back(MakeLine(0, 0, 10, 0));
  // A node whose definition is missing draws nothing and does not stop the walk.
  AddBlockNode(def, 0, 0, 1, 0, 0, 1, -1);
  AddBlockNode(def, 50, 50, 2, 0, 0, 2, 0);
  PaintDrawing(doc, g);
  ASSERT_EQ(canvas.Count(CallKind::Line), 1u) << canvas.Dump();
  const CanvasCall& line = canvas.calls[0];
  EXPECT_FLOAT_EQ(line.points[0].x, 50);
  EXPECT_FLOAT_EQ(line.points[0].y, 50);
  EXPECT_FLOAT_EQ(line.points[1].x, 70);
  EXPECT_FLOAT_EQ(line.points[1].y, 50);
}

// Colours naming what they were asked for: kind, index, definition and node
// in the colour's bytes; line 1 of the main list left out.
class NamingColours final : public TEntityColours {
 public:
  uint32_t ColourOf(const TEntityRef& ref, int32_t node) const override {
    if (ref == TEntityRef{kJwwLine, 1, -1} && node == -1) return 0x00FFFFFF;
    return Name(ref, node);
  }
  static uint32_t Name(const TEntityRef& ref, int32_t node) {
    return 0xFF000000u | static_cast<uint32_t>(ref.kind) << 16 |
           static_cast<uint32_t>(ref.index + 1) << 8 | static_cast<uint32_t>((ref.def + 1) << 4) |
           static_cast<uint32_t>(node + 1);
  }
};

TEST_F(DrawTest, EachEntityInTheColourOfItsReferenceAndNode) {
  att.SetAll1Color(true, 0xFF123456);  // the per-entity colours win over the slot's
  doc.entities.line.push_back(MakeLine(10, 10, 90, 10));
  doc.entities.line.push_back(MakeLine(10, 20, 90, 20));
  doc.entities.enko.push_back(Circle(50, 50, 5));
  TEntJwwBlockDef def;
  def.entities.line.push_back(MakeLine(0, 0, 5, 0));
  AddBlockNode(def, 20, 60, 1, 0, 0, 1, 0);
  AddBlockNode(def, 60, 60, 1, 0, 0, 1, -1);  // the same definition again
  doc.EntBlockTree[1].defno = 0;
  const NamingColours colours;
  for (const bool indexed : {false, true}) {
    SCOPED_TRACE(indexed);
    TDrawIndex index;
    if (indexed) index.Build(doc);
    canvas.calls.clear();
    dc.Colours = &colours;
    dc.WorkDone = 0;
    PaintDrawing(doc, g, &index);
    std::vector<uint32_t> got;
    for (const CanvasCall& c : canvas.calls) got.push_back(c.color);
    const std::vector<uint32_t> want = {
        NamingColours::Name({kJwwLine, 0, -1}, -1), NamingColours::Name({kJwwEnko, 0, -1}, -1),
        NamingColours::Name({kJwwLine, 0, 0}, 0), NamingColours::Name({kJwwLine, 0, 0}, 1)};
    EXPECT_EQ(got, want) << canvas.Dump();
    EXPECT_EQ(dc.WorkDone, 4);  // what is left out is not drawn work
  }
}

TEST_F(DrawTest, InsertLayerPlaysNoPartContainedLayersDo) {
  att.SetAttrLayer(0x10, 3);  // group 1, layer 0 hidden
  TEntJwwBlockDef def;
  def.entities.line.push_back(MakeLine(0, 0, 10, 0));  // layer 0: visible
  TEntJwwLine hidden = MakeLine(0, 5, 10, 5);
  hidden.att = MakeAttr(1, 1, 0, 1);
  def.entities.line.push_back(hidden);
  AddBlockNode(def, 20, 20, 1, 0, 0, 1, 0, /*group=*/1);  // the insert on the hidden layer
  PaintDrawing(doc, g);
  ASSERT_EQ(canvas.Count(CallKind::Line), 1u) << canvas.Dump();
  EXPECT_FLOAT_EQ(canvas.calls[0].points[0].y, 80);  // y 20 mm, not 25
}

TEST_F(DrawTest, TextScaleFollowsEachNodesGroup) {
  doc.EntLgrp.resize(16);
  doc.EntLgrp[3].adScale = 50;
  doc.EntLgrp[4].adScale = 200;
  TEntJwwBlockDef def;
  AddBlockNode(def, 0, 0, 1, 0, 0, 1, 0, 4);
  AddBlockNode(def, 0, 0, 1, 0, 0, 1, -1, 3);  // set before the missing definition is skipped
  dc.TextScale = 1;
  PaintDrawing(doc, g);
  EXPECT_EQ(dc.TextScale, 50);
}

// Pen widths in display mode at 10 px/mm: stored 0.01 mm steps, else the pen's
// width; a block's scale never widens the stroke.
TEST_F(DrawTest, PenWidthFromEntityOrPenNotScaledByBlocks) {
  SetView(0, 0, 10, 1000, 1000);
  TEntJwwLine own = MakeLine(10, 10, 90, 10, 3);
  own.att.nPenWidth = 50;
  TEntJwwLine pen = MakeLine(10, 20, 90, 20, 3);  // pen 3 is 0.2 mm by default
  doc.entities.line.push_back(own);
  doc.entities.line.push_back(pen);
  TEntJwwBlockDef def;
  def.entities.line.push_back(own);
  AddBlockNode(def, 0, 0, 2, 0, 0, 2, 0);
  PaintDrawing(doc, g);
  ASSERT_EQ(canvas.calls.size(), 3u) << canvas.Dump();
  EXPECT_EQ(canvas.calls[0].width, 5);
  EXPECT_EQ(canvas.calls[1].width, 2);
  EXPECT_EQ(canvas.calls[2].width, 5);
}

TEST_F(DrawTest, FullCircleFlagIgnoresTheAngles) {
  att.SetDisplayMode(false);
  TEntJwwEnko e = Circle(50, 50, 20);
  e.radKaishiKaku = 0.3;
  e.radEnkoKaku = 0.2;
  doc.entities.enko.push_back(e);
  PaintDrawing(doc, g);
  ASSERT_EQ(canvas.Count(CallKind::Polyline), 1u) << canvas.Dump();
  const std::vector<CanvasPoint>& p = canvas.calls[0].points;
  EXPECT_NEAR(p.front().x, 70, 1e-3);
  EXPECT_NEAR(p.back().x, p.front().x, 1e-3);
  EXPECT_NEAR(p.back().y, p.front().y, 1e-3);
}

struct SolidColourCase {
  const char* name;
  uint16_t penColor;
  int32_t layerState;
  bool override;
  uint32_t expect;
};

class DrawSolidColour : public DrawTest, public ::testing::WithParamInterface<SolidColourCase> {};

TEST_P(DrawSolidColour, Fill) {
  const SolidColourCase& c = GetParam();
  att.SetAttrLayer(0, c.layerState);
  att.SetAll1Color(c.override, 0xFF123456);
  TEntJwwSolid s = Quad(20, 20, 40, 40, c.penColor);
  s.Color = 0x0000FF;  // red in the Windows layout
  doc.entities.solid.push_back(s);
  PaintDrawing(doc, g);
  ASSERT_EQ(canvas.Count(CallKind::FillPolygon), 1u) << canvas.Dump();
  EXPECT_EQ(canvas.calls[0].color, c.expect);
}

const SolidColourCase kSolidColourCases[] = {
    {"OwnColour", 10, 1, false, 0xFFFF0000},
    {"OwnColourOverridden", 10, 1, true, 0xFF123456},
    {"OwnColourOnGreyLayer", 10, 2, false, 0xFF808080},
    {"PenColour", 6, 1, false, 0xFF0000FF},  // pen 6 is blue by default
    {"PenColourOverridden", 6, 1, true, 0xFF123456},
};

INSTANTIATE_TEST_SUITE_P(Draw, DrawSolidColour, ::testing::ValuesIn(kSolidColourCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DrawTest, ArcSolidIsNeverAQuad) {
  TEntJwwSolid s;
  s.att = MakeAttr(101);
  s.start_x = 50;
  s.start_y = 50;
  s.end_x = 20;       // radius
  s.end_y = 1;        // flatness
  s.DPoint3_y = 100;  // a full ellipse
  doc.entities.solid.push_back(s);
  PaintDrawing(doc, g);
  ASSERT_EQ(canvas.Count(CallKind::FillPolygon), 1u) << canvas.Dump();
  EXPECT_GE(canvas.calls[0].points.size(), 73u);
}

struct TenTransCase {
  const char* name;
  double b1, b2, b3, b4;
  uint8_t style;
  double expectAngle;
  int32_t expectCode;
  double expectScale;
};

class PointMarkerCases : public ::testing::TestWithParam<TenTransCase> {};

TEST_P(PointMarkerCases, MarkerFollowsTheBlock) {
  const TenTransCase& c = GetParam();
  const TPointMarker m = PlacePointMarker(
      1, 2, 0.25, 3, c.style == 100, 3,
      TDrawTransform::OfBlock(TBlockTrans{100, 200, c.b1, c.b2, c.b3, c.b4, 1}, false));
  EXPECT_DOUBLE_EQ(m.at.x, 100 + c.b1 * 1 + c.b2 * 2);
  EXPECT_DOUBLE_EQ(m.at.y, 200 + c.b3 * 1 + c.b4 * 2);
  EXPECT_NEAR(m.angle, c.expectAngle, 1e-12);
  EXPECT_EQ(m.code, c.expectCode);
  EXPECT_EQ(m.scale, c.expectScale);
}

const TenTransCase kTenTransCases[] = {
    {"Plain", 1, 0, 0, 1, 100, 0.25, 3, 3},
    // A mirror in x turns the direction by pi and adds pi: 2 pi, drawn like 0.
    {"MirroredInX", -1, 0, 0, 1, 100, 0.25 + 2 * kPi, 3, 3},
    {"Rotated90", 0, -1, 1, 0, 100, 0.25 + kPi / 2, 3, 3},
    {"ScaledKeepsMarkerScale", 2, 0, 0, 2, 100, 0.25, 3, 3},
    {"NotAMarker", 0, -1, 1, 0, 5, 0, 0, 1},
};

INSTANTIATE_TEST_SUITE_P(Draw, PointMarkerCases, ::testing::ValuesIn(kTenTransCases),
                         [](const auto& info) { return std::string(info.param.name); });

// An open arrowhead (code 9) in a block turned by 90 degrees points along the
// block's x axis: its first stroke runs from the point to (-1.25, -7.5) mm.
TEST_F(DrawTest, MarkerInRotatedBlockTurnsWithIt) {
  att.SetDisplayMode(false);
  TEntJwwTen t = Point(0, 0, 100);
  t.nCode = 9;
  TEntJwwBlockDef def;
  def.entities.ten.push_back(t);
  AddBlockNode(def, 50, 50, 0, -1, 1, 0, 0);
  PaintDrawing(doc, g);
  ASSERT_EQ(canvas.Count(CallKind::Line), 2u) << canvas.Dump();
  const CanvasCall& first = canvas.calls[0];
  EXPECT_NEAR(first.points[0].x, 50, 1e-4);
  EXPECT_NEAR(first.points[0].y, 50, 1e-4);
  EXPECT_NEAR(first.points[1].x, 48.75, 1e-4);
  EXPECT_NEAR(first.points[1].y, 57.5, 1e-4);
}

TEST_F(DrawTest, PlainPointIgnoresItsCode) {
  SetView(0, 0, 10, 1000, 1000);  // large enough for a disc
  TEntJwwTen t = Point(50, 50, 5);
  t.nCode = 9;  // would be two lines as a marker
  doc.entities.ten.push_back(t);
  PaintDrawing(doc, g);
  EXPECT_EQ(canvas.Count(CallKind::Line), 0u) << canvas.Dump();
  EXPECT_EQ(canvas.Count(CallKind::FillPolygon), 1u);
}

// A node whose definition index lies beyond the definitions in use (a read
// that stopped early leaves the array longer than its count) draws nothing.
TEST_F(DrawTest, NodeBeyondTheDefinitionsInUseDrawsNothing) {
  TEntJwwBlockDef def;
  def.entities.line.push_back(MakeLine(10, 10, 90, 10));
  Push(doc.EntBlockDef, doc.EntBlockDefN, def);
  Push(doc.EntBlockDef, doc.EntBlockDefN, def);
  doc.EntBlockDefN = 1;
  for (const int32_t defno : {1, 2, 1000, -1}) {
    SCOPED_TRACE(defno);
    doc.EntBlockTree.clear();
    AddBlockNode(def, 0, 0, 1, 0, 0, 1, -1);
    doc.EntBlockTree.back().defno = defno;
    canvas.Reset();
    PaintDrawing(doc, g);
    EXPECT_TRUE(canvas.calls.empty()) << canvas.Dump();
  }
  doc.EntBlockTree.back().defno = 0;
  PaintDrawing(doc, g);
  EXPECT_EQ(canvas.Count(CallKind::Line), 1u);
}

// Every entity drawn, in the main list and in each block node, counts
// against one bound per draw; the draw says when the bound cut it.
TEST_F(DrawTest, WorkBoundCountsEveryLevel) {
  NineLinesOnThreeLevels();
  const struct {
    int64_t limit;
    size_t lines;
    bool cut;
  } cases[] = {{9, 9, false}, {100, 9, false}, {7, 7, true}, {2, 2, true}, {0, 0, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.limit);
    canvas.Reset();
    dc.WorkLimit = c.limit;
    dc.WorkDone = 0;
    dc.WorkCut = false;
    PaintDrawing(doc, g);
    EXPECT_EQ(canvas.Count(CallKind::Line), c.lines);
    EXPECT_EQ(dc.WorkDone, static_cast<int64_t>(c.lines));
    EXPECT_EQ(dc.WorkCut, c.cut);
  }
}

// A draw also stops on what it paints: each stroke counts its length in
// pixels times its width, a fill no more than the surface, so a few entities
// that each cross the view cannot take the time of millions.
TEST_F(DrawTest, PaintBoundCountsPixelsNotEntities) {
  NineLinesOnThreeLevels();
  constexpr double kLine = 80;  // pixels of each line at 1 px/mm
  const struct {
    double limit;
    size_t lines;
    bool cut;
  } cases[] = {{9 * kLine, 9, false}, {2.5 * kLine, 3, true}, {4 * kLine, 4, true}, {0, 0, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.limit);
    canvas.Reset();
    dc.PaintLimit = c.limit;
    dc.PaintDone = 0;
    dc.WorkDone = 0;
    dc.WorkCut = false;
    PaintDrawing(doc, g);
    EXPECT_EQ(canvas.Count(CallKind::Line), c.lines);
    EXPECT_NEAR(dc.PaintDone, kLine * static_cast<double>(c.lines), 1e-3);
    EXPECT_EQ(dc.WorkCut, c.cut);
  }
}

TEST_F(DrawTest, PaintOfOneFigureIsAtMostTheSurface) {
  doc.entities.solid.push_back(Quad(-1e6, -1e6, 1e6, 1e6));
  doc.entities.enko.push_back(Circle(50, 50, 1e7));
  PaintDrawing(doc, g);
  EXPECT_GT(dc.PaintDone, 0);
  EXPECT_LE(dc.PaintDone, 2 * 100.0 * 100.0);
}

TEST_F(DrawTest, CancelledDrawStopsAndSaysSo) {
  for (int i = 0; i < 3; ++i) doc.entities.line.push_back(MakeLine(10, 10 + i, 90, 10 + i));
  std::atomic<bool> cancel{true};
  dc.Cancel = &cancel;
  PaintDrawing(doc, g);
  EXPECT_TRUE(canvas.calls.empty()) << canvas.Dump();
  EXPECT_TRUE(dc.Cancelled);
  EXPECT_FALSE(dc.WorkCut);
}

}  // namespace
}  // namespace quenlo
