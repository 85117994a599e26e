#pragma once

#include <string>

namespace quenlo {

// A JSON string literal (quotes included) in UTF-8. Control characters are
// escaped; an unpaired surrogate becomes U+FFFD so the output stays valid.
std::string JsonString(const std::u16string& s);
std::string JsonString(const std::string& utf8);

}  // namespace quenlo
