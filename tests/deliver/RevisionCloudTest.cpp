// The cloud around a change: a closed chain of outward arcs that never
// crosses what it marks, whatever the box's shape or size.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "deliver/RevisionCloud.h"

namespace quenlo {
namespace {

struct Point {
  double x, y;
};

// The point on the arc's circle at the given angle.
Point At(const CloudArc& a, double angle) {
  return {a.cx + a.r * std::cos(angle), a.cy + a.r * std::sin(angle)};
}

bool Inside(const TDrawBox& b, Point p) {
  return p.x >= b.DrawXmin && p.x <= b.DrawXmax && p.y >= b.DrawYmin && p.y <= b.DrawYmax;
}

struct CloudCase {
  const char* name;
  TDrawBox box;
  double chord;
};

class CloudShapes : public ::testing::TestWithParam<CloudCase> {};

TEST_P(CloudShapes, ClosedChainOutsideTheBox) {
  const CloudCase& c = GetParam();
  const std::vector<CloudArc> arcs = RevisionCloud(c.box, c.chord);
  // The chain has at least four arcs and at most kMaxCloudArcs plus four.
  ASSERT_GE(arcs.size(), 4u);
  EXPECT_LE(arcs.size(), static_cast<size_t>(kMaxCloudArcs) + 4);
  // Tolerances follow the box width or the chord, whichever is larger. For the huge box, 2e7 ×
  // 1e-9 allows 0.02.
  const double scale = std::max(c.box.DrawXmax - c.box.DrawXmin, c.chord);
  for (size_t i = 0; i < arcs.size(); ++i) {
    const CloudArc& a = arcs[i];
    // The modulo wraps the last arc to the first, so the chain must close.
    const CloudArc& next = arcs[(i + 1) % arcs.size()];
    EXPECT_GT(a.sweep, 0);
    const Point end = At(a, a.start + a.sweep), begin = At(next, next.start);
    EXPECT_NEAR(end.x, begin.x, 1e-9 * scale) << "arc " << i;
    EXPECT_NEAR(end.y, begin.y, 1e-9 * scale) << "arc " << i;
    // Bulging outward: the arc's middle lies farther out than its chord's.
    const Point mid = At(a, a.start + a.sweep / 2), start = At(a, a.start);
    // Outward is judged from the box's centre.
    const double cx = (c.box.DrawXmin + c.box.DrawXmax) / 2,
                 cy = (c.box.DrawYmin + c.box.DrawYmax) / 2;
    EXPECT_GT(std::hypot(mid.x - cx, mid.y - cy),
              std::hypot((start.x + end.x) / 2 - cx, (start.y + end.y) / 2 - cy))
        << "arc " << i;
    // Nine points along each arc, ends included, must all lie outside the box. A point on an edge
    // counts as inside.
    for (int k = 0; k <= 8; ++k) {
      EXPECT_FALSE(Inside(c.box, At(a, a.start + a.sweep * k / 8))) << "arc " << i;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Boxes, CloudShapes,
    ::testing::Values(CloudCase{"wide", TDrawBox::Of(0, 0, 100, 30), 8},
                      CloudCase{"onePoint", TDrawBox::Of(5, 5, 5, 5), 8},
                      CloudCase{"flatLine", TDrawBox::Of(-50, 2, 50, 2), 8},
                      CloudCase{"smallerThanAnArc", TDrawBox::Of(0, 0, 1, 1), 8},
                      // A sheet-sized change at a fine arc gets longer arcs, not millions.
                      CloudCase{"hugeBox", TDrawBox::Of(-1e7, -1e7, 1e7, 1e7), 0.5}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RevisionCloud, ArcsAreAboutTheChordLong) {
  const std::vector<CloudArc> arcs = RevisionCloud(TDrawBox::Of(0, 0, 96, 40), 8);
  for (const CloudArc& a : arcs) {
    const Point p = At(a, a.start), q = At(a, a.start + a.sweep);
    // Arcs are at most 1.5 off the 8 asked for, so the sides' lengths need not divide evenly by
    // the chord.
    EXPECT_NEAR(std::hypot(q.x - p.x, q.y - p.y), 8, 1.5);
  }
}

TEST(RevisionCloud, NothingToDrawAroundGivesNoArcs) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  // A default box, an infinite edge, and a zero or NaN chord all yield nothing. A box from -1e308
  // to 1e308 spans 2e308, which overflows a double to infinity.
  EXPECT_TRUE(RevisionCloud(TDrawBox{}, 8).empty());
  EXPECT_TRUE(RevisionCloud(TDrawBox::Of(0, 0, inf, 1), 8).empty());
  EXPECT_TRUE(RevisionCloud(TDrawBox::Of(0, 0, 1, 1), 0).empty());
  EXPECT_TRUE(RevisionCloud(TDrawBox::Of(0, 0, 1, 1), nan).empty());
  EXPECT_TRUE(RevisionCloud(TDrawBox::Of(-1e308, -1e308, 1e308, 1e308), 8).empty());
}

}  // namespace
}  // namespace quenlo
