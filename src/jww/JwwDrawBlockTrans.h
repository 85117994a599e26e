#pragma once

// Maps entities of a block definition into drawing coordinates with a block
// tree node's transform: x = (bx + b1*u + b2*v) / sc, y = (by + b3*u + b4*v) / sc.

#include <cstdint>

namespace quenlo {

void BlockTransPt(double x, double y, double sc, double bx, double by, double b1, double b2,
                  double b3, double b4, double& ox, double& oy);

void BlockTransLine(double x1, double y1, double x2, double y2, double sc, double bx, double by,
                    double b1, double b2, double b3, double b4, double& ox1, double& oy1,
                    double& ox2, double& oy2);

// A point and its marker: a marker (pen style 100) keeps code and scale and
// turns with the block's local x axis (a half turn more when b1 < 0); any
// other point becomes a plain point (code 0, angle 0, scale 1).
void BlockTransTen(double x, double y, double ang, double bai, int32_t style, int32_t code,
                   double sc, double bx, double by, double b1, double b2, double b3, double b4,
                   double& ox, double& oy, double& oang, double& obai, int32_t& ocode);

}  // namespace quenlo
