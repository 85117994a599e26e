#pragma once

// Numbers and characters as dimension values and text variables write them.

#include <cstdint>
#include <string>

namespace quenlo {

// Shortest general decimal form with at most 15 significant digits, "." as
// decimal point: 100 gives "100", 2.5 gives "2.5", 1e20 gives "1E20".
std::u16string FloatToStrG(double v);

// v rounded half away from zero to d decimals (0 to 18), "-" when negative,
// "." and exactly d digits when d > 0; FormatFixSep groups the integer part
// by three with ",".
std::u16string FormatFix(double v, int32_t d);
std::u16string FormatFixSep(double v, int32_t d);

// Printable ASCII and the space to their full-width forms (with "”", "’" and
// "￥" for the double quote, apostrophe and backslash), half-width katakana
// to full-width one character at a time; everything else stays.
std::u16string ToFullWidth(const std::u16string& s);

}  // namespace quenlo
