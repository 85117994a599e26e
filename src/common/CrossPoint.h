#pragma once

namespace quenlo {

// Intersection of the lines through (x1, y1)-(x2, y2) and (x3, y3)-(x4, y4).
// Returns 0 when they are parallel (x, y set to 0), 1 when the point lies on
// both segments (within 1e-12), 2 when it lies outside at least one of them.
int GetCrossPoint(double& x, double& y, double x1, double y1, double x2, double y2, double x3,
                  double y3, double x4, double y4);

// End points of the elliptic arc (centre cx, cy; radius r; flattening h;
// start sa, sweep da; tilt a) and the meeting point of the tangents at its
// two ends, all in drawing coordinates. Parallel tangents meet at the centre.
void GetArcTanCross(double cx, double cy, double r, double h, double sa, double da, double a,
                    double& sx, double& sy, double& ex, double& ey, double& tx, double& ty);

}  // namespace quenlo
