#pragma once

// Copies a loaded drawing's own pen and line-type tables into the attribute
// set it is drawn with, so each slot is drawn with its own drawing's look.

#include <cstdint>

#include "session/ImportSwitches.h"

namespace quenlo {

struct TJwwData;
class TgraAttribute;
struct TEntJwwHeader;

// Pens 1..8 and 101..356 and, when the drawing's background is near black or
// near white, the background. Updates sw.colback as the window's field.
void JwwFileColorSet(const TJwwData& JW, TgraAttribute& att, ImportSwitches& sw);

// Line-type rows 0..49.
void JwwFileLtypeSet(const TJwwData& JW, TgraAttribute& att, const ImportSwitches& sw);

// Millimetres per stored pen-width step of pens 1..8.
double PenWidthStep(const TEntJwwHeader& hd, const ImportSwitches& sw);

// Millimetres per line-type dot.
double LineTypeDot(const TEntJwwHeader& hd, const ImportSwitches& sw);

// Stores a 32-bit ink pattern (bit 31 first, set = dash) into line-type row n
// as runs of u mm each bit: dashes positive, gaps negative.
void SetTypeFromBits(TgraAttribute& att, int32_t n, uint32_t bits, double u);

}  // namespace quenlo
