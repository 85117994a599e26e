#include "jww/JwwDrawBlockTrans.h"

#include <numbers>

#include "common/Numeric.h"
#include "render/GraGeometry.h"

namespace quenlo {

void BlockTransPt(double x, double y, double sc, double bx, double by, double b1, double b2,
                  double b3, double b4, double& ox, double& oy) {
  BlockPoint(x, y, bx, by, b1, b2, b3, b4, sc, ox, oy);
}

void BlockTransLine(double x1, double y1, double x2, double y2, double sc, double bx, double by,
                    double b1, double b2, double b3, double b4, double& ox1, double& oy1,
                    double& ox2, double& oy2) {
  BlockPoint(x1, y1, bx, by, b1, b2, b3, b4, sc, ox1, oy1);
  BlockPoint(x2, y2, bx, by, b1, b2, b3, b4, sc, ox2, oy2);
}

void BlockTransTen(double x, double y, double ang, double bai, int32_t style, int32_t code,
                   double sc, double bx, double by, double b1, double b2, double b3, double b4,
                   double& ox, double& oy, double& oang, double& obai, int32_t& ocode) {
  BlockPoint(x, y, bx, by, b1, b2, b3, b4, sc, ox, oy);
  if (style != 100) {
    oang = 0;
    obai = 1;
    ocode = 0;
    return;
  }
  double ax = 0, ay = 0;
  BlockPoint(x + 10, y, bx, by, b1, b2, b3, b4, sc, ax, ay);
  double phi = GetAngle(ax - ox, ay - oy);
  if (b1 < 0) phi += std::numbers::pi;
  oang = ang + phi;
  obai = bai;
  ocode = code;
}

}  // namespace quenlo
