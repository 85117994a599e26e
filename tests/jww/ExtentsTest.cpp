#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>

#include "jww/BlockTree.h"
#include "jww/DrawingExtents.h"
#include "jww/JwwUnit.h"
#include "support/JwwBuilder.h"

namespace quenlo {
namespace {

using test::MakeAttr;
using test::MakeLine;

constexpr double kDeg = std::numbers::pi / 180;

void AddLine(TJwwData& d, const TEntJwwLine& l) { d.entities.line.push_back(l); }

TEntJwwEnko Arc(double cx, double cy, double r, double startDeg, double sweepDeg, double h = 1,
                double tiltDeg = 0, uint32_t full = 0) {
  TEntJwwEnko e;
  e.att = MakeAttr();
  e.start_x = cx;
  e.start_y = cy;
  e.dHankei = r;
  e.radKaishiKaku = startDeg * kDeg;
  e.radEnkoKaku = sweepDeg * kDeg;
  e.dHenpeiRitsu = h;
  e.radKatamukiKaku = tiltDeg * kDeg;
  e.bZenEnFlg = full;
  return e;
}

void AddArc(TJwwData& d, const TEntJwwEnko& e) { d.entities.enko.push_back(e); }

void AddPoint(TJwwData& d, double x, double y) {
  TEntJwwTen t;
  t.att = MakeAttr();
  t.start_x = x;
  t.start_y = y;
  d.entities.ten.push_back(t);
}

TEntJwwBlockDef Def(uint32_t number) {
  TEntJwwBlockDef def;
  def.nNumber = number;
  return def;
}

void AddDef(TJwwData& d, const TEntJwwBlockDef& def) {
  d.EntBlockDef.push_back(def);
  d.EntBlockDefN = static_cast<int32_t>(d.EntBlockDef.size());
}

TEntJwwBlock Insert(uint32_t number, double x, double y, double sx = 1, double sy = 1,
                    double rotDeg = 0) {
  TEntJwwBlock b;
  b.att = MakeAttr();
  b.nNumber = number;
  b.DPKijunTen_x = x;
  b.DPKijunTen_y = y;
  b.dBairitsuX = sx;
  b.dBairitsuY = sy;
  b.radKaitenKaku = rotDeg * kDeg;
  return b;
}

struct Box {
  double xmin, ymin, xmax, ymax;
};

struct ExtentsCase {
  const char* name;
  std::function<void(TJwwData&)> fill;
  Box expect;
};

class DrawingExtentsCases : public ::testing::TestWithParam<ExtentsCase> {};

// The extents a window starts with.
const TDrawBox kStartBox = TDrawBox::Of(-200, -200, 200, 200);

TEST_P(DrawingExtentsCases, Box) {
  const ExtentsCase& c = GetParam();
  TJwwData doc;
  c.fill(doc);
  const TDrawBox b = DrawingExtents(doc, kStartBox);
  EXPECT_NEAR(b.DrawXmin, c.expect.xmin, 1e-9);
  EXPECT_NEAR(b.DrawYmin, c.expect.ymin, 1e-9);
  EXPECT_NEAR(b.DrawXmax, c.expect.xmax, 1e-9);
  EXPECT_NEAR(b.DrawYmax, c.expect.ymax, 1e-9);
}

const double c10 = 10 * std::cos(10 * kDeg), s10 = 10 * std::sin(10 * kDeg);
const double s20 = 10 * std::sin(20 * kDeg);
const double r45 = 10 * std::cos(45 * kDeg);

const ExtentsCase kExtentsCases[] = {
    {"OneLine", [](TJwwData& d) { AddLine(d, MakeLine(10, 20, 30, -5)); }, {10, -5, 30, 20}},
    {"FullCircleAxisPoints",
     [](TJwwData& d) { AddArc(d, Arc(100, 100, 5, 123, 45, 1, 0, 1)); },
     {95, 95, 105, 105}},
    // 350 .. 10 degrees passes 0: (10, 0) is added.
    {"ArcAcrossZero", [](TJwwData& d) { AddArc(d, Arc(0, 0, 10, 350, 20)); }, {0, -s10, 10, s10}},
    // 10 .. 80 degrees passes no axis: its end points alone (the centre seeds).
    {"ArcWithoutAxisPoint",
     [](TJwwData& d) { AddArc(d, Arc(0, 0, 10, 10, 70)); },
     {0, 0, c10, c10}},
    // Start 10, sweep -30: the same as 340 sweeping 30, which passes 0.
    {"NegativeSweep", [](TJwwData& d) { AddArc(d, Arc(0, 0, 10, 10, -30)); }, {0, -s20, 10, s10}},
    // 45 .. 315 degrees passes 90, 180 and 270, not 0.
    {"ArcThrough270", [](TJwwData& d) { AddArc(d, Arc(0, 0, 10, 45, 270)); }, {-10, -10, r45, 10}},
    // A quarter arc from 90 over 180 passes 90 .. 270 but not 0.
    {"HalfArcLeft", [](TJwwData& d) { AddArc(d, Arc(0, 0, 10, 90, 180)); }, {-10, -10, 0, 10}},
    // Only the four axis ends of a tilted ellipse count, not its true box.
    {"TiltedEllipseAxisEnds",
     [](TJwwData& d) { AddArc(d, Arc(0, 0, 10, 0, 0, 0.5, 45, 1)); },
     {-r45, -r45, r45, r45}},
    {"FarPointClamped", [](TJwwData& d) { AddPoint(d, 5e8, 0); }, {1e8, 0, 1e8, 0}},
    {"FarPointAfterLineClamped",
     [](TJwwData& d) {
       AddLine(d, MakeLine(0, 0, 1, 1));
       AddPoint(d, -5e8, 3e8);
     },
     {-1e8, 0, 1, 1e8}},
    {"ImageReferenceAddsItsSize",
     [](TJwwData& d) {
       TEntJwwMoji m;
       m.start_x = 5;
       m.start_y = 5;
       m.end_x = 6;
       m.end_y = 5;
       m.str = u"^@BMpic.bmp,100,50";
       d.entities.moji.push_back(m);
     },
     {5, 5, 105, 55}},
    {"DimensionExtensionLinesOnlyInSxfMode",
     [](TJwwData& d) {
       TEntJwwSunpo s;
       s.Sen = MakeLine(0, 0, 10, 0);
       s.Moji.start_x = 2;
       s.Moji.start_y = 1;
       s.Moji.end_x = 8;
       s.Moji.end_y = 3;
       s.Ho1 = MakeLine(0, -50, 0, 0);
       s.Te1.start_x = 500;  // end points never count
       d.entities.sunpo.push_back(s);
       s.bSxfMode = 1;
       s.Sen = MakeLine(0, 0, 1, 0);
       s.Ho1 = MakeLine(0, -20, 0, 0);
       d.entities.sunpo.push_back(s);
     },
     {0, -20, 10, 3}},
    {"ArcSolidAxisPoints",
     [](TJwwData& d) {
       TEntJwwSolid s;
       s.att = MakeAttr(101);
       s.end_x = 10;   // radius
       s.end_y = 0.5;  // flatness
       d.entities.solid.push_back(s);
     },
     {-10, -5, 10, 5}},
    {"ScaledBlock",
     [](TJwwData& d) {
       TEntJwwBlockDef def = Def(1);
       def.entities.line.push_back(MakeLine(0, 0, 10, 0));
       AddDef(d, def);
       d.entities.block.push_back(Insert(1, 1000, 0, 2, 2));
       BuildBlockTree(d);
     },
     {1000, 0, 1020, 0}},
    // A (number 1) holds B (number 2) at (10, 0) scaled 3; B holds the point
    // (1, 1). A is inserted at (100, 0) turned by 90 degrees: the point lands
    // at (100 - 3, 10 + 3).
    {"NestedRotatedBlock",
     [](TJwwData& d) {
       TEntJwwBlockDef a = Def(1);
       a.entities.block.push_back(Insert(2, 10, 0, 3, 3));
       TEntJwwBlockDef b = Def(2);
       TEntJwwTen t;
       t.start_x = 1;
       t.start_y = 1;
       b.entities.ten.push_back(t);
       AddDef(d, a);
       AddDef(d, b);
       d.entities.block.push_back(Insert(1, 100, 0, 1, 1, 90));
       BuildBlockTree(d);
     },
     {97, 0, 100, 13}},
    // A NaN coordinate (a damaged record) is no position: it must not pin the
    // box, or the view fit of both slots turns into NaN.
    {"NaNSeedLeavesTheBoxToRealPoints",
     [](TJwwData& d) {
       AddLine(d, MakeLine(NAN, 0, 10, 10));
       AddLine(d, MakeLine(-5, 3, 4, NAN));
     },
     {-5, 0, 10, 10}},
    // Nothing real in x: x keeps the extents it had (the defaults here).
    {"NaNOnlyAxisKeepsItsExtents", [](TJwwData& d) { AddPoint(d, NAN, 3); }, {-200, 3, 200, 3}},
};

INSTANTIATE_TEST_SUITE_P(Extents, DrawingExtentsCases, ::testing::ValuesIn(kExtentsCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(DrawingExtents, EmptyDrawingKeepsTheExtents) {
  const TDrawBox before = TDrawBox::Of(-7, -8, 9, 10);
  TJwwData doc;
  // Definitions alone, without inserts, draw nothing and seed nothing.
  TEntJwwBlockDef def = Def(1);
  def.entities.line.push_back(MakeLine(500, 500, 600, 600));
  AddDef(doc, def);
  const TDrawBox b = DrawingExtents(doc, before);
  EXPECT_EQ(b.DrawXmin, -7);
  EXPECT_EQ(b.DrawYmin, -8);
  EXPECT_EQ(b.DrawXmax, 9);
  EXPECT_EQ(b.DrawYmax, 10);
}

TEST(DrawingExtents, HugeArcAnglesFinish) {
  TJwwData doc;
  TEntJwwEnko e = Arc(0, 0, 10, 0, 0);
  e.radKaishiKaku = 1e300;
  e.radEnkoKaku = INFINITY;
  AddArc(doc, e);
  const TDrawBox b = DrawingExtents(doc, kStartBox);  // must return
  EXPECT_LE(b.DrawXmax, 1e8);
}

}  // namespace
}  // namespace quenlo
