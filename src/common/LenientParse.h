#pragma once

#include <cstdint>
#include <string>

namespace quenlo {

// Whole-string parsers that give 0 on any error, independent of the locale.
// Leading spaces and a sign are allowed, nothing may follow the number.
// Decimal must fit int32; hexadecimal ("$", "x", "X", "0x", "0X") is a 32-bit
// pattern, so "$FFFFFFFF" is -1.
int32_t StrToIntZ(const std::u16string& s);
double StrToFloatZ(const std::u16string& s);
float StrToSingleZ(const std::u16string& s);
// RoundDigit(x, 3, 2) in the shortest general decimal form.
std::u16string SingleToStr3(float x);

}  // namespace quenlo
