#pragma once

// The value a dimension shows when a block insert changes the length it
// measures: the mapped length, scaled, rounded and written as the text's
// flags ask (separators, fixed decimals, metres, unit, radius or diameter
// sign, full-width digits).

#include <cstdint>
#include <string>

#include "render/BlockTrans.h"

namespace quenlo {

// Value-text flags (att.nPenWidth of a dimension's text).
enum : uint16_t {
  kSunpoRecompute = 0x0002,
  kSunpoFullWidth = 0x0008,
  kSunpoMetres = 0x0010,
  kSunpoUnit = 0x0020,
  kSunpoSeparators = 0x0040,
  kSunpoFixed = 0x0080,
  kSunpoCut = 0x0100,
  kSunpoRoundUp = 0x0200,
  kSunpoSignFront = 0x0400,
  kSunpoSignBack = 0x0800,
};
// Sign bits of the text's att.sFlg.
enum : uint16_t { kSunpoRadius = 0x0100, kSunpoDiameter = 0x0200 };

// (x1, y1)-(x2, y2): the dimension line in block-local mm; scale: the
// layer group's scale of that line (0 or below counts as 1).
std::u16string SunpoValueText(double x1, double y1, double x2, double y2, uint16_t flags,
                              uint16_t sFlg, double scale, const TBlockTrans& t);

}  // namespace quenlo
