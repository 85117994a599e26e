/*
 * Holds the pen-row setters and the print-colour rule. Each setter ignores a row outside the
 * table, and the combined overloads call the single ones, so every part checks the row again. The
 * parameter type picks the field: uint32_t sets the colour and double sets the width.
 */
#include "attributes/UnitGraAtt.h"

namespace quenlo {

void TgraAttribute::SetAttrCol_(int32_t n, uint32_t col) {
  if (!ValidCol(n)) return;
  jwvCol[static_cast<size_t>(n)].color = col;
}

void TgraAttribute::SetAttrCol_(int32_t n, double wid) {
  if (!ValidCol(n)) return;
  jwvCol[static_cast<size_t>(n)].width = wid;
}

void TgraAttribute::SetAttrCol_(int32_t n, double wid, double ten) {
  if (!ValidCol(n)) return;
  jwvCol[static_cast<size_t>(n)].width = wid;
  jwvCol[static_cast<size_t>(n)].ten_r = ten;
}

void TgraAttribute::SetAttrCol_(int32_t n, uint32_t col, double wid) {
  SetAttrCol_(n, col);
  SetAttrCol_(n, wid);
}

void TgraAttribute::SetAttrCol_(int32_t n, uint32_t col, double wid, double ten) {
  SetAttrCol_(n, col);
  SetAttrCol_(n, wid, ten);
}

// Print-threshold rule: Sikii0 reduces every pen to pure white or pure black,
// Sikii1 (standard pens) and Sikii2 (SXF pens) print near-white pens black.
uint32_t TgraAttribute::PrintColor(int32_t n, uint32_t c) const {
  // Rows above 8 are the SXF pens, 101 and up.
  const bool sxf = n > 8;
  // When no threshold applies to this pen's kind, the colour comes back unchanged.
  if (Sikii0 < 0 && (Sikii1 < 0 || sxf) && (Sikii2 < 0 || !sxf)) return c;

  int32_t bytes[3] = {static_cast<int32_t>(c & 0xFF), static_cast<int32_t>((c >> 8) & 0xFF),
                      static_cast<int32_t>((c >> 16) & 0xFF)};
  // A channel within Sikii0 of 255 becomes 255, and the pen becomes pure white only if all three
  // do. With Sikii0 10, (250, 250, 250) turns white and (250, 240, 250) turns black.
  if (Sikii0 >= 0) {
    bool white = true;
    for (int32_t& b : bytes) {
      if (b + Sikii0 > 255) b = 255;
      white = white && b == 255;
    }
    c = white ? 0xFFFFFFFF : 0xFF000000;
    // The bytes are reset to the reduced colour so the second threshold tests that colour, not the
    // original.
    for (int32_t& b : bytes) b = white ? 255 : 0;
  }

  int32_t s;
  // Sikii1 covers the standard pens and Sikii2 the SXF pens; if neither is set, c is returned,
  // possibly already reduced.
  if (Sikii1 >= 0 && !sxf) {
    s = Sikii1;
  } else if (Sikii2 >= 0 && sxf) {
    s = Sikii2;
  } else {
    return c;
  }
  // The result is black only when every channel is within s of 255: s 20 makes (240, 240, 240)
  // black and leaves (230, 240, 240) as it is.
  for (int32_t b : bytes) {
    if (b + s < 255) return c;
  }
  return 0xFF000000;
}

}  // namespace quenlo
