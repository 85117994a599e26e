/*
 * Checks the pixel-level G-prefixed calls, whose coordinates reach the canvas with no y flip or
 * millimetre scaling. It covers when a thin box, ellipse, circle or arc collapses to a line or a
 * dot, and how arc angles and rectangle corners are passed on. It also checks how many points
 * polylines, solids and polygons need before anything is drawn.
 */
#include <gtest/gtest.h>

#include <functional>

#include "support/EngineFixture.h"

namespace quenlo {
namespace {

// Figures at most 2 pixels across collapse to a dot or a line.
struct ThinCase {
  const char* name;
  // Issues the single figure under test on the fixture's engine.
  std::function<void(TGraph&)> draw;
  CallKind kind;
  // Whether the call is flagged by IsDot; for a dot only x1, y1 are compared.
  bool dot;
  float x1, y1, x2, y2;  // points of the line or dot drawn
};

class ThinFigures : public EngineTest, public ::testing::WithParamInterface<ThinCase> {};

// Each case must yield exactly one canvas call. Points are compared only for the Line kind, so the
// Rect, Ellipse and Arc cases leave them zero.
TEST_P(ThinFigures, CollapseToDotOrLine) {
  const ThinCase& c = GetParam();
  c.draw(g);
  ASSERT_EQ(canvas.calls.size(), 1u) << canvas.Dump();
  const CanvasCall& call = canvas.calls[0];
  EXPECT_EQ(call.kind, c.kind);
  EXPECT_EQ(call.IsDot(), c.dot);
  if (c.kind != CallKind::Line) return;
  EXPECT_FLOAT_EQ(call.points[0].x, c.x1);
  EXPECT_FLOAT_EQ(call.points[0].y, c.y1);
  if (!c.dot) {
    EXPECT_FLOAT_EQ(call.points[1].x, c.x2);
    EXPECT_FLOAT_EQ(call.points[1].y, c.y2);
  }
}

// Worked cases: BoxNarrow is 2 px wide and 30 tall, so it becomes a vertical line at x 10 from y
// 10 to 40. EllipseArcNarrow, with radii 2 and 10 about (30, 30), becomes the line x 30, y 20..40,
// the full height despite its 0..90 sweep. CircleTiny with radius 2 is a dot, while radius 2.5 is
// a real ellipse.
INSTANTIATE_TEST_SUITE_P(
    Cases, ThinFigures,
    ::testing::Values(
        ThinCase{"BoxTiny", [](TGraph& t) { t.GBox(10, 10, 12, 12); }, CallKind::Line, true, 10, 10,
                 0, 0},
        ThinCase{"BoxNarrow", [](TGraph& t) { t.GBox(10, 10, 12, 40); }, CallKind::Line, false, 10,
                 10, 10, 40},
        ThinCase{"BoxFlat", [](TGraph& t) { t.GBox(10, 10, 40, 11); }, CallKind::Line, false, 10,
                 10, 40, 10},
        ThinCase{"BoxReal", [](TGraph& t) { t.GBox(10, 10, 40, 40); }, CallKind::Rect, false, 0, 0,
                 0, 0},
        ThinCase{"RoundBoxNarrow", [](TGraph& t) { t.GRBox(10, 10, 11, 40, 3, 3); }, CallKind::Line,
                 false, 10, 10, 10, 40},
        ThinCase{"EllipseFlat", [](TGraph& t) { t.GEllipse(10, 10, 40, 12); }, CallKind::Line,
                 false, 10, 10, 40, 10},
        ThinCase{"EllipseReal", [](TGraph& t) { t.GEllipse(10, 10, 40, 20); }, CallKind::Ellipse,
                 false, 0, 0, 0, 0},
        ThinCase{"CircleTiny", [](TGraph& t) { t.GCircle(30, 30, 2); }, CallKind::Line, true, 30,
                 30, 0, 0},
        ThinCase{"CircleReal", [](TGraph& t) { t.GCircle(30, 30, 2.5); }, CallKind::Ellipse, false,
                 0, 0, 0, 0},
        ThinCase{"ArcTiny", [](TGraph& t) { t.GArc(30, 30, 1.5, 0, 90); }, CallKind::Line, true, 30,
                 30, 0, 0},
        ThinCase{"EllipseArcNarrow", [](TGraph& t) { t.GEllipseArc(30, 30, 2, 10, 0, 90); },
                 CallKind::Line, false, 30, 20, 30, 40},
        ThinCase{"EllipseArcFlat", [](TGraph& t) { t.GEllipseArc(30, 30, 10, 1, 0, 90); },
                 CallKind::Line, false, 20, 30, 40, 30},
        ThinCase{"EllipseArcReal", [](TGraph& t) { t.GEllipseArc(30, 30, 10, 5, 0, 90); },
                 CallKind::Arc, false, 0, 0, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// The centre passes through unchanged, but start 30 and sweep 60 reach the canvas negated as −30
// and −60.
TEST_F(EngineTest, ArcAnglesTurnClockwiseOnTheScreen) {
  g.GArc(50, 40, 10, 30, 60);
  ASSERT_EQ(canvas.calls.size(), 1u);
  const CanvasCall& c = canvas.calls[0];
  EXPECT_EQ(c.kind, CallKind::Arc);
  EXPECT_FLOAT_EQ(c.points[0].x, 50);
  EXPECT_FLOAT_EQ(c.points[0].y, 40);
  EXPECT_FLOAT_EQ(c.rx, 10);
  EXPECT_FLOAT_EQ(c.startDeg, -30);
  EXPECT_FLOAT_EQ(c.sweepDeg, -60);
}

// Corners (40, 50) and (10, 20) are reordered so left and top take the smaller values; corner
// radii 2 and 3 pass through as given.
TEST_F(EngineTest, RectangleCornersAreNormalised) {
  g.GRBox(40, 50, 10, 20, 2, 3);
  ASSERT_EQ(canvas.calls.size(), 1u);
  const CanvasCall& c = canvas.calls[0];
  EXPECT_FLOAT_EQ(c.rect.left, 10);
  EXPECT_FLOAT_EQ(c.rect.top, 20);
  EXPECT_FLOAT_EQ(c.rect.right, 40);
  EXPECT_FLOAT_EQ(c.rect.bottom, 50);
  EXPECT_FLOAT_EQ(c.rx, 2);
  EXPECT_FLOAT_EQ(c.ry, 3);
}

// The open triangle gains a fourth point equal to its first. The already closed one is not closed
// again, so both runs have four points.
TEST_F(EngineTest, PolygonOutlineClosesOnlyWhenOpen) {
  const CanvasPoint open[] = {{10, 10}, {40, 10}, {40, 40}};
  const CanvasPoint closed[] = {{10, 10}, {40, 10}, {40, 40}, {10, 10}};
  g.GPolygon(open);
  g.GPolygon(closed);
  const auto lines = canvas.Of(CallKind::Polyline);
  ASSERT_EQ(lines.size(), 2u);
  ASSERT_EQ(lines[0]->points.size(), 4u);
  EXPECT_FLOAT_EQ(lines[0]->points[3].x, 10);
  EXPECT_FLOAT_EQ(lines[0]->points[3].y, 10);
  EXPECT_EQ(lines[1]->points.size(), 4u);
}

// Only the two-point polyline reaches the canvas. One point is too few for a polyline, and two are
// too few for a solid or a polygon.
TEST_F(EngineTest, PointRunsNeedEnoughPoints) {
  const CanvasPoint two[] = {{10, 10}, {20, 20}};
  g.GPolyline(std::span(two, 1));
  g.GSolid(two);    // fewer than 3
  g.GPolygon(two);  // fewer than 3
  g.GPolyline(two);
  ASSERT_EQ(canvas.calls.size(), 1u) << canvas.Dump();
  EXPECT_EQ(canvas.calls[0].points.size(), 2u);
}

}  // namespace
}  // namespace quenlo
