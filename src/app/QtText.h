#pragma once

// The engine keeps text as UTF-16; widgets take QString.

#include <QString>
#include <string>

namespace quenlo {

inline QString FromStr(const std::u16string& s) { return QString::fromStdU16String(s); }

}  // namespace quenlo
