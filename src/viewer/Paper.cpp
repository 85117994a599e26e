#include "viewer/Paper.h"

#include <algorithm>
#include <cmath>

#include "attributes/UnitGraAtt.h"

namespace quenlo {

namespace {

// Pen rows: pens 1..9 and the 256 SXF pens.
constexpr int32_t kPenRows = 9 + 256;

// A pen light enough to fade on white paper, darkened as a print of a
// drawing made on black makes it: a near-neutral one black, a coloured one
// to a readable shade of its hue. Other pens stay as they are.
uint32_t ReadableOnWhite(uint32_t argb) {
  const int r = static_cast<int>((argb >> 16) & 0xFF), g = static_cast<int>((argb >> 8) & 0xFF),
            b = static_cast<int>(argb & 0xFF);
  const double luminance = (0.2126 * r + 0.7152 * g + 0.0722 * b) / 255;
  constexpr double kFades = 0.6, kShade = 0.45;
  if (luminance <= kFades) return argb;
  if (std::max({r, g, b}) - std::min({r, g, b}) < 48) return argb & 0xFF000000u;
  const double k = kShade / luminance;
  const auto scaled = [k](int c) { return static_cast<uint32_t>(std::lround(c * k)); };
  return (argb & 0xFF000000u) | scaled(r) << 16 | scaled(g) << 8 | scaled(b);
}

}  // namespace

void OntoWhitePaper(TgraAttribute& att) {
  if (att.GetBackColorNo() != 1) return;
  att.SetBackColor(0);
  for (int32_t n = 0; n < kPenRows; ++n) att.SetAttrCol_(n, ReadableOnWhite(att.GetAttrColcol_(n)));
}

}  // namespace quenlo
