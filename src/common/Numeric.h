#pragma once

#include <cstdint>

namespace quenlo {

// Degrees to radians as Jw_cad computes it: 3.14159265358979 / 180, which is
// not the correctly rounded pi / 180. Results must match drawings bit for bit.
inline constexpr double kDegToRad = 0.017453292519943278;
inline constexpr double kFullTurn = 6.283185307179586;
// Equality of coordinates and "on the edge" for clipping.
inline constexpr double kEps = 1e-14;

// Rounds |v| to n decimals (n outside 1..9 means whole numbers).
// mode 0 truncates, 1 rounds up unless the fraction is below 1e-10,
// anything else rounds half away from zero.
double RoundDigit(double v, int32_t n, int32_t mode);
void SwapDouble(double& a, double& b);

double RotX(double x, double y, double cx, double cy, double ang);
double RotY(double x, double y, double cx, double cy, double ang);
void RotPoint(double& ox, double& oy, double x, double y, double cx, double cy, double ang);
void RotPointDeg(double& ox, double& oy, double x, double y, double cx, double cy, double deg);

// Direction of (dx, dy) in [0, 2*pi); 0 for a null vector.
double GetAngle(double dx, double dy);
double GetLength(double x1, double y1, double x2, double y2);
bool SamePoint(double x1, double y1, double x2, double y2);

// Opaque ARGB from components.
uint32_t RGBToColor(int32_t r, int32_t g, int32_t b);
// Windows 0x00BBGGRR to opaque ARGB.
uint32_t WinColorToColor(int32_t c);

}  // namespace quenlo
