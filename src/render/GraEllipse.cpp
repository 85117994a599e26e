#include <cmath>
#include <utility>

#include "common/Numeric.h"
#include "render/GraUnit.h"

// Ellipses and elliptic arcs as 73-point polylines in drawing coordinates,
// so that clipping works on straight segments only; one wholly in view goes
// to a canvas that strokes curves of its own as that curve.

namespace quenlo {

namespace {

constexpr int kEllipseSteps = 72;
constexpr int kMinFullSteps = 8;
constexpr int kMinArcSteps = 2;

// Chords for a sweep of `sweep` radians on a curve of radius `reachPx`
// pixels, so that none strays more than tol pixels from it: a chord over
// angle t strays reachPx * (1 - cos(t / 2)). Never more than the full 72.
int EllipseSteps(double reachPx, double sweep, double tol, bool full) {
  const int least = full ? kMinFullSteps : kMinArcSteps;
  if (!(reachPx > tol)) return least;
  const double most = 2 * std::acos(1 - tol / reachPx);
  const double steps = std::ceil(std::fabs(sweep) / most);
  if (!(steps < kEllipseSteps)) return kEllipseSteps;
  return std::max(least, static_cast<int>(steps));
}

// Length of four equal-angle chords of the curve: never more than the
// curve, nor than any finer run of chords through the same ends.
double FourChordLength(const CanvasCurve& k) {
  const auto at = [&](int i) {
    const double t = k.start + k.sweep * i / 4.0;
    return std::pair{k.u.x * std::cos(t) + k.v.x * std::sin(t),
                     k.u.y * std::cos(t) + k.v.y * std::sin(t)};
  };
  double length = 0;
  auto [x0, y0] = at(0);
  for (int i = 1; i <= 4; ++i) {
    const auto [x, y] = at(i);
    length += std::hypot(x - x0, y - y0);
    x0 = x, y0 = y;
  }
  return length;
}

// The curve on screen, through onScreen (drawing mm to pixels). The block
// and the view map are affine, so the mapped centre and ends of two
// conjugate semi-diameters make the same curve.
template <class OnScreen>
CanvasCurve ScreenCurve(const OnScreen& onScreen, double cx, double cy, double r, double h,
                        double cosA, double sinA, double start, double sweep) {
  const auto [x0, y0] = onScreen(cx, cy);
  const auto [ux, uy] = onScreen(cx + r * cosA, cy + r * sinA);
  const auto [vx, vy] = onScreen(cx - r * h * sinA, cy + r * h * cosA);
  const auto pt = [](double x, double y) {
    return CanvasPoint{static_cast<float>(x), static_cast<float>(y)};
  };
  return {pt(x0, y0), pt(ux - x0, uy - y0), pt(vx - x0, vy - y0), static_cast<float>(start),
          static_cast<float>(sweep)};
}

}  // namespace

int32_t TGraph::EllipsePolyline(double cx, double cy, double r, double h, double a, double sa,
                                double da, bool full, const TBlockTrans* block) {
  const TEllipseExtent extent = EllipseExtent(cx, cy, r, h, block);
  if (EllipseMissesView(Dc.View, extent)) return kInvisible;
  const double cosA = std::cos(a);
  const double sinA = std::sin(a);
  const double sweep = full ? kFullTurn : da;
  int steps = kEllipseSteps;
  if (Dc.CurveTolerance > 0 && EllipseInsideView(Dc.View, extent)) {
    const double reachPx = extent.reach * Dc.View.WinScale;
    // A chord is never longer than the arc it spans, and no point of the
    // curve moves faster than its reach per radian.
    if (std::fabs(sweep) * reachPx <= kDotPixels) {
      double t = full ? 0 : sa;
      const double step = sweep / kEllipseSteps;
      for (int k = 0; k < kEllipseSteps; ++k) t += step;
      TGraph_Point p;
      EllipsePoint(cx, cy, r, h, cosA, sinA, t, p.x, p.y);
      if (block != nullptr) block->Apply(p.x, p.y, p.x, p.y);
      double px, py;
      GLTransPt(p.x, p.y, px, py);
      GTen(px, py);
      return kDot;
    }
    const CanvasCurve curve = ScreenCurve(
        [&](double x, double y) {
          if (block != nullptr) block->Apply(x, y, x, y);
          std::pair<double, double> p;
          GLTransPt(x, y, p.first, p.second);
          return p;
        },
        cx, cy, r, h, cosA, sinA, full ? 0 : sa, sweep);
    // Longer than a dot on four chords, it is longer on the chords below
    // too, whichever number they take: they would draw it, not a dot.
    if (FourChordLength(curve) > kDotPixels && C.DrawCurve(curve, Stroke)) {
      PaintStroke(std::fabs(sweep) * reachPx);
      return kDrawn;
    }
    steps = EllipseSteps(reachPx, sweep, Dc.CurveTolerance, full);
  }
  TPointRun<kEllipseSteps + 1> pts;
  const auto sample = [&](int n) {
    // Angles accumulate step by step rather than start + k * step, so points
    // agree with the drawings' own sampling.
    double t = full ? 0 : sa;
    const double step = sweep / n;
    pts.Clear();
    for (int k = 0; k <= n; ++k) {
      TGraph_Point p;
      EllipsePoint(cx, cy, r, h, cosA, sinA, t, p.x, p.y);
      if (block != nullptr) block->Apply(p.x, p.y, p.x, p.y);
      pts.Push(p);
      t += step;
    }
  };
  sample(steps);
  // Fewer chords make a shorter path; near the dot rule's length that could
  // turn a figure the full form draws into its dot, so there the full form
  // decides. Past twice that length the full form, longer still, draws too.
  if (steps < kEllipseSteps &&
      PathLength(pts.Points().data(), pts.Size()) * Dc.View.WinScale <= 2 * kDotPixels) {
    sample(kEllipseSteps);
  }
  return GLPolyline(pts.Points());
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
