/*
 * Maps a point entity through a block transform and turns a marker's angle with the transformed
 * local x direction.
 */
#include "jww/JwwDrawBlockTrans.h"

#include <numbers>

#include "common/Numeric.h"

namespace quenlo {

void BlockTransTen(double x, double y, double ang, double bai, int32_t style, int32_t code,
                   const TBlockTrans& b, double& ox, double& oy, double& oang, double& obai,
                   int32_t& ocode) {
  b.Apply(x, y, ox, oy);
  if (style != 100) {
    oang = 0;
    obai = 1;
    ocode = 0;
    return;
  }
  double ax = 0, ay = 0;
  // A second point 10 units along local x gives the direction phi that the transformed x axis
  // takes.
  b.Apply(x + 10, y, ax, ay);
  double phi = GetAngle(ax - ox, ay - oy);
  if (b.b1 < 0) phi += std::numbers::pi;
  oang = ang + phi;
  obai = bai;
  ocode = code;
}

}  // namespace quenlo
