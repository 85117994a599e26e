#pragma once

// The box an entity covers in drawing mm, through a block transform when it
// lies in a definition: a line's ends, an arc's ends and the axis points its
// sweep passes, a text's base line (and an image's placed size), a
// dimension's line and text (and its extension lines in the SXF form), a
// solid's corners or its arc's axis points, a point or an insert's base point.

#include <cmath>

#include "common/DrawBox.h"
#include "jww/jwwtype.h"
#include "render/BlockTrans.h"

namespace quenlo {

TDrawBox EntityBox(const TEntJwwLine& e, const TBlockTrans* t = nullptr);
TDrawBox EntityBox(const TEntJwwEnko& e, const TBlockTrans* t = nullptr);
TDrawBox EntityBox(const TEntJwwTen& e, const TBlockTrans* t = nullptr);
TDrawBox EntityBox(const TEntJwwMoji& e, const TBlockTrans* t = nullptr);
TDrawBox EntityBox(const TEntJwwSunpo& e, const TBlockTrans* t = nullptr);
TDrawBox EntityBox(const TEntJwwSolid& e, const TBlockTrans* t = nullptr);
TDrawBox EntityBox(const TEntJwwBlock& e, const TBlockTrans* t = nullptr);

// The box of the circle an arc's ellipse lies in: larger than EntityBox, but
// sure to hold every point its drawing produces, however it is tessellated.
TDrawBox EllipseReachBox(const TEntJwwEnko& e);

// The transform of a block tree node (its composed placement, scale 1).
inline TBlockTrans BlockTransOf(const TEntJwwBlockTree& n) {
  return TBlockTrans{n.x, n.y, n.r1, n.r2, n.r3, n.r4, 1};
}

// The transform of one insert on its own: scale, rotate, then move to its
// base point.
inline TBlockTrans BlockTransOf(const TEntJwwBlock& b) {
  const double c = std::cos(b.radKaitenKaku), s = std::sin(b.radKaitenKaku);
  return TBlockTrans{b.DPKijunTen_x,     b.DPKijunTen_y, b.dBairitsuX * c, -b.dBairitsuY * s,
                     b.dBairitsuX * s, b.dBairitsuY * c, 1};
}

}  // namespace quenlo
