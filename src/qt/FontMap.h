#pragma once

// Drawings name Windows fonts; these are the families that stand in for
// them here, in order of preference, so Japanese text never falls back to a
// Latin font.

#include <QStringList>
#include <string_view>

namespace quenlo {

// Known names ("ＭＳ ゴシック", "MS Gothic", "ＭＳ Ｐ明朝" ...) in any width, letter
// case or spacing map to their IPA equivalents, then Noto CJK; anything else
// to IPAGothic. A leading "@" (vertical writing) is ignored.
QStringList MapFontFamily(std::u16string_view family);

}  // namespace quenlo
