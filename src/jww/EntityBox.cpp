/*
 * Computes axis-aligned boxes of single entities, in drawing coordinates when a block transform is
 * given. BoxAdder collects chosen points of an entity, and when a transform is given, maps each
 * one before it widens the box. Each EntityBox overload runs one Of overload through Boxed. Arcs
 * and ellipses add their end points plus the axis points their sweep passes. EllipseReachBox
 * instead gives a square about the centre, of half-side EllipseReach.
 */
#include "jww/EntityBox.h"

#include <cmath>
#include <numbers>
#include <string>

#include "common/ImageText.h"
#include "common/Numeric.h"
#include "render/GraGeometry.h"

namespace quenlo {

namespace {

constexpr double kPi = std::numbers::pi;

// Adds points to a box, mapped through a block transform when given.
class BoxAdder {
 public:
  explicit BoxAdder(const TBlockTrans* t) : t_(t) {}

  void Add(double u, double v) {
    double x = u, y = v;
    if (t_ != nullptr) t_->Apply(u, v, x, y);
    box_.Add(x, y);
  }

  // Point of the ellipse at parameter t, tilted about its centre.
  void AddEllipsePoint(double cx, double cy, double rx, double ry, double tilt, double t) {
    const double lx = rx * std::cos(t);
    const double ly = ry * std::sin(t);
    Add(RotX(lx, ly, 0, 0, tilt) + cx, RotY(lx, ly, 0, 0, tilt) + cy);
  }

  void AddAxisPoints(double cx, double cy, double rx, double ry, double tilt) {
    for (int k = 0; k < 4; ++k) AddEllipsePoint(cx, cy, rx, ry, tilt, k * kPi / 2);
  }

  void Of(const TEntJwwLine& e) {
    Add(e.start_x, e.start_y);
    Add(e.end_x, e.end_y);
  }

  void Of(const TEntJwwEnko& e) {
    const double rx = e.dHankei;
    const double ry = e.dHankei * e.dHenpeiRitsu;
    const double tilt = e.radKatamukiKaku;
    if (e.bZenEnFlg != 0) {
      AddAxisPoints(e.start_x, e.start_y, rx, ry, tilt);
      return;
    }
    const double s = e.radKaishiKaku;
    const double w = e.radEnkoKaku;
    AddEllipsePoint(e.start_x, e.start_y, rx, ry, tilt, s);
    AddEllipsePoint(e.start_x, e.start_y, rx, ry, tilt, s + w);
    // Axis points the sweep passes, in degrees from the start.
    double a = Wrap360(s * 180 / kPi);
    double d = w * 180 / kPi;
    // A negative sweep is turned round: it then starts where it ended and runs forward by the same
    // amount, so the checks below handle one direction only.
    if (d < 0) {
      a = Wrap360(a + d);
      d = -d;
    }
    // Parameter 0 is added when the sweep reaches 360 from the start: start 350 and sweep 30 give
    // 30 >= 10, so t = 0 joins the ends at 350 and 20, while 90 (gap 100) does not.
    if (d >= 360 - a) AddEllipsePoint(e.start_x, e.start_y, rx, ry, tilt, 0);
    for (int k = 90; k <= 270; k += 90) {
      double gap = k - a;
      if (gap < 0) gap += 360;
      if (d >= gap) AddEllipsePoint(e.start_x, e.start_y, rx, ry, tilt, k * kPi / 180);
    }
  }

  void Of(const TEntJwwTen& e) { Add(e.start_x, e.start_y); }

  void Of(const TEntJwwMoji& e) {
    Add(e.start_x, e.start_y);
    Add(e.end_x, e.end_y);
    // Image text also reaches from its start by the width and height parsed out of it.
    if (e.str.starts_with(u"^@BM")) {
      std::u16string name;
      double w = 0, h = 0, drx = 0, dry = 0, drr = 0, dan = 0;
      ParseImageText(e.str, name, w, h, drx, dry, drr, dan);
      Add(e.start_x + w, e.start_y + h);
    }
  }

  void Of(const TEntJwwSunpo& e) {
    Of(e.Sen);
    Add(e.Moji.start_x, e.Moji.start_y);
    Add(e.Moji.end_x, e.Moji.end_y);
    if (e.bSxfMode != 0) {
      Of(e.Ho1);
      Of(e.Ho2);
    }
  }

  void Of(const TEntJwwSolid& e) {
    Add(e.start_x, e.start_y);
    if (!e.IsArc()) {
      Add(e.end_x, e.end_y);
      Add(e.DPoint2_x, e.DPoint2_y);
      Add(e.DPoint3_x, e.DPoint3_y);
    } else {
      // An arc solid is boxed as a whole ellipse: centre start, radius end_x, ratio end_y, tilt
      // DPoint2_x.
      AddAxisPoints(e.start_x, e.start_y, e.end_x, e.end_x * e.end_y, e.DPoint2_x);
    }
  }

  void Of(const TEntJwwBlock& e) { Add(e.DPKijunTen_x, e.DPKijunTen_y); }

  const TDrawBox& Box() const { return box_; }

 private:
  // Brings degrees into [0, 360). fmod rather than a subtraction loop: a
  // stored angle of 1e300 or infinity must not hang the load.
  static double Wrap360(double deg) {
    deg = std::fmod(deg, 360.0);
    if (deg < 0) deg += 360;
    // A tiny negative angle plus 360 can round to exactly 360, which this folds back to 0.
    if (deg >= 360) deg -= 360;
    return deg;
  }

  const TBlockTrans* t_;
  TDrawBox box_;
};

template <typename E>
TDrawBox Boxed(const E& e, const TBlockTrans* t) {
  BoxAdder a(t);
  a.Of(e);
  return a.Box();
}

}  // namespace

TDrawBox EntityBox(const TEntJwwLine& e, const TBlockTrans* t) { return Boxed(e, t); }
TDrawBox EntityBox(const TEntJwwEnko& e, const TBlockTrans* t) { return Boxed(e, t); }
TDrawBox EntityBox(const TEntJwwTen& e, const TBlockTrans* t) { return Boxed(e, t); }
TDrawBox EntityBox(const TEntJwwMoji& e, const TBlockTrans* t) { return Boxed(e, t); }
TDrawBox EntityBox(const TEntJwwSunpo& e, const TBlockTrans* t) { return Boxed(e, t); }
TDrawBox EntityBox(const TEntJwwSolid& e, const TBlockTrans* t) { return Boxed(e, t); }
TDrawBox EntityBox(const TEntJwwBlock& e, const TBlockTrans* t) { return Boxed(e, t); }

TDrawBox EllipseReachBox(const TEntJwwEnko& e) {
  // Tilt and sweep play no part: the square depends only on centre, radius and ratio.
  const double reach = EllipseReach(e.dHankei, e.dHenpeiRitsu);
  TDrawBox b;
  b.Add(e.start_x - reach, e.start_y - reach);
  b.Add(e.start_x + reach, e.start_y + reach);
  return b;
}

}  // namespace quenlo
