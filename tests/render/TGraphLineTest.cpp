/*
 * Checks the millimetre-based drawing calls (line, polyline, box and rotated box) against a
 * recording canvas. Each test compares the returned result code with exactly what reached the
 * canvas, in pixels. The fixture's view maps drawing point (x, y) to pixel (x·scale, (100 −
 * y)·scale), so y flips: at scale 1, (10, 20) becomes pixel (10, 80). Invisible figures must leave
 * the canvas untouched, a dot carries one checked point, and a drawn line carries two.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "support/EngineFixture.h"

namespace quenlo {
namespace {

// View 0..100 mm in both directions at 1 px/mm unless a case says otherwise.
struct LineCase {
  // The suite's name generator returns this as the test name, so it must be a valid gtest
  // parameter name: letters, digits and underscores only.
  const char* name;
  // Pixels per millimetre; the view is also sized 100·scale pixels square, so the window stays
  // 0..100 mm at every scale.
  double scale;
  double x1, y1, x2, y2;
  // Expected result: kDrawn, kDot or kInvisible.
  int32_t code;
  CallKind kind;             // what reached the canvas (ignored for code 1)
  // For a dot only the first point is compared; for an invisible line none are.
  float px1, py1, px2, py2;  // its pixel points
};

class GLLineCases : public EngineTest, public ::testing::WithParamInterface<LineCase> {};

TEST_P(GLLineCases, ResultCodeAndPixels) {
  const LineCase& c = GetParam();
  // Origin (0, 0) and a 100 mm square window for every case, so only the pixel size changes
  // between cases.
  SetView(0, 0, c.scale, 100 * c.scale, 100 * c.scale);
  EXPECT_EQ(g.GLLine(c.x1, c.y1, c.x2, c.y2), c.code);
  // Invisible means no canvas call of any kind, so the kind and point checks are skipped.
  if (c.code == kInvisible) {
    EXPECT_TRUE(canvas.calls.empty()) << canvas.Dump();
    return;
  }
  ASSERT_EQ(canvas.calls.size(), 1u) << canvas.Dump();
  const CanvasCall& call = canvas.calls[0];
  EXPECT_EQ(call.kind, c.kind);
  // A dot arrives with the recorded kind but flagged by IsDot, and its second point is not
  // compared.
  if (c.code == kDot) {
    EXPECT_TRUE(call.IsDot()) << canvas.Dump();
  }
  EXPECT_FLOAT_EQ(call.points[0].x, c.px1);
  EXPECT_FLOAT_EQ(call.points[0].y, c.py1);
  if (c.code == kDrawn) {
    EXPECT_FLOAT_EQ(call.points[1].x, c.px2);
    EXPECT_FLOAT_EQ(call.points[1].y, c.py2);
  }
}

// Worked cases: lines lying exactly on the bottom or right window border count as invisible. A 1
// mm span at scale 1 is 1 px and becomes a dot at its first end, pixel (10, 90). At scale 3 the
// same span is 3 px, drawn from (30, 270) to (33, 270). ClippedToADot keeps only x 0..1 of its
// span, one pixel, so it becomes a dot at (0, 50).
INSTANTIATE_TEST_SUITE_P(
    Cases, GLLineCases,
    ::testing::Values(
        LineCase{"Inside", 1, 10, 20, 60, 70, kDrawn, CallKind::Line, 10, 80, 60, 30},
        LineCase{"ClippedAtBothEnds", 1, -50, 50, 150, 50, kDrawn, CallKind::Line, 0, 50, 100, 50},
        LineCase{"Outside", 1, 110, 10, 150, 90, kInvisible, CallKind::Line, 0, 0, 0, 0},
        LineCase{"MissesTheCorner", 1, 90, 120, 120, 90, kInvisible, CallKind::Line, 0, 0, 0, 0},
        LineCase{"OnTheBottomEdge", 1, 10, 0, 90, 0, kInvisible, CallKind::Line, 0, 0, 0, 0},
        LineCase{"OnTheRightEdge", 1, 100, 10, 100, 90, kInvisible, CallKind::Line, 0, 0, 0, 0},
        LineCase{"OneMillimetreAtScale1IsADot", 1, 10, 10, 11, 10, kDot, CallKind::Line, 10, 90, 0,
                 0},
        LineCase{"DiagonalOfOnePlusOnePixelsIsADot", 1, 10, 10, 11, 11, kDot, CallKind::Line, 10,
                 90, 0, 0},
        LineCase{"OneMillimetreAtScale3IsALine", 3, 10, 10, 11, 10, kDrawn, CallKind::Line, 30, 270,
                 33, 270},
        LineCase{"NotANumber", 1, 10, 10, std::nan(""), 50, kInvisible, CallKind::Line, 0, 0, 0, 0},
        LineCase{"Infinite", 1, 10, 10, HUGE_VAL, 50, kInvisible, CallKind::Line, 0, 0, 0, 0},
        // Finite ends whose difference overflows would clip to NaN.
        LineCase{"OverflowingSpan", 1, -1e308, -1e308, 1e308, 1e308, kInvisible, CallKind::Line, 0,
                 0, 0, 0},
        LineCase{"ClippedToADot", 1, -10, 50, 1, 50, kDot, CallKind::Line, 0, 50, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// Holds a run of drawing points and turns canvas points into float pairs, so whole runs compare
// exactly with one EXPECT_EQ.
class GLPolylineTest : public EngineTest {
 protected:
  void Set(std::initializer_list<TGraph_Point> pts) { run.assign(pts); }
  std::vector<TGraph_Point> run;
  static std::vector<std::pair<float, float>> Pts(const CanvasCall* c) {
    std::vector<std::pair<float, float>> out;
    for (const CanvasPoint& p : c->points) out.emplace_back(p.x, p.y);
    return out;
  }
};

// A polyline needs at least two points; one or none returns kInvalid and draws nothing.
TEST_F(GLPolylineTest, TooFewPointsAreInvalid) {
  Set({{10, 10}});
  EXPECT_EQ(g.GLPolyline(run), kInvalid);
  Set({});
  EXPECT_EQ(g.GLPolyline(run), kInvalid);
  EXPECT_TRUE(canvas.calls.empty());
}

// The path goes right along y 50, up through the top edge at x 50, down again at x 70, then right.
// Three runs are expected: the part up to the exit at pixel (50, 0), the re-entry from (70, 0) to
// (70, 50), and the last segment as its own run. Nothing is drawn along the top edge between x 50
// and 70.
TEST_F(GLPolylineTest, LeavingAndReenteringBreaksTheRunWithNothingAlongTheEdge) {
  Set({{10, 50}, {50, 50}, {50, 150}, {70, 150}, {70, 50}, {90, 50}});
  EXPECT_EQ(g.GLPolyline(run), kDrawn);
  const auto runs = canvas.Of(CallKind::Polyline);
  ASSERT_EQ(runs.size(), 3u) << canvas.Dump();
  using P = std::vector<std::pair<float, float>>;
  EXPECT_EQ(Pts(runs[0]), (P{{10, 50}, {50, 50}, {50, 0}}));
  EXPECT_EQ(Pts(runs[1]), (P{{70, 0}, {70, 50}}));
  EXPECT_EQ(Pts(runs[2]), (P{{70, 50}, {90, 50}}));
  EXPECT_EQ(canvas.calls.size(), 3u);
}

TEST_F(GLPolylineTest, WhollyInsideIsOneRun) {
  Set({{10, 10}, {90, 10}, {90, 90}, {10, 90}, {10, 10}});
  EXPECT_EQ(g.GLPolyline(run), kDrawn);
  ASSERT_EQ(canvas.calls.size(), 1u);
  EXPECT_EQ(canvas.calls[0].kind, CallKind::Polyline);
  EXPECT_EQ(canvas.calls[0].points.size(), 5u);
}

// All three figures reuse one fixture, so the final empty-canvas check covers every one of them.
TEST_F(GLPolylineTest, InvisibleFigures) {
  // All beyond the right edge: rejected by the out codes alone.
  Set({{110, 10}, {150, 50}, {120, 90}});
  EXPECT_EQ(g.GLPolyline(run), kInvisible);
  // Around the top-right corner: no common out code, yet every segment misses.
  Set({{50, 120}, {120, 120}, {120, 50}});
  EXPECT_EQ(g.GLPolyline(run), kInvisible);
  // Along the window edge.
  Set({{0, 10}, {0, 90}});
  EXPECT_EQ(g.GLPolyline(run), kInvisible);
  EXPECT_TRUE(canvas.calls.empty()) << canvas.Dump();
}

// Both segments touching the NaN point are dropped, leaving (10, 50)–(50, 50) and (60, 20)–(90,
// 20) as separate runs.
TEST_F(GLPolylineTest, NonFinitePointsDropTheirSegments) {
  Set({{10, 50}, {50, 50}, {std::nan(""), 70}, {60, 20}, {90, 20}});
  EXPECT_EQ(g.GLPolyline(run), kDrawn);
  const auto runs = canvas.Of(CallKind::Polyline);
  ASSERT_EQ(runs.size(), 2u) << canvas.Dump();
  EXPECT_EQ(runs[0]->points.size(), 2u);
  EXPECT_FLOAT_EQ(runs[1]->points[0].x, 60);
  EXPECT_FLOAT_EQ(runs[1]->points[1].x, 90);
  EXPECT_EQ(canvas.calls.size(), 2u);
}

TEST_F(EngineTest, GLBoxWithANonFiniteCornerDrawsNothing) {
  EXPECT_EQ(g.GLBox(10, 10, std::nan(""), std::nan("")), kInvisible);
  EXPECT_TRUE(canvas.calls.empty()) << canvas.Dump();
}

// All four points lie within about 1 px at scale 1, so the figure collapses to a dot at its last
// point (10.2, 10.7), which is pixel (10.2, 89.3).
TEST_F(GLPolylineTest, TinyFigureIsADotAtTheLastVisibleEnd) {
  Set({{10, 10}, {10.5, 10}, {10.5, 10.5}, {10.2, 10.7}});
  EXPECT_EQ(g.GLPolyline(run), kDot);
  ASSERT_EQ(canvas.calls.size(), 1u);
  EXPECT_TRUE(canvas.calls[0].IsDot());
  EXPECT_FLOAT_EQ(canvas.calls[0].points[0].x, 10.2f);
  EXPECT_FLOAT_EQ(canvas.calls[0].points[0].y, 100 - 10.7f);
}

// Corners are given high first: (60, 70) and (10, 20) become left 10, right 60, top 100 − 70 = 30
// and bottom 100 − 20 = 80, with corner radius 0.
TEST_F(EngineTest, GLBoxInsideIsOneRectangle) {
  EXPECT_EQ(g.GLBox(60, 70, 10, 20), kDrawn);
  ASSERT_EQ(canvas.calls.size(), 1u);
  const CanvasCall& c = canvas.calls[0];
  EXPECT_EQ(c.kind, CallKind::Rect);
  EXPECT_FLOAT_EQ(c.rect.left, 10);
  EXPECT_FLOAT_EQ(c.rect.top, 30);
  EXPECT_FLOAT_EQ(c.rect.right, 60);
  EXPECT_FLOAT_EQ(c.rect.bottom, 80);
  EXPECT_EQ(c.rx, 0);
}

// The box spans x −20..120 and y 50..150, so it comes as a clipped polyline and not as a Rect.
TEST_F(EngineTest, GLBoxCrossingTheWindowIsClippedOutline) {
  // The diagonal misses the window's inside, but two edges cross it.
  EXPECT_EQ(g.GLBox(-20, 50, 120, 150), kDrawn);
  EXPECT_EQ(canvas.Count(CallKind::Rect), 0u);
  const auto runs = canvas.Of(CallKind::Polyline);
  ASSERT_EQ(runs.size(), 1u) << canvas.Dump();
  // Only the bottom edge is inside: from the left window edge to the right one.
  ASSERT_EQ(runs[0]->points.size(), 2u);
  EXPECT_FLOAT_EQ(runs[0]->points[0].x, 0);
  EXPECT_FLOAT_EQ(runs[0]->points[1].x, 100);
  EXPECT_FLOAT_EQ(runs[0]->points[0].y, 50);
}

// Corners (10, 10) and (11, 11) at 1 px/mm make a 1 px box.
TEST_F(EngineTest, GLBoxSmallerThanTwoPixelsIsADot) {
  EXPECT_EQ(g.GLBox(10, 10, 11, 11), kDot);
  ASSERT_EQ(canvas.calls.size(), 1u);
  EXPECT_TRUE(canvas.calls[0].IsDot());
}

// A quarter turn given as acos(−1)/2; the outline comes as one closed five-point polyline, not a
// Rect, starting and ending at the fixed first corner.
TEST_F(EngineTest, GLBoxARotatesAboutTheFirstCorner) {
  EXPECT_EQ(g.GLBoxA(50, 50, 70, 60, std::acos(-1.0) / 2), kDrawn);
  const auto runs = canvas.Of(CallKind::Polyline);
  ASSERT_EQ(runs.size(), 1u) << canvas.Dump();
  // (70, 50) -> (50, 70), (70, 60) -> (40, 70), (50, 60) -> (40, 50); y flips.
  const float want[5][2] = {{50, 50}, {50, 30}, {40, 30}, {40, 50}, {50, 50}};
  ASSERT_EQ(runs[0]->points.size(), 5u);
  for (int i = 0; i < 5; ++i) {
    EXPECT_NEAR(runs[0]->points[i].x, want[i][0], 1e-4) << i;
    EXPECT_NEAR(runs[0]->points[i].y, want[i][1], 1e-4) << i;
  }
}

}  // namespace
}  // namespace quenlo
