#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>

#include "render/GraGeometry.h"
#include "support/EngineFixture.h"

namespace quenlo {
namespace {

constexpr double kPi = std::numbers::pi;

// View -50..50 mm around the origin at 1 px/mm: pixel (50 + x, 50 - y).
class EllipseTest : public EngineTest {
 protected:
  EllipseTest() { SetView(-50, -50, 1, 100, 100); }

  // The single run drawn, as drawing coordinates.
  std::vector<TGraph_Point> Run() const {
    std::vector<TGraph_Point> out;
    const auto runs = canvas.Of(CallKind::Polyline);
    EXPECT_EQ(runs.size(), 1u) << canvas.Dump();
    if (runs.empty()) return out;
    for (const CanvasPoint& p : runs[0]->points) {
      out.push_back({dc.View.WinXmin + p.x / dc.View.WinScale,
                     dc.View.WinYmin + (dc.View.ScrH - p.y) / dc.View.WinScale});
    }
    return out;
  }
};

TEST_F(EllipseTest, FullEllipseHas73PointsAndCloses) {
  EXPECT_EQ(g.GLEllipse(0, 0, 20, 1, 0), kDrawn);
  const auto pts = Run();
  ASSERT_EQ(pts.size(), 73u);
  EXPECT_NEAR(pts[0].x, 20, 1e-4);
  EXPECT_NEAR(pts[0].y, 0, 1e-4);
  EXPECT_NEAR(pts[72].x, pts[0].x, 1e-4);
  EXPECT_NEAR(pts[72].y, pts[0].y, 1e-4);
  // 5 degrees per point, counter-clockwise.
  EXPECT_NEAR(pts[18].x, 0, 1e-4);
  EXPECT_NEAR(pts[18].y, 20, 1e-4);
}

TEST_F(EllipseTest, TiltedByNinetyDegreesHasItsLongAxisVertical) {
  EXPECT_EQ(g.GLEllipse(0, 0, 10, 0.5, kPi / 2), kDrawn);
  const auto pts = Run();
  ASSERT_EQ(pts.size(), 73u);
  double minX = 1e9, maxX = -1e9, minY = 1e9, maxY = -1e9;
  for (const auto& p : pts) {
    minX = std::min(minX, p.x);
    maxX = std::max(maxX, p.x);
    minY = std::min(minY, p.y);
    maxY = std::max(maxY, p.y);
  }
  EXPECT_NEAR(maxY - minY, 20, 1e-3);
  EXPECT_NEAR(maxX - minX, 10, 1e-3);
  EXPECT_NEAR(pts[0].x, 0, 1e-4);  // parameter 0 lies on the long axis
  EXPECT_NEAR(pts[0].y, 10, 1e-4);
}

TEST_F(EllipseTest, NegativeSweepRunsClockwise) {
  EXPECT_EQ(g.GLEllipseArc(0, 0, 10, 1, 0, 0, -kPi / 2), kDrawn);
  const auto pts = Run();
  ASSERT_EQ(pts.size(), 73u);
  EXPECT_NEAR(pts[0].x, 10, 1e-4);
  EXPECT_NEAR(pts[0].y, 0, 1e-4);
  EXPECT_LT(pts[1].y, 0);
  EXPECT_NEAR(pts[36].x, 10 * std::cos(kPi / 4), 1e-4);
  EXPECT_NEAR(pts[36].y, -10 * std::sin(kPi / 4), 1e-4);
  EXPECT_NEAR(pts[72].x, 0, 1e-4);
  EXPECT_NEAR(pts[72].y, -10, 1e-4);
}

TEST_F(EllipseTest, OutsideAndTinyCurves) {
  EXPECT_EQ(g.GLEllipse(200, 0, 10, 1, 0), kInvisible);
  EXPECT_TRUE(canvas.calls.empty());
  EXPECT_EQ(g.GLEllipseArc(0, 0, 0.2, 1, 0, 0, kPi), kDot);
  ASSERT_EQ(canvas.calls.size(), 1u);
  EXPECT_TRUE(canvas.calls[0].IsDot());
  // A circle bigger than the view, around it: every segment misses.
  canvas.Reset();
  EXPECT_EQ(g.GLEllipse(0, 0, 200, 1, 0), kInvisible);
  EXPECT_TRUE(canvas.calls.empty());
}

// Block transforms: the shape is built (tilt included) in block-local
// coordinates, then mapped by (bx, by, b1..b4, sc).
struct BlockCase {
  const char* name;
  double r, h, a, sa, da;
  bool full;
  double bx, by, b1, b2, b3, b4, sc;
  TGraph_Point first, middle, last;  // points 0, 36 and 72 in drawing mm
};

class BlockCases : public EllipseTest, public ::testing::WithParamInterface<BlockCase> {};

TEST_P(BlockCases, PointsAreMappedAfterTheShape) {
  const BlockCase& c = GetParam();
  const TBlockTrans b{c.bx, c.by, c.b1, c.b2, c.b3, c.b4, c.sc};
  const int32_t code = c.full ? g.GLEllipseBL(0, 0, c.r, c.h, c.a, b)
                              : g.GLEllipseArcBL(0, 0, c.r, c.h, c.a, c.sa, c.da, b);
  EXPECT_EQ(code, kDrawn);
  const auto pts = Run();
  ASSERT_EQ(pts.size(), 73u);
  const TGraph_Point want[3] = {c.first, c.middle, c.last};
  const size_t at[3] = {0, 36, 72};
  for (int i = 0; i < 3; ++i) {
    EXPECT_NEAR(pts[at[i]].x, want[i].x, 1e-4) << "point " << at[i];
    EXPECT_NEAR(pts[at[i]].y, want[i].y, 1e-4) << "point " << at[i];
  }
}

const double kS = std::sqrt(0.5);

INSTANTIATE_TEST_SUITE_P(
    Cases, BlockCases,
    ::testing::Values(
        // Circle r 5 scaled by 2 and moved by (20, 0): r 10 around (20, 0).
        BlockCase{"Scaled", 5, 1, 0, 0, 0, true, 20, 0, 2, 0, 0, 2, 1, {30, 0}, {10, 0}, {30, 0}},
        // Quarter arc mirrored in x: from (-10, 0) to (0, 10), now clockwise.
        BlockCase{"Mirrored",
                  10,
                  1,
                  0,
                  0,
                  kPi / 2,
                  false,
                  0,
                  0,
                  -1,
                  0,
                  0,
                  1,
                  1,
                  {-10, 0},
                  {-10 * kS, 10 * kS},
                  {0, 10}},
        // Flat ellipse along x, block turned by 90 degrees: long axis vertical.
        BlockCase{
            "Rotated", 10, 0.5, 0, 0, kPi, false, 0, 0, 0, -1, 1, 0, 1, {0, 10}, {-5, 0}, {0, -10}},
        // Own tilt of 90 degrees, then the block turned back by 90 degrees.
        BlockCase{"TiltThenRotate",
                  10,
                  0.5,
                  kPi / 2,
                  0,
                  kPi,
                  false,
                  0,
                  0,
                  0,
                  1,
                  -1,
                  0,
                  1,
                  {10, 0},
                  {0, 5},
                  {-10, 0}},
        // sc divides everything, insert point included.
        BlockCase{"Divided",
                  10,
                  1,
                  0,
                  0,
                  kPi,
                  false,
                  40,
                  20,
                  1,
                  0,
                  0,
                  1,
                  2,
                  {25, 10},
                  {20, 15},
                  {15, 10}}),
    [](const auto& info) { return std::string(info.param.name); });

// A figure off screen is skipped before its points are computed. The skip
// must never hide a figure that shows: every ellipse it skips lies wholly
// outside the view, checked on 720 points of the true curve, through
// rotated, mirrored, sheared and scaled blocks; and a skipped figure draws
// nothing.
TEST_F(EllipseTest, SkippedFiguresLieWhollyOutsideTheView) {
  std::mt19937 rng(7);
  std::uniform_real_distribution<double> pos(-150, 150), rad(0.1, 80), flat(0.05, 3),
      ang(-kPi, kPi), lin(-2, 2);
  int skipped = 0, drawn = 0;
  for (int i = 0; i < 3000; ++i) {
    const double cx = pos(rng), cy = pos(rng), r = rad(rng), h = flat(rng), a = ang(rng);
    const bool inBlock = i % 2 == 1;
    const TBlockTrans b{pos(rng) / 3, pos(rng) / 3, lin(rng), lin(rng), lin(rng), lin(rng), 1};
    if (!EllipseMissesView(dc.View, cx, cy, r, h, inBlock ? &b : nullptr)) {
      ++drawn;
      continue;
    }
    ++skipped;
    canvas.Reset();
    const int32_t code = inBlock ? g.GLEllipseBL(cx, cy, r, h, a, b) : g.GLEllipse(cx, cy, r, h, a);
    EXPECT_EQ(code, kInvisible);
    EXPECT_TRUE(canvas.calls.empty());
    for (int k = 0; k < 720; ++k) {
      const double t = k * kPi / 360;
      const double lx = r * std::cos(t), ly = r * h * std::sin(t);
      double x = lx * std::cos(a) - ly * std::sin(a) + cx;
      double y = lx * std::sin(a) + ly * std::cos(a) + cy;
      if (inBlock) b.Apply(x, y, x, y);
      const bool inside = x >= -50 && x <= 50 && y >= -50 && y <= 50;
      ASSERT_FALSE(inside) << "case " << i << " point " << k;
    }
  }
  EXPECT_GT(skipped, 300);
  EXPECT_GT(drawn, 300);
}

}  // namespace
}  // namespace quenlo

namespace quenlo {
namespace {

double DistanceToPolyline(const CanvasPoint& p, const std::vector<CanvasPoint>& line) {
  double best = 1e300;
  for (size_t i = 1; i < line.size(); ++i) {
    const double ax = line[i - 1].x, ay = line[i - 1].y;
    const double dx = line[i].x - ax, dy = line[i].y - ay;
    const double len2 = dx * dx + dy * dy;
    const double t = len2 > 0 ? std::clamp(((p.x - ax) * dx + (p.y - ay) * dy) / len2, 0.0, 1.0) : 0;
    best = std::min(best, std::hypot(p.x - ax - t * dx, p.y - ay - t * dy));
  }
  return best;
}

// Curves drawn with as many chords as their size on screen needs: every point
// of the full 72-chord form lies within the tolerance of the fewer chords, a
// figure large on screen keeps all 72, and one within the dot rule draws the
// very dot the full form draws, through blocks as well.
TEST_F(EllipseTest, ScreenSizedChordsStayWithinTheTolerance) {
  std::mt19937 rng(11);
  std::uniform_real_distribution<double> pos(-20, 20), rad(0.05, 25), flat(0.1, 2), ang(-kPi, kPi),
      sweep(-2 * kPi, 2 * kPi), lin(0.2, 1.2);
  constexpr double kTol = 0.25;
  int fewer = 0, dots = 0;
  for (int i = 0; i < 2000; ++i) {
    const double cx = pos(rng), cy = pos(rng), r = rad(rng), h = flat(rng), a = ang(rng),
                 sa = ang(rng), da = sweep(rng), s = lin(rng);
    const bool full = i % 3 == 0, inBlock = i % 2 == 0;
    const TBlockTrans b{pos(rng) / 4, pos(rng) / 4, s * std::cos(a), -s * std::sin(a),
                        s * std::sin(a), s * std::cos(a), 1};
    const auto draw = [&](double tol) {
      dc.CurveTolerance = tol;
      canvas.Reset();
      const int32_t code =
          full ? (inBlock ? g.GLEllipseBL(cx, cy, r, h, a, b) : g.GLEllipse(cx, cy, r, h, a))
               : (inBlock ? g.GLEllipseArcBL(cx, cy, r, h, a, sa, da, b)
                          : g.GLEllipseArc(cx, cy, r, h, a, sa, da));
      return std::make_pair(code, canvas.calls);
    };
    const auto [exactCode, exact] = draw(0);
    const auto [code, fast] = draw(kTol);
    ASSERT_EQ(code, exactCode) << "figure " << i;
    ASSERT_EQ(fast.size(), exact.size());
    if (code == kDot) {
      ++dots;
      EXPECT_EQ(fast[0].points[0].x, exact[0].points[0].x);
      EXPECT_EQ(fast[0].points[0].y, exact[0].points[0].y);
      continue;
    }
    if (exact.empty() || exact[0].kind != CallKind::Polyline) continue;
    ASSERT_LE(fast[0].points.size(), exact[0].points.size());
    if (fast[0].points.size() < exact[0].points.size()) ++fewer;
    for (const CanvasPoint& p : exact[0].points) {
      EXPECT_LE(DistanceToPolyline(p, fast[0].points), kTol + 1e-6) << "figure " << i;
    }
  }
  EXPECT_GT(fewer, 100);
  EXPECT_GT(dots, 10);
  // 240 px across: at 0.1 px the full form.
  dc.CurveTolerance = 0.1;
  SetView(-50, -50, 12, 1200, 1200);
  canvas.Reset();
  EXPECT_EQ(g.GLEllipse(0, 0, 10, 1, 0), kDrawn);
  EXPECT_EQ(Run().size(), 73u);
}

}  // namespace
}  // namespace quenlo

namespace quenlo {
namespace {

// A canvas that strokes curves of its own, as the page's does.
class CurveCanvas : public RecordingCanvas {
 public:
  using RecordingCanvas::RecordingCanvas;
  std::vector<CanvasCurve> curves;
  bool DrawCurve(const CanvasCurve& curve, const CanvasStroke&) override {
    curves.push_back(curve);
    return true;
  }
};

// A curve wholly in view reaches such a canvas whole, and is the curve the
// chords follow: each chord end lies on it at its own angle, through
// rotated, mirrored and sheared blocks. A curve the view cuts, and one
// small enough for the dot rule, still comes as the chords or the dot.
TEST_F(EllipseTest, CurvesInViewGoWholeToACanvasThatDrawsThem) {
  std::mt19937 rng(5);
  std::uniform_real_distribution<double> pos(-40, 40), rad(0.2, 40), flat(0.1, 2), ang(-kPi, kPi),
      sweep(-2 * kPi, 2 * kPi), lin(-1.5, 1.5);
  dc.CurveTolerance = 0.1;
  CurveCanvas curving(100, 100);
  TGraph onCurves(curving, dc);
  int whole = 0, cut = 0, dots = 0;
  for (int i = 0; i < 3000; ++i) {
    const double cx = pos(rng), cy = pos(rng), r = rad(rng), h = flat(rng), a = ang(rng),
                 sa = ang(rng), da = sweep(rng);
    const bool full = i % 3 == 0, inBlock = i % 2 == 0;
    const TBlockTrans b{pos(rng) / 4, pos(rng) / 4, lin(rng), lin(rng), lin(rng), lin(rng), 1};
    const auto draw = [&](TGraph& on) {
      return full ? (inBlock ? on.GLEllipseBL(cx, cy, r, h, a, b) : on.GLEllipse(cx, cy, r, h, a))
                  : (inBlock ? on.GLEllipseArcBL(cx, cy, r, h, a, sa, da, b)
                             : on.GLEllipseArc(cx, cy, r, h, a, sa, da));
    };
    canvas.Reset();
    curving.Reset();
    curving.curves.clear();
    const int32_t code = draw(g);
    ASSERT_EQ(draw(onCurves), code) << "figure " << i;
    if (curving.curves.empty()) {
      ASSERT_EQ(curving.Dump(), canvas.Dump()) << "figure " << i;
      if (code == kDot) ++dots;
      if (code == kDrawn) ++cut;
      continue;
    }
    ++whole;
    ASSERT_EQ(code, kDrawn);
    ASSERT_EQ(curving.curves.size(), 1u);
    EXPECT_TRUE(curving.calls.empty());
    const auto chords = canvas.Of(CallKind::Polyline);
    ASSERT_EQ(chords.size(), 1u) << "a curve in view is one run of chords";
    const CanvasCurve& k = curving.curves[0];
    const std::vector<CanvasPoint>& p = chords[0]->points;
    for (size_t j = 0; j < p.size(); ++j) {
      const double t = k.start + static_cast<double>(k.sweep) * j / (p.size() - 1);
      const double x = k.c.x + k.u.x * std::cos(t) + k.v.x * std::sin(t);
      const double y = k.c.y + k.u.y * std::cos(t) + k.v.y * std::sin(t);
      ASSERT_NEAR(x, p[j].x, 2e-3) << "figure " << i << " point " << j;
      ASSERT_NEAR(y, p[j].y, 2e-3) << "figure " << i << " point " << j;
    }
  }
  EXPECT_GT(whole, 300);
  EXPECT_GT(cut, 300);
  EXPECT_GT(dots, 10);
}

}  // namespace
}  // namespace quenlo
