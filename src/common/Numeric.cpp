/*
 * Stateless double helpers for decimal rounding, rotation about a centre, direction and distance,
 * tolerant point comparison, and packing colour parts into opaque ARGB words.
 */
#include "common/Numeric.h"

#include <cmath>

namespace quenlo {

// Rounds the magnitude and restores the sign afterwards, so negative values round the same way as
// positive ones: v=-1.25, n=1, mode 2 gives 12.5+0.5=13, then 1.3, then -1.3.
double RoundDigit(double v, int32_t n, int32_t mode) {
  static constexpr double kPow10[] = {1, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9};
  const double f = (n >= 1 && n <= 9) ? kPow10[n] : 1;
  double a = std::fabs(v) * f;
  if (mode == 1) {
    // Adding just under one lifts any fraction of at least 1e-10 to the next integer: 1.21 with
    // n=1 gives 12.1+0.9999999999, truncated to 13, so 1.3.
    a += 0.9999999999;
  } else if (mode != 0) {
    a += 0.5;
  }
  // std::trunc rather than an integer cast: no overflow for huge values.
  const double r = std::trunc(a) / f;
  return v < 0 ? -r : r;
}

void SwapDouble(double& a, double& b) {
  const double t = a;
  a = b;
  b = t;
}

// Counter-clockwise rotation by ang radians about (cx, cy); RotY is its pair, and (1, 0) turned
// pi/2 about the origin lands at about (0, 1).
double RotX(double x, double y, double cx, double cy, double ang) {
  return cx + (x - cx) * std::cos(ang) - (y - cy) * std::sin(ang);
}

double RotY(double x, double y, double cx, double cy, double ang) {
  return cy + (x - cx) * std::sin(ang) + (y - cy) * std::cos(ang);
}

void RotPoint(double& ox, double& oy, double x, double y, double cx, double cy, double ang) {
  ox = RotX(x, y, cx, cy, ang);
  oy = RotY(x, y, cx, cy, ang);
}

void RotPointDeg(double& ox, double& oy, double x, double y, double cx, double cy, double deg) {
  RotPoint(ox, oy, x, y, cx, cy, deg * kDegToRad);
}

double GetAngle(double dx, double dy) {
  // Components within kEps on both axes count as a null vector, so rounding noise gives 0 instead
  // of an arbitrary direction.
  if (std::fabs(dx) < kEps && std::fabs(dy) < kEps) return 0;
  double a = std::atan2(dy, dx);
  // atan2 returns values in (-pi, pi]; a full turn maps negatives into range, so (0, -1) gives
  // -pi/2 and then 3pi/2.
  if (a < 0) a += kFullTurn;
  return a;
}

double GetLength(double x1, double y1, double x2, double y2) {
  const double dx = x2 - x1;
  const double dy = y2 - y1;
  return std::sqrt(dx * dx + dy * dy);
}

bool SamePoint(double x1, double y1, double x2, double y2) {
  return std::fabs(x2 - x1) <= kEps && std::fabs(y2 - y1) <= kEps;
}

// r=0x12, g=0x34, b=0x56 gives 0xFF123456.
uint32_t RGBToColor(int32_t r, int32_t g, int32_t b) {
  // Unsigned arithmetic wraps like the 32-bit original for out-of-range parts.
  return (static_cast<uint32_t>(r) << 16) + (static_cast<uint32_t>(g) << 8) +
         static_cast<uint32_t>(b) + 0xFF000000u;
}

uint32_t WinColorToColor(int32_t c) {
  // Truncating division and remainder, as the signed original; only negative
  // values (never stored by Jw_cad) see the difference.
  const int32_t r = c % 256;
  // Red is the low byte of the Windows value, so c=0x0000FF gives r=255, g=0, b=0 and the result
  // 0xFFFF0000.
  const int32_t g = (c / 256) % 256;
  const int32_t b = (c / 65536) % 256;
  return (static_cast<uint32_t>(r) << 16) + (static_cast<uint32_t>(g) << 8) +
         static_cast<uint32_t>(b) + 0xFF000000u;
}

}  // namespace quenlo
