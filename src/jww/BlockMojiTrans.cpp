/*
 * Places a block definition's text under an insert's transform. Measured maps the base line and
 * re-measures width, spacing and height as lengths of mapped offsets taken along and across the
 * block-local base line. BlockMojiTrans takes that path only for a non-identity matrix; otherwise
 * it divides the sizes by t.sc. BlockSunpoMojiTrans always measures, then rounds the sizes and
 * re-centres the recomputed dimension text on the mapped base line.
 */
#include "jww/BlockMojiTrans.h"

#include <algorithm>
#include <cmath>

#include "common/LineDistance.h"
#include "common/Numeric.h"
#include "common/SjisWidth.h"

namespace quenlo {

namespace {

constexpr double kQuarterTurn = 1.5707963267948966;
constexpr double kHalfTurn = 3.141592653589793;
constexpr double kMinSize = 0.0001;

// Sizes measured along the mapped base line and across it.
TMojiPlace Measured(double x1, double y1, double x2, double y2, double W, double H, double D,
                    const TBlockTrans& t) {
  TMojiPlace p;
  t.Apply(x1, y1, p.x1, p.y1);
  t.Apply(x2, y2, p.x2, p.y2);
  const double a = GetAngle(x2 - x1, y2 - y1);
  const double ux = std::cos(a), uy = std::sin(a);
  const double vx = std::cos(a + kQuarterTurn), vy = std::sin(a + kQuarterTurn);
  double qx, qy;
  t.Apply(x1 + W * ux, y1 + W * uy, qx, qy);
  p.w = GetLength(p.x1, p.y1, qx, qy);
  t.Apply(x1 + D * ux, y1 + D * uy, qx, qy);
  p.sp = GetLength(p.x1, p.y1, qx, qy);
  t.Apply(x1 + H * vx, y1 + H * vy, qx, qy);
  // Height is the distance of the mapped across-point from the mapped base line, so a shear that
  // tilts the across direction still gives a height square to the line.
  p.h = PointLineDist(p.x1, p.y1, p.x2, p.y2, qx, qy);
  if (t.b1 * t.b4 < 0) {
    std::swap(p.x1, p.x2);
    std::swap(p.y1, p.y2);
  }
  return p;
}

}  // namespace

bool IsIdentityBlock(const TBlockTrans& t) {
  return std::fabs(t.b1 - 1) <= kEps && std::fabs(t.b2) <= kEps && std::fabs(t.b3) <= kEps &&
         std::fabs(t.b4 - 1) <= kEps;
}

TMojiPlace BlockMojiTrans(double x1, double y1, double x2, double y2, double W, double H, double D,
                          const TBlockTrans& t) {
  if (!IsIdentityBlock(t)) return Measured(x1, y1, x2, y2, W, H, D, t);
  TMojiPlace p;
  t.Apply(x1, y1, p.x1, p.y1);
  t.Apply(x2, y2, p.x2, p.y2);
  p.w = W / t.sc;
  p.h = H / t.sc;
  p.sp = D / t.sc;
  return p;
}

TMojiPlace BlockSunpoMojiTrans(double x1, double y1, double x2, double y2, double W, double H,
                               double D, const std::u16string& sm, const TBlockTrans& t) {
  TMojiPlace p = Measured(x1, y1, x2, y2, W, H, D, t);
  p.w = std::max(RoundDigit(p.w, 4, 2), kMinSize);
  p.h = std::max(RoundDigit(p.h, 4, 2), kMinSize);
  p.sp = RoundDigit(p.sp, 4, 2);
  const double mx = (p.x1 + p.x2) / 2, my = (p.y1 + p.y2) / 2;
  const double a = GetAngle(p.x2 - p.x1, p.y2 - p.y1);
  const double half = GetTextWidth(sm, p.w, p.sp) / 2;
  // Ends lie half the text width either side of the mid-point, against and along the mapped line:
  // mid (10, 0), angle 0 and width 6 give (7, 0) to (13, 0).
  p.x1 = mx + half * std::cos(a + kHalfTurn);
  p.y1 = my + half * std::sin(a + kHalfTurn);
  p.x2 = mx + half * std::cos(a);
  p.y2 = my + half * std::sin(a);
  return p;
}

}  // namespace quenlo
