/*
 * Rotates Q about A by minus the line's angle, so its height above A is the distance.
 */
#include "common/LineDistance.h"

#include <cmath>

#include "common/Numeric.h"

namespace quenlo {

double PointLineDist(double ax, double ay, double bx, double by, double qx, double qy) {
  const double a = GetAngle(bx - ax, by - ay);
  return std::fabs(RotY(qx, qy, ax, ay, -a) - ay);
}

}  // namespace quenlo
