#pragma once

// Entities of a block definition mapped into drawing coordinates through a
// block tree node's transform.

#include <cstdint>

#include "render/BlockTrans.h"

namespace quenlo {

// The node's transform as a *2 renderer uses it: lf draws at scale 1.
inline TBlockTrans WithScale(const TBlockTrans& b, bool lf) {
  TBlockTrans m = b;
  if (lf) m.sc = 1;
  return m;
}

// A point and its marker: a marker (pen style 100) keeps code and scale and
// turns with the block's local x axis (a half turn more when b1 < 0); any
// other point becomes a plain point (code 0, angle 0, scale 1).
void BlockTransTen(double x, double y, double ang, double bai, int32_t style, int32_t code,
                   const TBlockTrans& b, double& ox, double& oy, double& oang, double& obai,
                   int32_t& ocode);

}  // namespace quenlo
