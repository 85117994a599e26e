#pragma once

// Point maps and the view rejection shared by the curve, fill, dash and
// image operations of TGraph.

#include <cmath>
#include <cstddef>

#include "common/ClipUnit.h"
#include "common/Types.h"
#include "common/UnitVal.h"

namespace quenlo {

// Block-local (u, v) to drawing coordinates: insert point (bx, by), matrix
// (b1 b2; b3 b4), divided by sc.
inline void BlockPoint(double u, double v, double bx, double by, double b1, double b2, double b3,
                       double b4, double sc, double& x, double& y) {
  x = (bx + b1 * u + b2 * v) / sc;
  y = (by + b3 * u + b4 * v) / sc;
}

// The seven block values in one place, for code that passes them along.
struct BlockMap {
  double bx = 0, by = 0, b1 = 1, b2 = 0, b3 = 0, b4 = 1, sc = 1;
  void Apply(double u, double v, double& x, double& y) const {
    BlockPoint(u, v, bx, by, b1, b2, b3, b4, sc, x, y);
  }
};

// Point at parameter t of the ellipse with centre (cx, cy), radius r along
// its own x axis, flattening h, tilted by a (cosA, sinA precomputed).
inline void EllipsePoint(double cx, double cy, double r, double h, double cosA, double sinA,
                         double t, double& x, double& y) {
  const double lx = r * std::cos(t);
  const double ly = r * h * std::sin(t);
  x = lx * cosA - ly * sinA + cx;
  y = lx * sinA + ly * cosA + cy;
}

// True when all n points (n > 0) lie beyond one and the same edge of the
// view window, so no figure spanned by them can show.
inline bool AllBeyondOneViewEdge(const TGraph_Point* pts, size_t n) {
  int common = ~0;
  for (size_t i = 0; i < n && common != 0; ++i) {
    common &= ClipOutCode(pts[i].x, pts[i].y, WinXmin, WinYmin, WinXmax, WinYmax);
  }
  return common != 0;
}

}  // namespace quenlo
