#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <numbers>

#include "attributes/UnitGraAtt.h"
#include "common/Numeric.h"
#include "render/GraUnit.h"

// Points of the drawing: plain points as small discs, temporary points as a
// fixed 3-pixel circle, and marker points drawn from a marker code in the
// marker's own frame (origin at the point, x along the marker angle).

namespace quenlo {

namespace {

constexpr double kPi = std::numbers::pi;
// Points of the largest outline (the square, closed).
constexpr size_t kOutlinePoints = 5;

// The marker frame: (u, v) scaled sizes around the point, turned by a.
struct MarkerFrame {
  double x, y, a;
  void Map(double u, double v, double& ox, double& oy) const {
    ox = x + RotX(u, v, 0, 0, a);
    oy = y + RotY(u, v, 0, 0, a);
  }
};

// Result of a marker made of separate strokes: invisible unless one of them
// drew; a dot when the first one became a dot.
class StrokeResults {
 public:
  void Add(int32_t r) {
    if (first_ < 0) first_ = r;
    if (r == kDrawn) anyDrawn_ = true;
  }
  int32_t Result() const {
    if (!anyDrawn_) return kInvisible;
    return first_ == kDot ? kDot : kDrawn;
  }

 private:
  int32_t first_ = -1;
  bool anyDrawn_ = false;
};

enum class Fill { None, Background, Pen };

// Closed outline through the frame points, then optionally the same shape
// filled; the result is the outline's.
int32_t Outline(TGraph& g, const MarkerFrame& f, std::initializer_list<TGraph_Point> pts,
                Fill fill) {
  TPointRun<kOutlinePoints> outline;
  for (const TGraph_Point& p : pts) {
    TGraph_Point q;
    f.Map(p.x, p.y, q.x, q.y);
    outline.Push(q);
  }
  const int32_t result = g.GLPolyline(outline.Points());
  if (fill != Fill::None) {
    if (fill == Fill::Background) g.FillColor = g.Dc.Att.GetBackColor();
    g.GLSolid(outline.Points());
    g.FillColor = g.Stroke.color;
  }
  return result;
}

int32_t Arrow(TGraph& g, const MarkerFrame& f, double s, Fill fill) {
  return Outline(g, f, {{0, 0}, {-7.5 * s, 1.25 * s}, {-7.5 * s, -1.25 * s}, {0, 0}}, fill);
}

int32_t Square(TGraph& g, const MarkerFrame& f, double u, Fill fill) {
  return Outline(g, f, {{-u, -u}, {u, -u}, {u, u}, {-u, u}, {-u, -u}}, fill);
}

// Circle outline of radius u, then optionally a disc over it.
int32_t Circle(TGraph& g, const MarkerFrame& f, double u, Fill fill) {
  const int32_t result = g.GLEllipse(f.x, f.y, u, 1, 0);
  if (fill != Fill::None) {
    if (fill == Fill::Background) g.FillColor = g.Dc.Att.GetBackColor();
    g.GLSolidCircle(f.x, f.y, u);
    g.FillColor = g.Stroke.color;
  }
  return result;
}

// Separate straight strokes, each given as (u1, v1, u2, v2).
struct FrameLine {
  double u1, v1, u2, v2;
};

int32_t Lines(TGraph& g, const MarkerFrame& f, std::initializer_list<FrameLine> lines) {
  StrokeResults results;
  for (const FrameLine& l : lines) {
    double x1, y1, x2, y2;
    f.Map(l.u1, l.v1, x1, y1);
    f.Map(l.u2, l.v2, x2, y2);
    results.Add(g.GLLine(x1, y1, x2, y2));
  }
  return results.Result();
}

// Point at distance d in direction deg (degrees) of the frame.
FrameLine Polar(double d1, double deg1, double d2, double deg2) {
  return {d1 * std::cos(deg1 * kDegToRad), d1 * std::sin(deg1 * kDegToRad),
          d2 * std::cos(deg2 * kDegToRad), d2 * std::sin(deg2 * kDegToRad)};
}

// Two quarter arcs of radius sqrt(2) * u meeting at the point.
int32_t SCurve(TGraph& g, const MarkerFrame& f, double u) {
  const double r = std::numbers::sqrt2 * u;
  StrokeResults results;
  double cx, cy;
  f.Map(r, 0, cx, cy);
  results.Add(g.GLEllipseArc(cx, cy, r, 1, f.a, kPi / 2, kPi / 2));
  f.Map(-r, 0, cx, cy);
  results.Add(g.GLEllipseArc(cx, cy, r, 1, f.a, 3 * kPi / 2, kPi / 2));
  return results.Result();
}

}  // namespace

int32_t TGraph::GLTenMarker(double x, double y, int32_t kf, int32_t pc, double a, double ba,
                            int32_t lay, int32_t col, int32_t wd) {
  if (kf == 1) {
    GLPenSet(lay, col, 1, 0);
    return GLEllipse(x, y, 3 / Dc.View.WinScale, 1, 0);
  }
  const double width = (wd == 0) ? Dc.Att.GetAttrColwid(col) : wd * 0.01;
  GLPenSet(lay, col, 1, width);
  const double s = (ba <= 1e-8) ? 1 : ba;
  const double u = 1.25 * s;
  const MarkerFrame f{x, y, a};

  switch (pc) {
    case 0: {
      GLPenSet(lay, col, 1, 0);
      const double r = std::max(Dc.Att.GetAttrColten(col) + width / 2, 2 / Dc.View.WinScale);
      return GLSolidCircle(x, y, r);
    }
    case 1:
      return Arrow(*this, f, s, Fill::Background);
    case 2:
      return Square(*this, f, u, Fill::Background);
    case 3:
      return Circle(*this, f, u, Fill::Background);
    case 4:
    case -2:
      return Circle(*this, f, u, Fill::None);
    case 5:
      return Square(*this, f, u, Fill::Pen);
    case 6:
      return Arrow(*this, f, s, Fill::Pen);
    case 8:
      return SCurve(*this, f, u);
    case 9:
      return Lines(*this, f, {{0, 0, -7.5 * s, 1.25 * s}, {0, 0, -7.5 * s, -1.25 * s}});
    case 10: {
      const FrameLine l = Polar(2.5 * s, 45, 2.5 * s, 225);
      double x1, y1, x2, y2;
      f.Map(l.u1, l.v1, x1, y1);
      f.Map(l.u2, l.v2, x2, y2);
      return GLLine(x1, y1, x2, y2);
    }
    case 11:
      return Arrow(*this, f, s, Fill::None);
    case -1:
      return Lines(*this, f, {{0, u, 0, -u}, Polar(u, 30, u, 210), Polar(u, 150, u, 330)});
    case -3: {
      const double w = Dc.Att.GetAttrColwid(col);
      GLPenSet(lay, col, 1, w);
      return GLSolidCircle(x, y, std::max(w * s, 1 / Dc.View.WinScale));
    }
    case -4:
      return Lines(*this, f, {{0, u, 0, -u}, {-u, 0, u, 0}});
    case -5:
      return Lines(*this, f, {{-u, -u, u, -u}, {u, -u, u, u}, {u, u, -u, u}, {-u, u, -u, -u}});
    case -6: {
      const double d = 5.0 / 3.0 * s;
      return Lines(*this, f, {Polar(d, 90, d, 210), Polar(d, 210, d, 330), Polar(d, 330, d, 90)});
    }
    case -7:
      return Lines(*this, f, {Polar(u, 45, u, 225), Polar(u, 135, u, 315)});
    default:  // 7 and every unknown code
      return Circle(*this, f, u, Fill::Pen);
  }
}

}  // namespace quenlo
