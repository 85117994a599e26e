/*
 * Every point is mapped through the draw transform. A marker point also keeps its code and scale,
 * and it turns with the block's mapped local x axis.
 */
#include "paint/DrawTransform.h"

#include <numbers>

#include "common/Numeric.h"

namespace quenlo {

TPointMarker PlacePointMarker(double x, double y, double angle, double scale, bool isMarker,
                              int32_t code, const TDrawTransform& t) {
  TPointMarker m;
  m.at = t.Map(x, y);
  if (!isMarker) return m;
  m.code = code;
  m.scale = scale;
  m.angle = angle;
  if (t.IsIdentity()) return m;
  const TBlockTrans& b = t.Drawn();
  // A probe 10 units along local x gives the mapped axis direction. A negative b1 adds a half
  // turn.
  const TGraph_Point ax = b.Map(x + 10, y);
  double phi = GetAngle(ax.x - m.at.x, ax.y - m.at.y);
  if (b.b1 < 0) phi += std::numbers::pi;
  m.angle = angle + phi;
  return m;
}

}  // namespace quenlo
