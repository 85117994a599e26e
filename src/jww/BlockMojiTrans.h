#pragma once

// Where a text of a block definition lands under an insert's transform: its
// base line mapped, its sizes measured along the mapped directions, start and
// end exchanged in a mirroring insert so the text still reads forward.

#include <string>

#include "render/BlockTrans.h"

namespace quenlo {

struct TMojiPlace {
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;  // base line, drawing mm
  double w = 0, h = 0, sp = 0;            // full-width width, height, spacing
};

// Base line (x1, y1)-(x2, y2), width W, height H, spacing D, block-local.
TMojiPlace BlockMojiTrans(double x1, double y1, double x2, double y2, double W, double H, double D,
                          const TBlockTrans& t);

// For a recomputed dimension value sm: sizes rounded to 4 decimals (at least
// 0.0001), sm centred where the stored text's base line lands.
TMojiPlace BlockSunpoMojiTrans(double x1, double y1, double x2, double y2, double W, double H,
                               double D, const std::u16string& sm, const TBlockTrans& t);

// The matrix is the identity within 1e-14.
bool IsIdentityBlock(const TBlockTrans& t);

}  // namespace quenlo
