#include <cmath>
#include <numbers>

#include "attributes/UnitGraAtt.h"
#include "common/Numeric.h"
#include "render/GraUnit.h"

// Line types walked in drawing millimetres, so a pattern keeps its size on
// paper at every zoom. The position reached in the pattern is kept (Dash),
// which lets consecutive chords of a curve continue it.

namespace quenlo {

namespace {

constexpr double kHalfPi = std::numbers::pi / 2;
constexpr int32_t kMaxChords = 72;
// A pattern is walked only when its repetition is longer than this on screen.
constexpr double kMinPitchPixels = 2;

// True when the line type walks a pattern at the current zoom; false means a
// plain stroke will do.
bool HasVisiblePattern(const TDrawContext& dc, int32_t typ) {
  return dc.Att.GetAttrTypseg(typ) > 0 &&
         dc.Att.GetAttrTyppit(typ) * dc.View.WinScale > kMinPitchPixels;
}

// Chords for an arc about s mm long: one per 2 pixels, 2 to 72.
int32_t ChordCount(double s, double scale) {
  const double px = s * scale;
  if (px / kMaxChords >= 2) return kMaxChords;
  const double k = std::nearbyint(px / 2);
  return k < 2 ? 2 : static_cast<int32_t>(k);
}

// Dashes k chords of the arc (through the block map when given); the shared
// chord ends let the pattern run on from chord to chord.
int32_t DashedChords(TGraph& g, int32_t lay, int32_t typ, double cx, double cy, double r, double h,
                     double a, double sa, double da, int32_t k, const TBlockTrans* block) {
  const double cosA = std::cos(a);
  const double sinA = std::sin(a);
  const double step = da / k;
  double t = sa;
  double x0, y0;
  EllipsePoint(cx, cy, r, h, cosA, sinA, t, x0, y0);
  if (block != nullptr) block->Apply(x0, y0, x0, y0);
  int32_t invisible = 0;
  for (int32_t i = 1; i <= k; ++i) {
    t += step;
    double x, y;
    EllipsePoint(cx, cy, r, h, cosA, sinA, t, x, y);
    if (block != nullptr) block->Apply(x, y, x, y);
    if (g.GLLineDT(lay, typ, x0, y0, x, y) == kInvisible) ++invisible;
    x0 = x;
    y0 = y;
  }
  return invisible == k ? kInvisible : kDrawn;
}

}  // namespace

void TGraph::GLSetDT() { Dash = TDashState{}; }

int32_t TGraph::GLLineDT(int32_t lay, int32_t typ, double x1, double y1, double x2, double y2) {
  if (!HasVisiblePattern(Dc, typ)) return GLLine(x1, y1, x2, y2);

  double pat[kTypPatMax];
  const int32_t n = Dc.Att.GetAttrTyppat(typ, pat);
  const double amp = Dc.Att.GetAttrTypamp(typ);
  const bool random = std::fabs(amp) >= kEps;
  // The pattern must also open gaps (or zig-zags) of at least 2 pixels, or
  // it would look solid anyway.
  double m = 0;
  if (random) {
    m = std::fabs(amp);
  } else {
    for (int32_t i = 0; i < n; ++i) {
      if (pat[i] < 0 && -pat[i] > m) m = -pat[i];
    }
  }
  if (n <= 0 || m * Dc.View.WinScale < kMinPitchPixels) return GLLine(x1, y1, x2, y2);

  // A non-finite length would never be walked to its end.
  if (ClipToView(x1, y1, x2, y2) == 2) return kInvisible;
  double px1, py1, px2, py2;
  if (!GLTransSegOrDot(x1, y1, x2, y2, px1, py1, px2, py2)) return kDot;

  int32_t e = 0;
  double f = 0;
  if (lay == Dash.LastLay && typ == Dash.LastTyp && std::fabs(Dash.LastX - x1) <= kEps &&
      std::fabs(Dash.LastY - y1) <= kEps) {
    e = Dash.LastSeg;
    f = Dash.LastLen;
  }
  if (e < 0 || e >= n) {
    e = 0;
    f = 0;
  }

  double len = GetLength(x1, y1, x2, y2);
  const double ang = GetAngle(x2 - x1, y2 - y1);
  const double ux = std::cos(ang);
  const double uy = std::sin(ang);
  // Unit normals for the zig-zag vertices on either side.
  const double lx = std::cos(ang + kHalfPi), ly = std::sin(ang + kHalfPi);
  const double rx = std::cos(ang - kHalfPi), ry = std::sin(ang - kHalfPi);
  double bx = x1, by = y1;  // base point on the line
  double qx = x1, qy = y1;  // last zig-zag vertex
  while (true) {
    const double el = pat[e];
    double h = std::fabs(el) - f;
    // A used length beyond the element (the table changed under a kept
    // state) must not walk backwards.
    if (h < 0) h = 0;
    if (h > len) h = len;
    const double nx = bx + h * ux;
    const double ny = by + h * uy;
    if (random) {
      double vx = nx, vy = ny;
      if (len - h > kEps) {
        if (el > 0) {
          vx += amp * lx;
          vy += amp * ly;
        } else if (el < 0) {
          vx += amp * rx;
          vy += amp * ry;
        }
      }
      GLLine(qx, qy, vx, vy);
      qx = vx;
      qy = vy;
    } else if (el >= 0) {
      GLLine(bx, by, nx, ny);
    }
    bx = nx;
    by = ny;
    len -= h;
    if (len <= kEps) {
      f += h;
      break;
    }
    f = 0;
    e = (e + 1 < n) ? e + 1 : 0;
  }

  Dash = TDashState{lay, typ, x2, y2, e, f};
  return kDrawn;
}

int32_t TGraph::GLEllipseArcDT(int32_t lay, int32_t typ, double cx, double cy, double r, double h,
                               double a, double sa, double da) {
  if (!HasVisiblePattern(Dc, typ)) return GLEllipseArc(cx, cy, r, h, a, sa, da);
  double s = std::fabs(r * da);
  if (h > 1) s *= h;
  if (s * Dc.View.WinScale <= kDotPixels) {
    double px, py;
    GLTransPt(cx, cy, px, py);
    GTen(px, py);
    return kDot;
  }
  if (EllipseMissesView(Dc.View, cx, cy, r, h, nullptr)) return kInvisible;
  return DashedChords(*this, lay, typ, cx, cy, r, h, a, sa, da, ChordCount(s, Dc.View.WinScale),
                      nullptr);
}

int32_t TGraph::GLEllipseArcBLDT(int32_t lay, int32_t typ, double cx, double cy, double r, double h,
                                 double a, double sa, double da, const TBlockTrans& b) {
  if (!HasVisiblePattern(Dc, typ)) {
    return GLEllipseArcBL(cx, cy, r, h, a, sa, da, b);
  }
  double mcx, mcy, mex, mey;
  b.Apply(cx, cy, mcx, mcy);
  b.Apply(cx + r * h, cy + r * h, mex, mey);
  const double s = GetLength(mcx, mcy, mex, mey);
  if (s * Dc.View.WinScale <= 1) {
    double px, py;
    GLTransPt(mcx, mcy, px, py);
    GTen(px, py);
    return kDot;
  }
  if (EllipseMissesView(Dc.View, cx, cy, r, h, &b)) return kInvisible;
  return DashedChords(*this, lay, typ, cx, cy, r, h, a, sa, da, ChordCount(s, Dc.View.WinScale),
                      &b);
}

}  // namespace quenlo
