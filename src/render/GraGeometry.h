#pragma once

// Point maps and the view rejection shared by the curve, fill, dash and
// image operations of TGraph.

#include <algorithm>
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

// How far from its centre an ellipse of radius r and flattening h can reach
// whatever its tilt: the radius of the circle it lies in.
inline double EllipseReach(double r, double h) { return std::fabs(r) * std::max(1.0, std::fabs(h)); }

// True when an ellipse about (cx, cy) with radius r and flattening h
// (through block when given) cannot reach view v: the box of its
// circumscribed circle misses the view window. Lets a figure off screen skip
// its tessellation; a non-finite input is left to the full path.
inline bool EllipseMissesView(const TViewState& v, double cx, double cy, double r, double h,
                              const TBlockTrans* block) {
  double mx = cx, my = cy;
  double reach = EllipseReach(r, h);
  if (block != nullptr) {
    block->Apply(cx, cy, mx, my);
    // The Frobenius norm bounds how far the block's linear part stretches.
    reach *= std::sqrt(block->b1 * block->b1 + block->b2 * block->b2 + block->b3 * block->b3 +
                       block->b4 * block->b4) /
             std::fabs(block->sc);
  }
  if (!std::isfinite(mx) || !std::isfinite(my) || !std::isfinite(reach)) return false;
  return mx + reach < v.WinXmin || mx - reach > v.WinXmax || my + reach < v.WinYmin ||
         my - reach > v.WinYmax;
}

}  // namespace quenlo
