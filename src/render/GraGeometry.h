#pragma once

// Point maps and the view rejection shared by the curve, fill, dash and
// image operations of TGraph.

#include <cmath>
#include <cstddef>

#include "common/ClipUnit.h"
#include "common/Types.h"
#include "render/BlockTrans.h"
#include "render/ViewState.h"

namespace quenlo {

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
inline bool AllBeyondOneViewEdge(const TViewState& v, const TGraph_Point* pts, size_t n) {
  int common = ~0;
  for (size_t i = 0; i < n && common != 0; ++i) {
    common &= ClipOutCode(pts[i].x, pts[i].y, v.WinXmin, v.WinYmin, v.WinXmax, v.WinYmax);
  }
  return common != 0;
}

}  // namespace quenlo
