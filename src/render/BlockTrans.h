#pragma once

// How a block definition's local point (u, v) lands in drawing mm: insert
// point (bx, by), matrix (b1 b2; b3 b4), divided by sc. The renderers, the
// extents, the block tree and the comparison all map through this one type.

#include "common/Types.h"

namespace quenlo {

struct TBlockTrans {
  double bx = 0, by = 0;
  double b1 = 1, b2 = 0, b3 = 0, b4 = 1;
  double sc = 1;

  void Apply(double u, double v, double& x, double& y) const {
    x = (bx + b1 * u + b2 * v) / sc;
    y = (by + b3 * u + b4 * v) / sc;
  }
  TGraph_Point Map(double u, double v) const {
    TGraph_Point p;
    Apply(u, v, p.x, p.y);
    return p;
  }
};

}  // namespace quenlo
