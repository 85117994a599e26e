#include <cmath>
#include <numbers>

#include "render/GraUnit.h"

// Ellipses and elliptic arcs as 73-point polylines in drawing coordinates,
// so that clipping works on straight segments only.

namespace quenlo {

namespace {

constexpr int kEllipseSteps = 72;
constexpr double kFullStep = std::numbers::pi / 36;  // 5 degrees

}  // namespace

int32_t TGraph::EllipsePolyline(double cx, double cy, double r, double h, double a, double sa,
                                double da, bool full, const TBlockTrans* block) {
  if (EllipseMissesView(Dc.View, cx, cy, r, h, block)) return kInvisible;
  const double cosA = std::cos(a);
  const double sinA = std::sin(a);
  // Angles accumulate step by step rather than start + k * step, so points
  // agree with the drawings' own sampling.
  double t = full ? 0 : sa;
  const double step = full ? kFullStep : da / kEllipseSteps;
  GLPt.clear();
  for (int k = 0; k <= kEllipseSteps; ++k) {
    TGraph_Point p;
    EllipsePoint(cx, cy, r, h, cosA, sinA, t, p.x, p.y);
    if (block != nullptr) block->Apply(p.x, p.y, p.x, p.y);
    GLPt.push_back(p);
    t += step;
  }
  GLPtN = static_cast<int32_t>(GLPt.size());
  const int32_t result = GLPolyline();
  GLPt.clear();
  GLPtN = 0;
  return result;
}

int32_t TGraph::GLEllipse(double cx, double cy, double r, double h, double a) {
  return EllipsePolyline(cx, cy, r, h, a, 0, 0, true, nullptr);
}

int32_t TGraph::GLEllipseArc(double cx, double cy, double r, double h, double a, double sa,
                             double da) {
  return EllipsePolyline(cx, cy, r, h, a, sa, da, false, nullptr);
}

int32_t TGraph::GLEllipseBL(double cx, double cy, double r, double h, double a,
                            const TBlockTrans& b) {
  return EllipsePolyline(cx, cy, r, h, a, 0, 0, true, &b);
}

int32_t TGraph::GLEllipseArcBL(double cx, double cy, double r, double h, double a, double sa,
                               double da, const TBlockTrans& b) {
  return EllipsePolyline(cx, cy, r, h, a, sa, da, false, &b);
}

}  // namespace quenlo
