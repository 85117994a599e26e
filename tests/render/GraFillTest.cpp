#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "support/EngineFixture.h"

namespace quenlo {
namespace {

constexpr double kPi = std::numbers::pi;
constexpr uint32_t kFill = 0xFF112233;

// View 0..100 mm at 2 px/mm; shapes centred at (50, 50).
class FillTest : public EngineTest {
 protected:
  FillTest() {
    SetView(0, 0, 2, 200, 200);
    g.GPenSet(kFill, 0, 1);
  }

  void SetPoints(std::vector<TGraph_Point> pts) { run = std::move(pts); }
  std::vector<TGraph_Point> run;

  // Points of the one call of kind k, back in drawing mm.
  std::vector<TGraph_Point> Drawn(CallKind k) const {
    std::vector<TGraph_Point> out;
    const auto calls = canvas.Of(k);
    EXPECT_EQ(calls.size(), 1u) << canvas.Dump();
    if (calls.empty()) return out;
    for (const CanvasPoint& p : calls[0]->points) {
      out.push_back({dc.View.WinXmin + p.x / dc.View.WinScale,
                     dc.View.WinYmin + (dc.View.ScrH - p.y) / dc.View.WinScale});
    }
    return out;
  }
};

TEST_F(FillTest, PolygonIsClosedOnlyWhenOpen) {
  SetPoints({{10, 10}, {40, 10}, {10, 40}, {10, 10}});
  EXPECT_EQ(g.GLSolid(run), kDrawn);
  EXPECT_EQ(Drawn(CallKind::FillPolygon).size(), 4u);
  EXPECT_EQ(canvas.Of(CallKind::FillPolygon)[0]->color, kFill);

  canvas.Reset();
  SetPoints({{10, 10}, {40, 10}, {40, 40}, {10, 40}});
  EXPECT_EQ(g.GLSolid(run), kDrawn);
  const auto pts = Drawn(CallKind::FillPolygon);
  ASSERT_EQ(pts.size(), 5u);
  EXPECT_NEAR(pts[4].x, 10, 1e-4);
  EXPECT_NEAR(pts[4].y, 10, 1e-4);
  EXPECT_EQ(run.size(), 4u);  // closed on the way, the caller's points untouched
  EXPECT_EQ(canvas.Count(CallKind::Polyline) + canvas.Count(CallKind::Line), 0u);
}

struct SolidCase {
  const char* name;
  std::vector<TGraph_Point> pts;
  int32_t code;
  size_t filled;  // points of the fill; 0: none
  bool dot;
};

class SolidCases : public FillTest, public ::testing::WithParamInterface<SolidCase> {};

TEST_P(SolidCases, Outcome) {
  const SolidCase& c = GetParam();
  SetPoints(c.pts);
  EXPECT_EQ(g.GLSolid(run), c.code);
  EXPECT_EQ(canvas.Count(CallKind::FillPolygon), c.filled > 0 ? 1u : 0u) << canvas.Dump();
  if (c.filled > 0) {
    EXPECT_EQ(canvas.Of(CallKind::FillPolygon)[0]->points.size(), c.filled);
  }
  EXPECT_EQ(canvas.calls.size() == 1 && canvas.calls[0].IsDot(), c.dot) << canvas.Dump();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SolidCases,
    ::testing::Values(
        SolidCase{"TwoPointsAreInvalid", {{10, 10}, {20, 20}}, kInvalid, 0, false},
        SolidCase{"BeyondOneEdge", {{110, 10}, {140, 10}, {120, 40}}, kInvisible, 0, false},
        SolidCase{
            "AroundTheCornerButApart", {{-10, 5}, {5, -10}, {-20, -20}}, kInvisible, 0, false},
        SolidCase{"TinyIsADot", {{10, 10}, {10.2, 10}, {10, 10.2}}, kDot, 0, true},
        // Edges far outside, view inside: the whole view is filled.
        SolidCase{"ContainsTheView",
                  {{-1000, -1000}, {1000, -1000}, {1000, 1000}, {-1000, 1000}},
                  kDrawn,
                  4,
                  false},
        // A C shape around the view, with the view in its notch.
        SolidCase{"ViewInTheNotch",
                  {{-100, -100},
                   {200, -100},
                   {200, -50},
                   {-50, -50},
                   {-50, 150},
                   {200, 150},
                   {200, 200},
                   {-100, 200}},
                  kInvisible,
                  0,
                  false},
        // A damaged vertex gives no polygon to fill, not even its visible edges.
        SolidCase{
            "NotANumberVertex", {{10, 10}, {90, 10}, {std::nan(""), 50}}, kInvisible, 0, false},
        SolidCase{"InfiniteVertex", {{10, 10}, {90, 10}, {50, HUGE_VAL}}, kInvisible, 0, false},
        // Finite in mm, but beyond what a canvas point can hold once mapped.
        SolidCase{
            "VertexBeyondCanvasRange", {{10, 10}, {1e39, 10}, {10, 1e39}}, kInvisible, 0, false},
        SolidCase{"EdgeOverflowsWhenClipped",
                  {{-1e308, -1e308}, {1e308, 1e308}, {-1e308, 1e308}},
                  kInvisible,
                  0,
                  false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FillTest, FillContainingTheViewCoversExactlyTheView) {
  SetPoints({{-1e6, -1e6}, {1e6, -1e6}, {0, 1e6}});
  EXPECT_EQ(g.GLSolid(run), kDrawn);
  const CanvasCall* fill = canvas.Of(CallKind::FillPolygon).at(0);
  float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
  for (const CanvasPoint& p : fill->points) {
    minX = std::min(minX, p.x);
    maxX = std::max(maxX, p.x);
    minY = std::min(minY, p.y);
    maxY = std::max(maxY, p.y);
  }
  EXPECT_EQ(minX, 0);
  EXPECT_EQ(minY, 0);
  EXPECT_EQ(maxX, 200);
  EXPECT_EQ(maxY, 200);
  EXPECT_EQ(fill->color, kFill);
}

TEST_F(FillTest, Disc) {
  SetView(0, 0, 4, 400, 400);
  EXPECT_EQ(g.GLSolidCircle(50, 50, 0.5), kDot);  // 2 px
  ASSERT_EQ(canvas.calls.size(), 1u);
  EXPECT_TRUE(canvas.calls[0].IsDot());
  EXPECT_FLOAT_EQ(canvas.calls[0].points[0].x, 200);

  canvas.Reset();
  EXPECT_EQ(g.GLSolidCircle(50, 50, 10), kDrawn);
  // 73 points; the accumulated last angle may miss 360 degrees by more than
  // the point tolerance, and then the fill closes itself with a 74th.
  const auto pts = Drawn(CallKind::FillPolygon);
  ASSERT_GE(pts.size(), 73u);
  ASSERT_LE(pts.size(), 74u);
  for (const TGraph_Point& p : pts) EXPECT_NEAR(std::hypot(p.x - 50, p.y - 50), 10, 1e-4);
  EXPECT_NEAR(pts[18].x, 50, 1e-4);
  EXPECT_NEAR(pts[18].y, 60, 1e-4);
}

// Arc solids of radius 10 at (50, 50), from 0 over da.
struct ArcSolidCase {
  const char* name;
  int32_t sty;
  double da, zf;
  int32_t code;
  CallKind kind;
  size_t points;  // as they reach the canvas (a fill is closed)
  bool vertex;    // point 73 is the extra vertex below
  double vx, vy;
};

class ArcSolids : public FillTest, public ::testing::WithParamInterface<ArcSolidCase> {};

TEST_P(ArcSolids, Shape) {
  const ArcSolidCase& c = GetParam();
  EXPECT_EQ(g.GLSolidArc(c.sty, 50, 50, 10, 1, 0, 0, c.da, c.zf), c.code);
  if (c.code == kInvalid) {
    EXPECT_TRUE(canvas.calls.empty()) << canvas.Dump();
    return;
  }
  EXPECT_EQ(canvas.calls.size(), 1u) << canvas.Dump();
  const auto pts = Drawn(c.kind);
  ASSERT_EQ(pts.size(), c.points);
  EXPECT_NEAR(pts[0].x, 60, 1e-4);
  EXPECT_NEAR(pts[0].y, 50, 1e-4);
  if (c.vertex) {
    EXPECT_NEAR(pts[73].x, c.vx, 1e-4);
    EXPECT_NEAR(pts[73].y, c.vy, 1e-4);
  } else {
    EXPECT_NEAR(pts[72].x, 50 + 10 * std::cos(c.da), 1e-4);
    EXPECT_NEAR(pts[72].y, 50 + 10 * std::sin(c.da), 1e-4);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ArcSolids,
    ::testing::Values(
        ArcSolidCase{"Sector", 101, kPi / 2, 0, kDrawn, CallKind::FillPolygon, 75, true, 50, 50},
        ArcSolidCase{"Segment", 101, kPi / 2, 5, kDrawn, CallKind::FillPolygon, 74, false, 0, 0},
        ArcSolidCase{"TangentCorner", 101, kPi / 2, 1, kDrawn, CallKind::FillPolygon, 75, true, 60,
                     60},
        // Parallel tangents meet nowhere: the centre closes a half disc.
        ArcSolidCase{"ParallelTangents", 101, kPi, 1, kDrawn, CallKind::FillPolygon, 75, true, 50,
                     50},
        ArcSolidCase{"OutlineOnly", 111, kPi / 2, 0, kDrawn, CallKind::Polyline, 73, false, 0, 0},
        ArcSolidCase{"UnknownStyle", 102, kPi / 2, 0, kInvalid, CallKind::Polyline, 0, false, 0, 0},
        // A band with an inner radius of 0 has no shape to scale.
        ArcSolidCase{"BandWithoutInnerRadius", 106, kPi / 2, 0, kInvalid, CallKind::Polyline, 0,
                     false, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FillTest, FullEllipseSolidsUseTheWholeTurn) {
  // zf 100 draws the full ellipse whatever the sweep says; the outline style
  // likewise.
  EXPECT_EQ(g.GLSolidArc(101, 50, 50, 10, 1, 0, 0, kPi / 2, 100), kDrawn);
  auto pts = Drawn(CallKind::FillPolygon);
  ASSERT_GE(pts.size(), 73u);
  ASSERT_LE(pts.size(), 74u);
  EXPECT_NEAR(pts[36].x, 40, 1e-4);
  canvas.Reset();
  EXPECT_EQ(g.GLSolidArc(111, 50, 50, 10, 1, 0, 0, kPi / 2, 100), kDrawn);
  pts = Drawn(CallKind::Polyline);
  ASSERT_EQ(pts.size(), 73u);
  EXPECT_NEAR(pts[36].x, 40, 1e-4);
  EXPECT_EQ(canvas.Count(CallKind::FillPolygon), 0u);
}

struct RingCase {
  const char* name;
  int32_t sty;
  double innerX, innerY;  // inner semi-axes
};

class Rings : public FillTest, public ::testing::WithParamInterface<RingCase> {};

TEST_P(Rings, InnerEllipse) {
  const RingCase& c = GetParam();
  // Half ring over 0..pi, r = 10, h = 0.5, inner radius 5.
  EXPECT_EQ(g.GLSolidArc(c.sty, 50, 50, 10, 0.5, 0, 0, kPi, 5), kDrawn);
  const auto pts = Drawn(CallKind::FillPolygon);
  ASSERT_EQ(pts.size(), 147u);
  double ix = 0, iy = 0;
  for (size_t i = 73; i < 146; ++i) {
    ix = std::max(ix, std::fabs(pts[i].x - 50));
    iy = std::max(iy, std::fabs(pts[i].y - 50));
  }
  EXPECT_NEAR(ix, c.innerX, 1e-4);
  EXPECT_NEAR(iy, c.innerY, 1e-4);
  // Outer arc forwards, inner arc backwards, closed at the start.
  EXPECT_NEAR(pts[36].y, 55, 1e-4);
  EXPECT_NEAR(pts[73].x, 45, 1e-4);
  EXPECT_NEAR(pts[145].x, 55, 1e-4);
  EXPECT_NEAR(pts[146].x, 60, 1e-4);
}

INSTANTIATE_TEST_SUITE_P(Cases, Rings,
                         ::testing::Values(RingCase{"SimilarEllipses", 105, 5, 2.5},
                                           RingCase{"ConstantWidthBand", 106, 5, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FillTest, BlockSectorIsMappedIncludingItsCentre) {
  // Local sector at the origin, scaled by 2 and moved to (50, 50).
  EXPECT_EQ(g.GLSolidArcBL(101, 0, 0, 5, 1, 0, 0, kPi / 2, 0, TBlockTrans{50, 50, 2, 0, 0, 2, 1}),
            kDrawn);
  const auto pts = Drawn(CallKind::FillPolygon);
  ASSERT_EQ(pts.size(), 75u);
  EXPECT_NEAR(pts[0].x, 60, 1e-4);
  EXPECT_NEAR(pts[72].y, 60, 1e-4);
  EXPECT_NEAR(pts[73].x, 50, 1e-4);
  EXPECT_NEAR(pts[73].y, 50, 1e-4);
}

}  // namespace
}  // namespace quenlo
