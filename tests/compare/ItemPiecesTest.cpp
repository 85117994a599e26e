// How far a point lies from what an item draws, measured on its pieces: the
// arc's own sweep (either way round), not its box or its whole circle.

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <numbers>
#include <vector>

#include "compare/ItemPieces.h"
#include "support/Records.h"

namespace quenlo {
namespace {

using namespace test;
constexpr double kPi = std::numbers::pi;

// Flattens the item into pieces, then takes the least PieceDistance to the degenerate piece {p,
// p}, which is the point itself. The start at infinity means an item that yields no pieces lies
// infinitely far from every point.
double DistanceTo(const TItemForm& f, const TDrawBox& box, TGraph_Point p) {
  std::vector<TPiece> pieces;
  AppendPieces(f, box, pieces);
  double d = std::numeric_limits<double>::infinity();
  for (const TPiece& q : pieces) d = std::min(d, PieceDistance(q, {p, p}));
  return d;
}

TItemForm ArcForm(const TEntJwwEnko& e) {
  TItemForm f;
  EntityForm(e, TBlockTrans{}, f);
  return f;
}

struct ArcCase {
  const char* name;
  TEntJwwEnko arc;
  TGraph_Point point;
  double distance;  // within the chords' sag, 1% of the radius
};

// Worked case, reading the arcs by their case names: (-70.71, 70.71) sits at 3π/4, inside the
// quarter the three-quarter arc leaves out. Its nearest drawn points are therefore the ends (0,
// 100) and (-100, 0), at hypot(70.71, 29.29) ≈ 76.54. The whole circle would give 0.
TEST(ItemPieces, ArcIsMeasuredAlongItsSweep) {
  const ArcCase cases[] = {
      {"on the quarter's middle", MakeArc(0, 0, 100, 0, kPi / 2), {70.71, 70.71}, 0},
      {"across from the quarter", MakeArc(0, 0, 100, 0, kPi / 2), {-100, 0}, 141.42},
      {"centre of the quarter", MakeArc(0, 0, 100, 0, kPi / 2), {0, 0}, 100},
      {"swept backwards", MakeArc(0, 0, 100, kPi / 2, -kPi / 2), {-100, 0}, 141.42},
      {"three quarters, past zero", MakeArc(0, 0, 100, kPi, 1.5 * kPi), {0, -100}, 0},
      {"the quarter it leaves out", MakeArc(0, 0, 100, kPi, 1.5 * kPi), {-70.71, 70.71}, 76.54},
      {"full circle", MakeArc(0, 0, 100, 0, 2 * kPi, true), {0, 0}, 100},
  };
  for (const ArcCase& c : cases) {
    // The 1.0 tolerance covers the gap between the true arc and its chord pieces.
    EXPECT_NEAR(DistanceTo(ArcForm(c.arc), {}, c.point), c.distance, 1.0) << c.name;
  }
}

TEST(ItemPieces, CrossingPiecesTouchAndParallelOnesKeepTheirGap) {
  // a and b cross at (5, 5), so they touch. c and d are parallel at y = 3 and y = 5, 2 apart. The
  // piece from (20, 0) to (30, 0) is nearest c where its end (20, 0) meets c's end (10, 3), at
  // hypot(10, 3).
  const TPiece a{{0, 0}, {10, 10}}, b{{0, 10}, {10, 0}}, c{{0, 3}, {10, 3}}, d{{0, 5}, {10, 5}};
  EXPECT_EQ(PieceDistance(a, b), 0);
  EXPECT_DOUBLE_EQ(PieceDistance(c, d), 2);
  EXPECT_DOUBLE_EQ(PieceDistance({{20, 0}, {30, 0}}, c), std::hypot(10, 3));
}

TEST(ItemPieces, TextIsItsBoxOutline) {
  TItemForm f;
  f.kind = TItemKind::Text;
  const TDrawBox box = TDrawBox::Of(0, 0, 40, 4);
  // The box spans x 0..40 and y 0..4. (20, 10) lies 6 above the top edge, and (50, 2) lies 10
  // right of the right edge.
  EXPECT_DOUBLE_EQ(DistanceTo(f, box, {20, 10}), 6);
  EXPECT_DOUBLE_EQ(DistanceTo(f, box, {50, 2}), 10);
}

}  // namespace
}  // namespace quenlo
