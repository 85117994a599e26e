#pragma once

namespace quenlo {

// Distance of (qx, qy) from the straight line through A and B; when A and B
// coincide the line is taken as horizontal through A.
double PointLineDist(double ax, double ay, double bx, double by, double qx, double qy);

}  // namespace quenlo
