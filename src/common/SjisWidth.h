#pragma once

// Character classes of text layout: a character is full-width when code page
// 932 writes it in two bytes. Strings are walked one UTF-16 code unit at a
// time, as the layout rules count them.

#include <cstdint>
#include <string>
#include <string_view>

namespace quenlo {

// Bytes code page 932 writes for one code unit (1 or 2); a lone surrogate
// becomes "?" and counts 1. Table lookup: no conversion, no allocation.
int32_t SjisCharBytes(char16_t c);

// True when s (normally one character) is two bytes in code page 932.
bool IsFullWidthChar(std::u16string_view s);
inline bool IsFullWidthChar(char16_t c) { return SjisCharBytes(c) == 2; }

// Width in mm of s with full-width character width w and spacing sp; the
// spacing counts between characters only, half of it after a half-width one.
double GetTextWidth(std::u16string_view s, double w, double sp);

// Half-width units: 2 for each full-width character, 1 for each other.
int32_t HalfWidthUnits(std::u16string_view s);

}  // namespace quenlo
