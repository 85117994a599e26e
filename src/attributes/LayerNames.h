#pragma once

// Display prefixes of a layer row: "[G] " for its group and "(L) " for the
// layer within the group, one upper-case hexadecimal digit each.

#include <cstdint>
#include <string>

namespace quenlo {

inline char16_t HexDigit(int32_t v) {
  return static_cast<char16_t>(v < 10 ? u'0' + v : u'A' + (v - 10));
}

inline std::u16string LayerGroupPrefix(int32_t n) {
  return std::u16string{u'[', HexDigit((n / 16) & 0xF), u']', u' '};
}

inline std::u16string LayerPrefix(int32_t n) {
  return std::u16string{u'(', HexDigit(n % 16), u')', u' '};
}

}  // namespace quenlo
