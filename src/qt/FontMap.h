#pragma once

// The families standing in for a drawing's Windows font (render/FontFamilies),
// as Qt takes them.

#include <QStringList>
#include <string_view>

namespace quenlo {

QStringList MapFontFamily(std::u16string_view family);

}  // namespace quenlo
