/*
 * Builds a dimension's value text: both ends go through the block transform, the length is scaled,
 * made metres when asked, rounded to the flags' digit count, formatted, then given sign, width and
 * unit.
 */
#include "jww/SunpoValueText.h"

#include "common/NumberText.h"
#include "common/Numeric.h"

namespace quenlo {

namespace {

constexpr int32_t kRoundCut = 0;
constexpr int32_t kRoundUp = 1;
constexpr int32_t kRoundHalfUp = 2;

// Cut and round-up together, or neither, mean rounding half up.
int32_t RoundMode(uint16_t flags) {
  const bool cut = (flags & kSunpoCut) != 0;
  const bool up = (flags & kSunpoRoundUp) != 0;
  if (cut && !up) return kRoundCut;
  if (up && !cut) return kRoundUp;
  return kRoundHalfUp;
}

// Trailing zeros after the decimal point go; the point itself stays.
void TrimZeros(std::u16string& s) {
  // Without a point the zeros are integer digits and stay; "12.50" becomes "12.5", "12.00" becomes
  // "12.".
  if (s.find(u'.') == std::u16string::npos) return;
  while (!s.empty() && s.back() == u'0') s.pop_back();
}

}  // namespace

std::u16string SunpoValueText(double x1, double y1, double x2, double y2, uint16_t flags,
                              uint16_t sFlg, double scale, const TBlockTrans& t) {
  double mx1, my1, mx2, my2;
  t.Apply(x1, y1, mx1, my1);
  t.Apply(x2, y2, mx2, my2);
  double v = GetLength(mx1, my1, mx2, my2) * (scale > 0 ? scale : 1);
  if ((flags & kSunpoMetres) != 0) v /= 1000;
  // The decimal count sits in the 0x1000 multiples: flags 0x20C0 give (8384 / 4096) % 10 = 2
  // digits.
  const int32_t d = (flags / 4096) % 10;
  v = RoundDigit(v, d, RoundMode(flags));

  std::u16string text;
  if ((flags & kSunpoSeparators) != 0) {
    text = FormatFixSep(v, d);
    if ((flags & kSunpoFixed) == 0) TrimZeros(text);
  } else if ((flags & kSunpoFixed) != 0) {
    text = FormatFix(v, d);
  } else {
    text = FloatToStrG(v);
  }

  // Radius wins when both bits are set; a sign with neither placement bit is not written.
  const char16_t* sign = (sFlg & kSunpoRadius) != 0     ? u"R"
                         : (sFlg & kSunpoDiameter) != 0 ? u"φ"
                                                        : nullptr;
  if (sign != nullptr) {
    if ((flags & kSunpoSignFront) != 0) {
      text = sign + text;
    } else if ((flags & kSunpoSignBack) != 0) {
      text += sign;
    }
  }
  if ((flags & kSunpoFullWidth) != 0) text = ToFullWidth(text);
  if ((flags & kSunpoUnit) != 0) text += (flags & kSunpoMetres) != 0 ? u"ｍ" : u"mm";
  return text;
}

}  // namespace quenlo
