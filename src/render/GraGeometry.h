#pragma once

// Point maps and the view rejection shared by the curve, fill, dash and
// image operations of TGraph.

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <span>

#include "common/ClipUnit.h"
#include "common/Numeric.h"
#include "common/Types.h"
#include "render/BlockTrans.h"
#include "render/ViewState.h"

namespace quenlo {

// Up to N points in drawing mm built on the stack: every curve and marker
// the engine tessellates has a known most number of points, so drawing one
// never allocates. Points past N are not kept.
template <size_t N>
class TPointRun {
 public:
  void Clear() { n_ = 0; }
  void Push(const TGraph_Point& p) {
    if (n_ < N) pts_[n_++] = p;
  }
  size_t Size() const { return n_; }
  const TGraph_Point& Front() const { return pts_[0]; }
  std::span<const TGraph_Point> Points() const { return {pts_.data(), n_}; }

 private:
  std::array<TGraph_Point, N> pts_;
  size_t n_ = 0;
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

// Length of the open path through n points (drawing or pixel points alike).
template <typename Point>
double PathLength(const Point* pts, size_t n) {
  double length = 0;
  for (size_t i = 1; i < n; ++i) {
    length += GetLength(pts[i - 1].x, pts[i - 1].y, pts[i].x, pts[i].y);
  }
  return length;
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
inline double EllipseReach(double r, double h) {
  return std::fabs(r) * std::max(1.0, std::fabs(h));
}

// An ellipse about (cx, cy) with radius r and flattening h, through block
// when given, as it lies on the drawing: its mapped centre and the radius of
// a circle about that centre it cannot leave.
struct TEllipseExtent {
  double cx = 0, cy = 0, reach = 0;
  bool Finite() const { return std::isfinite(cx) && std::isfinite(cy) && std::isfinite(reach); }
};
inline TEllipseExtent EllipseExtent(double cx, double cy, double r, double h,
                                    const TBlockTrans* block) {
  TEllipseExtent e{cx, cy, EllipseReach(r, h)};
  if (block != nullptr) {
    block->Apply(cx, cy, e.cx, e.cy);
    // The Frobenius norm bounds how far the block's linear part stretches.
    e.reach *= std::sqrt(block->b1 * block->b1 + block->b2 * block->b2 + block->b3 * block->b3 +
                         block->b4 * block->b4) /
               std::fabs(block->sc);
  }
  return e;
}

// True when the extent's circle lies wholly outside view v: the figure
// cannot show, and skips its tessellation. A non-finite extent is left to
// the full path.
inline bool EllipseMissesView(const TViewState& v, const TEllipseExtent& e) {
  if (!e.Finite()) return false;
  return e.cx + e.reach < v.WinXmin || e.cx - e.reach > v.WinXmax || e.cy + e.reach < v.WinYmin ||
         e.cy - e.reach > v.WinYmax;
}
inline bool EllipseMissesView(const TViewState& v, double cx, double cy, double r, double h,
                              const TBlockTrans* block) {
  return EllipseMissesView(v, EllipseExtent(cx, cy, r, h, block));
}

// True when the extent's circle lies wholly inside view v: no chord of the
// figure is clipped.
inline bool EllipseInsideView(const TViewState& v, const TEllipseExtent& e) {
  return e.Finite() && e.cx - e.reach > v.WinXmin && e.cx + e.reach < v.WinXmax &&
         e.cy - e.reach > v.WinYmin && e.cy + e.reach < v.WinYmax;
}

}  // namespace quenlo
