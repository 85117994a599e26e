#include <algorithm>
#include <cmath>
#include <numbers>

#include "common/CrossPoint.h"
#include "common/Numeric.h"
#include "render/GraUnit.h"

// Filled polygons, discs and the arc solids of the drawing format. Every
// shape is built as points in drawing mm and filled through GLSolid;
// only the decision whether to fill looks at the clipped outline.

namespace quenlo {

namespace {

constexpr int kArcSteps = 72;
constexpr double kFullStep = std::numbers::pi / 36;  // 5 degrees

// Arc solid styles (the solid's pen style).
enum : int32_t {
  kArcSolidFill = 101,     // a sector, segment or whole ellipse, by zf
  kArcSolidRing = 105,     // between the arc and one of radius zf, same flattening
  kArcSolidBand = 106,     // between the arc and one of radius zf, constant width
  kArcSolidOutline = 111,  // the arc's outline alone
};
// zf selectors of kArcSolidFill: the whole ellipse, the segment cut by the
// chord, the sector to the centre; any other zf closes at the tangents' cross.
constexpr double kFillWhole = 100;
constexpr double kFillSegment = 5;
constexpr double kFillSector = 0;

bool Selector(double zf, double v) { return std::fabs(zf - v) <= kEps; }

// Even-odd containment of (x, y) in the polygon through pts.
bool PolygonContains(std::span<const TGraph_Point> pts, double x, double y) {
  bool inside = false;
  for (size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
    const TGraph_Point& a = pts[i];
    const TGraph_Point& b = pts[j];
    if ((a.y > y) != (b.y > y) && x < (b.x - a.x) * (y - a.y) / (b.y - a.y) + a.x) {
      inside = !inside;
    }
  }
  return inside;
}

// An arc solid: its outer arc, the inner arc of a ring back and its close.
using TSolidArcRun = TPointRun<2 * (kArcSteps + 1) + 1>;

// Appends the point at parameter t of the ellipse (see EllipsePoint),
// through the block map when given.
void PushEllipsePoint(TSolidArcRun& pts, double cx, double cy, double r, double h, double cosA,
                      double sinA, double t, const TBlockTrans* block) {
  TGraph_Point p;
  EllipsePoint(cx, cy, r, h, cosA, sinA, t, p.x, p.y);
  if (block != nullptr) block->Apply(p.x, p.y, p.x, p.y);
  pts.Push(p);
}

// The arc solid styles; unknown styles give kInvalid.
int32_t SolidArc(TGraph& g, int32_t sty, double cx, double cy, double r, double h, double a,
                 double sa, double da, double zf, const TBlockTrans* block) {
  const bool ring = (sty == kArcSolidRing || sty == kArcSolidBand);
  if (sty != kArcSolidFill && sty != kArcSolidOutline && !ring) return kInvalid;
  // A band of constant width needs an inner radius to scale by.
  if (sty == kArcSolidBand && std::fabs(zf) <= kEps) return kInvalid;

  const double cosA = std::cos(a);
  const double sinA = std::sin(a);
  const bool full = !ring && Selector(zf, kFillWhole);
  const double step = full ? kFullStep : da / kArcSteps;
  double t = full ? 0 : sa;
  TSolidArcRun pts;
  for (int k = 0; k <= kArcSteps; ++k) {
    PushEllipsePoint(pts, cx, cy, r, h, cosA, sinA, t, block);
    t += step;
  }

  if (ring) {
    const double q = (sty == kArcSolidRing) ? h : (r * h - r) / zf + 1;
    t = sa + da;
    for (int k = 0; k <= kArcSteps; ++k) {
      PushEllipsePoint(pts, cx, cy, zf, q, cosA, sinA, t, block);
      t -= step;
    }
    pts.Push(pts.Front());
  } else if (sty == kArcSolidFill && !full && !Selector(zf, kFillSegment)) {
    TGraph_Point c{cx, cy};
    if (!Selector(zf, kFillSector)) {
      double sx, sy, ex, ey;
      GetArcTanCross(cx, cy, r, h, sa, da, a, sx, sy, ex, ey, c.x, c.y);
    }
    if (block != nullptr) block->Apply(c.x, c.y, c.x, c.y);
    pts.Push(c);
  }
  return (sty == kArcSolidOutline) ? g.GLPolyline(pts.Points()) : g.GLSolid(pts.Points());
}

}  // namespace

int32_t TGraph::GLSolid(std::span<const TGraph_Point> pts) {
  if (pts.size() <= 2) return kInvalid;
  // The outline runs back to the first point unless it already ends there.
  const size_t n = pts.size();
  const bool closed = SamePoint(pts[n - 1].x, pts[n - 1].y, pts[0].x, pts[0].y);
  const size_t m = closed ? n : n + 1;
  const auto at = [&](size_t i) -> const TGraph_Point& { return i < n ? pts[i] : pts[0]; };

  // A damaged vertex leaves no polygon worth filling: its visible edges
  // alone would outline a different shape.
  for (const TGraph_Point& p : pts) {
    if (!std::isfinite(p.x + p.y)) return kInvisible;
  }

  if (AllBeyondOneViewEdge(Dc.View, pts.data(), n)) return kInvisible;

  bool anyVisible = false;
  double total = 0;
  double lastX = 0, lastY = 0;
  for (size_t i = 1; i < m; ++i) {
    double x1 = at(i - 1).x, y1 = at(i - 1).y, x2 = at(i).x, y2 = at(i).y;
    if (ClipToView(x1, y1, x2, y2) == 2) continue;
    anyVisible = true;
    double px1, py1;
    GLTransPt(x1, y1, px1, py1);
    GLTransPt(x2, y2, lastX, lastY);
    total += GetLength(px1, py1, lastX, lastY);
  }

  GPt.clear();
  if (!anyVisible) {
    // No edge crosses the view, so the view lies wholly inside or wholly
    // outside. Inside (zoomed into a large solid) fills the whole view;
    // leaving it empty would make the solid vanish on zooming in.
    if (!PolygonContains(pts, (Dc.View.WinXmin + Dc.View.WinXmax) / 2,
                         (Dc.View.WinYmin + Dc.View.WinYmax) / 2)) {
      return kInvisible;
    }
    PushGPt(0, 0);
    PushGPt(Dc.View.ScrW, 0);
    PushGPt(Dc.View.ScrW, Dc.View.ScrH);
    PushGPt(0, Dc.View.ScrH);
  } else if (total <= kDotPixels) {
    GTen(lastX, lastY);
    return kDot;
  } else {
    for (size_t i = 0; i < m; ++i) {
      double px, py;
      GLTransPt(at(i).x, at(i).y, px, py);
      PushGPt(px, py);
      // The fill takes the vertices unclipped; one beyond what a canvas
      // point holds would reach the canvas as infinity.
      if (!std::isfinite(GPt.back().x) || !std::isfinite(GPt.back().y)) {
        GPt.clear();
        return kInvisible;
      }
    }
  }
  GSolid(GPt);
  GPt.clear();
  return kDrawn;
}

int32_t TGraph::GLSolidCircle(double cx, double cy, double r) {
  if (r * Dc.View.WinScale <= kDotPixels) {
    double px, py;
    GLTransPt(cx, cy, px, py);
    GTen(px, py);
    return kDot;
  }
  TPointRun<kArcSteps + 1> pts;
  double t = 0;
  for (int k = 0; k <= kArcSteps; ++k) {
    pts.Push({cx + r * std::cos(t), cy + r * std::sin(t)});
    t += kFullStep;
  }
  return GLSolid(pts.Points());
}

int32_t TGraph::GLSolidArc(int32_t sty, double cx, double cy, double r, double h, double a,
                           double sa, double da, double zf) {
  return SolidArc(*this, sty, cx, cy, r, h, a, sa, da, zf, nullptr);
}

int32_t TGraph::GLSolidArcBL(int32_t sty, double cx, double cy, double r, double h, double a,
                             double sa, double da, double zf, const TBlockTrans& b) {
  return SolidArc(*this, sty, cx, cy, r, h, a, sa, da, zf, &b);
}

}  // namespace quenlo
