#pragma once

#include <string>

namespace quenlo {

// Removes U+0020, U+3000 and every character below U+0020.
std::u16string DelSpace(const std::u16string& s);
// Removes every character below U+0020.
std::u16string DelCtrl(const std::u16string& s);
// Removes "^m" pairs and control characters; a result with nothing left is " ".
std::u16string DelCaretM(const std::u16string& s);

}  // namespace quenlo
