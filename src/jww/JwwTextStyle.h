#pragma once

// How a text record asks to be drawn: image reference or text, vertical
// writing, style bits, and the layer group whose scale its variables show.

#include <cstdint>
#include <string>

#include "jww/jwwtype.h"

namespace quenlo {

// "^@BM" with a comma after it: a placed image, not text.
bool IsImageReference(const std::u16string& s);

// Height, width and spacing as drawn, and the font ("@" in front for
// vertical writing); sizes divided by sc.
struct TMojiStyle {
  double h = 0, w = 0, sp = 0;
  int32_t Ftyp = 0;
  std::u16string font;
};
TMojiStyle MojiStyle(const TEntJwwMoji& e, double sc);

// adScale of layer group g, 1 for a group the drawing does not have.
double GroupScale(const std::vector<TEntJwwLayerGroup>& groups, uint16_t g);

}  // namespace quenlo
