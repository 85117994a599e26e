#include <algorithm>
#include <cmath>
#include <numbers>

#include "common/CrossPoint.h"
#include "common/Numeric.h"
#include "render/GraUnit.h"

// Filled polygons, discs and the arc solids of the drawing format. Every
// shape is built as points in drawing mm in GLPt and filled through GLSolid;
// only the decision whether to fill looks at the clipped outline.

namespace quenlo {

namespace {

constexpr int kArcSteps = 72;
constexpr double kFullStep = std::numbers::pi / 36;  // 5 degrees

bool Selector(double zf, double v) { return std::fabs(zf - v) <= kEps; }

// Even-odd containment of (x, y) in the first n points of pts (closed).
bool PolygonContains(const std::vector<TGraph_Point>& pts, size_t n, double x, double y) {
  bool inside = false;
  for (size_t i = 0, j = n - 1; i < n; j = i++) {
    const TGraph_Point& a = pts[i];
    const TGraph_Point& b = pts[j];
    if ((a.y > y) != (b.y > y) && x < (b.x - a.x) * (y - a.y) / (b.y - a.y) + a.x) {
      inside = !inside;
    }
  }
  return inside;
}

// Appends the point at parameter t of the ellipse (see EllipsePoint),
// through the block map when given.
void PushEllipsePoint(std::vector<TGraph_Point>& pts, double cx, double cy, double r, double h,
                      double cosA, double sinA, double t, const TBlockTrans* block) {
  TGraph_Point p;
  EllipsePoint(cx, cy, r, h, cosA, sinA, t, p.x, p.y);
  if (block != nullptr) block->Apply(p.x, p.y, p.x, p.y);
  pts.push_back(p);
}

// The arc solid styles; unknown styles give kInvalid.
int32_t SolidArc(TGraph& g, int32_t sty, double cx, double cy, double r, double h, double a,
                 double sa, double da, double zf, const TBlockTrans* block) {
  const bool ring = (sty == 105 || sty == 106);
  if (sty != 101 && sty != 111 && !ring) return kInvalid;
  // A band of constant width needs an inner radius to scale by.
  if (sty == 106 && std::fabs(zf) <= kEps) return kInvalid;

  const double cosA = std::cos(a);
  const double sinA = std::sin(a);
  const bool full = !ring && Selector(zf, 100);
  const double step = full ? kFullStep : da / kArcSteps;
  double t = full ? 0 : sa;
  g.GLPt.clear();
  for (int k = 0; k <= kArcSteps; ++k) {
    PushEllipsePoint(g.GLPt, cx, cy, r, h, cosA, sinA, t, block);
    t += step;
  }

  if (ring) {
    const double q = (sty == 105) ? h : (r * h - r) / zf + 1;
    t = sa + da;
    for (int k = 0; k <= kArcSteps; ++k) {
      PushEllipsePoint(g.GLPt, cx, cy, zf, q, cosA, sinA, t, block);
      t -= step;
    }
    const TGraph_Point first = g.GLPt[0];
    g.GLPt.push_back(first);
  } else if (sty == 101 && !full && !Selector(zf, 5)) {
    TGraph_Point c{cx, cy};
    if (!Selector(zf, 0)) {
      double sx, sy, ex, ey;
      GetArcTanCross(cx, cy, r, h, sa, da, a, sx, sy, ex, ey, c.x, c.y);
    }
    if (block != nullptr) block->Apply(c.x, c.y, c.x, c.y);
    g.GLPt.push_back(c);
  }

  g.GLPtN = static_cast<int32_t>(g.GLPt.size());
  const int32_t result = (sty == 111) ? g.GLPolyline() : g.GLSolid();
  g.GLPt.clear();
  g.GLPtN = 0;
  return result;
}

}  // namespace

int32_t TGraph::GLSolid() {
  if (GLPtN <= 2 || GLPt.size() <= 2) return kInvalid;
  size_t n = std::min(static_cast<size_t>(GLPtN), GLPt.size());
  if (!SamePoint(GLPt[n - 1].x, GLPt[n - 1].y, GLPt[0].x, GLPt[0].y)) {
    const TGraph_Point first = GLPt[0];
    GLPt.resize(n);
    GLPt.push_back(first);
    ++n;
    GLPtN = static_cast<int32_t>(n);
  }

  // A damaged vertex leaves no polygon worth filling: its visible edges
  // alone would outline a different shape.
  for (size_t i = 0; i < n; ++i) {
    if (!std::isfinite(GLPt[i].x + GLPt[i].y)) return kInvisible;
  }

  if (AllBeyondOneViewEdge(Dc.View, GLPt.data(), n)) return kInvisible;

  bool anyVisible = false;
  double total = 0;
  double lastX = 0, lastY = 0;
  for (size_t i = 1; i < n; ++i) {
    double x1 = GLPt[i - 1].x, y1 = GLPt[i - 1].y, x2 = GLPt[i].x, y2 = GLPt[i].y;
    if (ClipToView(x1, y1, x2, y2) == 2) continue;
    anyVisible = true;
    double px1, py1;
    GLTransPt(x1, y1, px1, py1);
    GLTransPt(x2, y2, lastX, lastY);
    total += GetLength(px1, py1, lastX, lastY);
  }

  GPt.clear();
  GPtN = 0;
  if (!anyVisible) {
    // No edge crosses the view, so the view lies wholly inside or wholly
    // outside. Inside (zoomed into a large solid) fills the whole view;
    // leaving it empty would make the solid vanish on zooming in.
    if (!PolygonContains(GLPt, n, (Dc.View.WinXmin + Dc.View.WinXmax) / 2,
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
    for (size_t i = 0; i < n; ++i) {
      double px, py;
      GLTransPt(GLPt[i].x, GLPt[i].y, px, py);
      PushGPt(px, py);
      // The fill takes the vertices unclipped; one beyond what a canvas
      // point holds would reach the canvas as infinity.
      if (!std::isfinite(GPt.back().x) || !std::isfinite(GPt.back().y)) {
        GPt.clear();
        GPtN = 0;
        return kInvisible;
      }
    }
  }
  GSolid();
  GPt.clear();
  GPtN = 0;
  return kDrawn;
}

int32_t TGraph::GLSolidCircle(double cx, double cy, double r) {
  if (r * Dc.View.WinScale <= kDotPixels) {
    double px, py;
    GLTransPt(cx, cy, px, py);
    GTen(px, py);
    return kDot;
  }
  GLPt.clear();
  double t = 0;
  for (int k = 0; k <= kArcSteps; ++k) {
    GLPt.push_back({cx + r * std::cos(t), cy + r * std::sin(t)});
    t += kFullStep;
  }
  GLPtN = static_cast<int32_t>(GLPt.size());
  const int32_t result = GLSolid();
  GLPt.clear();
  GLPtN = 0;
  return result;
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
