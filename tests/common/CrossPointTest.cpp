/*
 * Checks where the lines of two segments cross, and the corner where the tangents at the two ends
 * of an elliptic arc meet. GetCrossPoint returns 0 for parallel lines, including two vertical
 * ones. It returns 1 when the crossing lies on both segments, ends included, and 2 when it lies
 * beyond either one. The point is checked only for non-zero codes.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "common/CrossPoint.h"

namespace quenlo {
namespace {

struct CrossCase {
  const char* name;
  double x1, y1, x2, y2, x3, y3, x4, y4;
  int code;
  double x, y;
};

class CrossPointCases : public ::testing::TestWithParam<CrossCase> {};

TEST_P(CrossPointCases, CodeAndPoint) {
  const CrossCase& c = GetParam();
  // No expected point is (-1, -1), so a passing non-zero case shows that the point was actually
  // written.
  double x = -1, y = -1;
  EXPECT_EQ(GetCrossPoint(x, y, c.x1, c.y1, c.x2, c.y2, c.x3, c.y3, c.x4, c.y4), c.code);
  if (c.code != 0) {
    EXPECT_NEAR(x, c.x, 1e-12);
    EXPECT_NEAR(y, c.y, 1e-12);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CrossPointCases,
    ::testing::Values(CrossCase{"Crossing", 0, 0, 10, 10, 0, 10, 10, 0, 1, 5, 5},
                      CrossCase{"BeyondASegment", 0, 0, 1, 1, 0, 10, 10, 0, 2, 5, 5},
                      CrossCase{"TouchingAtAnEnd", 0, 0, 5, 5, 5, 5, 10, 0, 1, 5, 5},
                      CrossCase{"Parallel", 0, 0, 10, 10, 0, 1, 10, 11, 0, 0, 0},
                      CrossCase{"BothVertical", 3, 0, 3, 10, 5, 0, 5, 10, 0, 0, 0},
                      CrossCase{"FirstVertical", 3, -10, 3, 10, 0, 0, 10, 20, 1, 3, 6},
                      CrossCase{"SecondVertical", 0, 0, 10, 20, 3, -10, 3, 10, 1, 3, 6},
                      // The zero window is lopsided: -1e-12 is still vertical ...
                      CrossCase{"AlmostVerticalBelow", 3, 0, 3 - 1e-12, 10, 0, 5, 10, 5, 1, 3, 5},
                      // ... +1e-12 is not, and the steep slope places the point.
                      CrossCase{"AlmostVerticalAbove", 3, 0, 3 + 1e-12, 10, 0, 5, 10, 5, 1,
                                3 + 0.5e-12, 5}),
    [](const auto& info) { return std::string(info.param.name); });

// The tangents at the start (10, 0) and the end (0, 10) of this quarter circle meet at (10, 10).
TEST(GetArcTanCross, TangentCornerOfAQuarterArc) {
  double sx, sy, ex, ey, tx, ty;
  GetArcTanCross(0, 0, 10, 1, 0, std::numbers::pi / 2, 0, sx, sy, ex, ey, tx, ty);
  EXPECT_NEAR(sx, 10, 1e-9);
  EXPECT_NEAR(sy, 0, 1e-9);
  EXPECT_NEAR(ex, 0, 1e-9);
  EXPECT_NEAR(ey, 10, 1e-9);
  EXPECT_NEAR(tx, 10, 1e-9);
  EXPECT_NEAR(ty, 10, 1e-9);
}

// A half arc has parallel end tangents, so the corner falls back to the centre (7, -3). The arc's
// end is (7 - 10, -3).
TEST(GetArcTanCross, ParallelTangentsMeetAtTheCentre) {
  double sx, sy, ex, ey, tx, ty;
  GetArcTanCross(7, -3, 10, 1, 0, std::numbers::pi, 0, sx, sy, ex, ey, tx, ty);
  EXPECT_NEAR(tx, 7, 1e-9);
  EXPECT_NEAR(ty, -3, 1e-9);
  EXPECT_NEAR(ex, -3, 1e-9);
}

TEST(GetArcTanCross, TiltAndCentreApplyToAllThreePoints) {
  // Flat ellipse (10, 5), quarter arc, turned by 90 degrees, moved to (100, 50).
  double sx, sy, ex, ey, tx, ty;
  // Before the turn, the start is (10, 0), the end (0, 5) and the corner (10, 5). A quarter turn
  // maps (x, y) to (-y, x), giving (0, 10), (-5, 0) and (-5, 10). Adding the centre (100, 50)
  // gives the expected values.
  GetArcTanCross(100, 50, 10, 0.5, 0, std::numbers::pi / 2, std::numbers::pi / 2, sx, sy, ex, ey,
                 tx, ty);
  EXPECT_NEAR(sx, 100, 1e-9);
  EXPECT_NEAR(sy, 60, 1e-9);
  EXPECT_NEAR(ex, 95, 1e-9);
  EXPECT_NEAR(ey, 50, 1e-9);
  EXPECT_NEAR(tx, 95, 1e-9);
  EXPECT_NEAR(ty, 60, 1e-9);
}

}  // namespace
}  // namespace quenlo
