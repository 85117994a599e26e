#pragma once

namespace quenlo {

// Cohen-Sutherland out code: 1 left, 2 right, 4 bottom, 8 top. A point on an
// edge (or within 1e-14 inside it) counts as outside.
int ClipOutCode(double x, double y, double xmin, double ymin, double xmax, double ymax);
// 0 inside, 2 outside.
int ClipPointTest(double x, double y, double xmin, double ymin, double xmax, double ymax);
// 0 wholly inside (unchanged), 1 clipped in place, 2 outside (unchanged).
int ClipLine(double& x1, double& y1, double& x2, double& y2, double xmin, double ymin,
             double xmax, double ymax);
// ClipLine on copies.
int ClipLineTest(double x1, double y1, double x2, double y2, double xmin, double ymin,
                 double xmax, double ymax);

}  // namespace quenlo
