/*
 * Checks the out-code, point test and segment clipping against a fixed window, and pins how points
 * on an edge, or within 1e-14 inside it, count as outside. Each out-code sets one bit per side the
 * point lies on or past: left 1, right 2, bottom 4, top 8. A corner therefore ORs two bits, so (0,
 * 0) gives 1 | 4 = 5. ClipLine returns 0 for a segment wholly inside, 1 when it is kept and 2 when
 * it is dropped. It moves any ends it clips in place.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <string>

#include "common/ClipUnit.h"

namespace quenlo {
namespace {

// The window used throughout: (0, 0)-(10, 10).
constexpr double kMin = 0;
constexpr double kMax = 10;

TEST(ClipOutCode, EdgesAndCornersCountAsOutside) {
  const struct {
    double x, y;
    int code;
  } cases[] = {
      {5, 5, 0},          {0, 5, 1},   {10, 5, 2},  {5, 0, 4},     {5, 10, 8},  // on an edge
      {0, 0, 5},          {10, 0, 6},  {0, 10, 9},  {10, 10, 10},               // on a corner
      {-1, 5, 1},         {11, 5, 2},  {5, -1, 4},  {5, 11, 8},    {-1, -1, 5},
      {11, 11, 10},       {-1, 11, 9}, {11, -1, 6}, {5e-15, 5, 1},  // within 1e-14 inside the left
                                                                    // edge
      {10 - 5e-15, 5, 2},  // within 1e-14 inside the right edge
      {2e-14, 5, 0},       // just past the tolerance: inside
      {5, 10 - 2e-14, 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ClipOutCode(c.x, c.y, kMin, kMin, kMax, kMax), c.code) << c.x << ", " << c.y;
    // ClipPointTest has no per-side bits: it returns 0 exactly when the out-code is 0, and 2
    // otherwise.
    EXPECT_EQ(ClipPointTest(c.x, c.y, kMin, kMin, kMax, kMax), c.code == 0 ? 0 : 2)
        << c.x << ", " << c.y;
  }
}

struct Segment {
  double x1, y1, x2, y2;
};

struct ClipCase {
  const char* what;
  Segment in;
  int result;
  Segment out;
};

class ClipLineCases : public testing::TestWithParam<ClipCase> {};

// The moved ends are compared as doubles, so each expected end must be the point the clip
// arithmetic lands on. For example, (-5, 2)-(5, 12) lies on y = x + 7, which meets x = 0 at y 7
// and y = 10 at x 3.
TEST_P(ClipLineCases, ResultAndMovedEnds) {
  const ClipCase& c = GetParam();
  Segment s = c.in;
  EXPECT_EQ(ClipLine(s.x1, s.y1, s.x2, s.y2, kMin, kMin, kMax, kMax), c.result);
  EXPECT_DOUBLE_EQ(s.x1, c.out.x1);
  EXPECT_DOUBLE_EQ(s.y1, c.out.y1);
  EXPECT_DOUBLE_EQ(s.x2, c.out.x2);
  EXPECT_DOUBLE_EQ(s.y2, c.out.y2);

  // The copying form agrees and leaves the caller's values alone.
  Segment t = c.in;
  EXPECT_EQ(ClipLineTest(t.x1, t.y1, t.x2, t.y2, kMin, kMin, kMax, kMax), c.result);
  EXPECT_EQ(t.x1, c.in.x1);
  EXPECT_EQ(t.y2, c.in.y2);
}

// "end on an edge" returns 1 although nothing moves, because an end on an edge already has an
// out-code. "along the left edge" returns 2 because both ends share the left bit. A dropped
// segment keeps any partial moves made before the drop, so (-2, 1)-(1, -2) ends as (-1, 0) at both
// ends.
INSTANTIATE_TEST_SUITE_P(
    ClipLine, ClipLineCases,
    testing::Values(ClipCase{"inside", {1, 2, 9, 8}, 0, {1, 2, 9, 8}},
                    ClipCase{"from the left", {-10, 5, 5, 5}, 1, {0, 5, 5, 5}},
                    ClipCase{"to the right", {5, 5, 15, 5}, 1, {5, 5, 10, 5}},
                    ClipCase{"vertical from below", {5, -5, 5, 5}, 1, {5, 0, 5, 5}},
                    ClipCase{"vertical to above", {5, 5, 5, 15}, 1, {5, 5, 5, 10}},
                    ClipCase{"across both ends", {-5, 2, 5, 12}, 1, {0, 7, 3, 10}},
                    ClipCase{"diagonal through corners", {-5, -5, 15, 15}, 1, {0, 0, 10, 10}},
                    ClipCase{"left then bottom", {-4, -3, 6, 2}, 1, {2, 0, 6, 2}},
                    ClipCase{"end on an edge", {0, 5, 5, 5}, 1, {0, 5, 5, 5}},
                    ClipCase{"misses the lower-left corner", {-2, 1, 1, -2}, 2, {-1, 0, -1, 0}},
                    ClipCase{"misses the upper-left corner", {-5, 8, 5, 18}, 2, {-3, 10, -3, 10}},
                    ClipCase{"both below", {1, -1, 9, -5}, 2, {1, -1, 9, -5}},
                    ClipCase{"both left, vertical", {-1, -3, -1, 13}, 2, {-1, -3, -1, 13}},
                    ClipCase{"along the left edge", {0, 0, 0, 10}, 2, {0, 0, 0, 10}},
                    ClipCase{"a point outside", {20, 20, 20, 20}, 2, {20, 20, 20, 20}}),
    [](const testing::TestParamInfo<ClipCase>& info) {
      // A test name may hold only letters, digits and underscores, so only the alphanumeric
      // characters of the description are kept; spaces and hyphens are dropped.
      std::string name;
      for (const char* p = info.param.what; *p; ++p) {
        if (std::isalnum(static_cast<unsigned char>(*p))) name += *p;
      }
      return name;
    });

// The bounds go in as x min, y min, x max, y max. A horizontal line at y 50, which lies inside
// 40..90, is cut to the x range 20..120 and keeps its y.
TEST(ClipLine, WindowAwayFromTheOrigin) {
  double x1 = -100, y1 = 50, x2 = 300, y2 = 50;
  EXPECT_EQ(ClipLine(x1, y1, x2, y2, 20, 40, 120, 90), 1);
  EXPECT_EQ(x1, 20);
  EXPECT_EQ(x2, 120);
  EXPECT_EQ(y1, 50);
  EXPECT_EQ(y2, 50);
}

}  // namespace
}  // namespace quenlo
