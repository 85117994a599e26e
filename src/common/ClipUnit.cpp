#include "common/ClipUnit.h"

#include <cmath>

#include "common/Numeric.h"

namespace quenlo {

int ClipOutCode(double x, double y, double xmin, double ymin, double xmax, double ymax) {
  int code = 0;
  if (x - xmin < kEps) code |= 1;
  if (x - xmax > -kEps) code |= 2;
  if (y - ymin < kEps) code |= 4;
  if (y - ymax > -kEps) code |= 8;
  return code;
}

int ClipPointTest(double x, double y, double xmin, double ymin, double xmax, double ymax) {
  return ClipOutCode(x, y, xmin, ymin, xmax, ymax) == 0 ? 0 : 2;
}

namespace {

// Moves one end onto the edges its code names, in the order left, right,
// bottom, top. Every intersection is taken on the original line, so two ends
// that land on the same edge land on bit-identical points.
inline void MoveEnd(double& x, double& y, int code, double ox, double oy, double dx, double dy,
                    double xmin, double ymin, double xmax, double ymax) {
  const auto toVertical = [&](double edge) {
    x = edge;
    y = (edge - ox) * dy / dx + oy;
    return ClipOutCode(x, y, xmin, ymin, xmax, ymax);
  };
  const auto toHorizontal = [&](double edge) {
    y = edge;
    x = (edge - oy) * dx / dy + ox;
    return ClipOutCode(x, y, xmin, ymin, xmax, ymax);
  };
  const bool canX = std::fabs(dx) > kEps;
  const bool canY = std::fabs(dy) > kEps;
  if ((code & 1) && canX) code = toVertical(xmin);
  if ((code & 2) && canX) code = toVertical(xmax);
  if ((code & 4) && canY) code = toHorizontal(ymin);
  if ((code & 8) && canY) toHorizontal(ymax);
}

}  // namespace

int ClipLine(double& x1, double& y1, double& x2, double& y2, double xmin, double ymin, double xmax,
             double ymax) {
  const int c1 = ClipOutCode(x1, y1, xmin, ymin, xmax, ymax);
  const int c2 = ClipOutCode(x2, y2, xmin, ymin, xmax, ymax);
  if ((c1 | c2) == 0) return 0;
  if ((c1 & c2) != 0) return 2;

  const double ox = x1;
  const double oy = y1;
  const double dx = x2 - x1;
  const double dy = y2 - y1;
  MoveEnd(x1, y1, c1, ox, oy, dx, dy, xmin, ymin, xmax, ymax);
  MoveEnd(x2, y2, c2, ox, oy, dx, dy, xmin, ymin, xmax, ymax);

  // A line that misses the window leaves both ends on one point.
  if (std::fabs(x2 - x1) < kEps && std::fabs(y2 - y1) < kEps) return 2;
  return 1;
}

int ClipLineTest(double x1, double y1, double x2, double y2, double xmin, double ymin, double xmax,
                 double ymax) {
  return ClipLine(x1, y1, x2, y2, xmin, ymin, xmax, ymax);
}

}  // namespace quenlo
