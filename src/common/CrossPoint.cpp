/*
 * Intersects two lines given by point pairs, with fixed 1e-12 tolerances, and uses that to find
 * where the end tangents of a tilted elliptic arc meet. GetCrossPoint handles each vertical case
 * on its own and compares slopes otherwise. GetArcTanCross builds both ends and their tangents in
 * an unrotated frame centred on the origin, intersects the tangents, then turns all three points
 * and moves them into drawing coordinates.
 */
#include "common/CrossPoint.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "common/Numeric.h"

namespace quenlo {

namespace {

// Differences this close to zero make lines vertical or parallel. The window
// is lopsided (-1.5e-12 .. 0.5e-12) because the test rounds half up and then
// truncates toward zero; kept so intersections agree with drawings.
bool CountsAsZero(double d) { return std::trunc(d / 1e-12 + 0.5) == 0; }

bool Within(double v, double a, double b) {
  return v >= std::min(a, b) - 1e-12 && v <= std::max(a, b) + 1e-12;
}

}  // namespace

int GetCrossPoint(double& x, double& y, double x1, double y1, double x2, double y2, double x3,
                  double y3, double x4, double y4) {
  const bool verticalA = CountsAsZero(x2 - x1);
  const bool verticalB = CountsAsZero(x4 - x3);
  x = 0;
  y = 0;
  if (verticalA && verticalB) return 0;
  if (verticalA) {
    x = x1;
    y = y3 + (y4 - y3) / (x4 - x3) * (x1 - x3);
  } else {
    const double tA = (y2 - y1) / (x2 - x1);
    if (verticalB) {
      x = x3;
    } else {
      const double tB = (y4 - y3) / (x4 - x3);
      if (CountsAsZero(tA - tB)) return 0;
      // From y1 + tA(x - x1) = y3 + tB(x - x3). For example, (0,0)-(2,2) against (0,2)-(2,0) gives
      // tA 1, tB -1, x = 2/2 = 1 and y 1, which lies on both segments, so the result is 1.
      x = (tA * x1 - tB * x3 + y3 - y1) / (tA - tB);
    }
    y = y1 + tA * (x - x1);
  }
  const bool onBoth =
      Within(x, x1, x2) && Within(y, y1, y2) && Within(x, x3, x4) && Within(y, y3, y4);
  return onBoth ? 1 : 2;
}

void GetArcTanCross(double cx, double cy, double r, double h, double sa, double da, double a,
                    double& sx, double& sy, double& ex, double& ey, double& tx, double& ty) {
  constexpr double kQuarter = std::numbers::pi / 2;
  const double m = sa + da;
  const double lsx = r * std::cos(sa);
  const double lsy = r * h * std::sin(sa);
  const double lex = r * std::cos(m);
  const double ley = r * h * std::sin(m);
  double lx = 0;
  double ly = 0;
  // The second point of each tangent adds the arc's derivative direction at that angle. A result
  // of 2 is still used, because only the lines matter here.
  if (GetCrossPoint(lx, ly, lsx, lsy, lsx + r * std::cos(sa + kQuarter),
                    lsy + r * h * std::sin(sa + kQuarter), lex, ley,
                    lex + r * std::cos(m - kQuarter), ley + r * h * std::sin(m - kQuarter)) == 0) {
    lx = 0;
    ly = 0;
  }
  sx = RotX(lsx, lsy, 0, 0, a) + cx;
  sy = RotY(lsx, lsy, 0, 0, a) + cy;
  ex = RotX(lex, ley, 0, 0, a) + cx;
  ey = RotY(lex, ley, 0, 0, a) + cy;
  tx = RotX(lx, ly, 0, 0, a) + cx;
  ty = RotY(lx, ly, 0, 0, a) + cy;
}

}  // namespace quenlo
