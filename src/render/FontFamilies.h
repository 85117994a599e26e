#pragma once

// Drawings name Windows fonts; these are the families that stand in for
// them, in order of preference, so Japanese text never falls back to a
// Latin font. The desktop asks its font system for them; the page hands
// them to the browser (with the Windows face and a generic family after).

#include <span>
#include <string_view>

namespace quenlo {

struct FontFamilies {
  // Japanese families installed with Quenlo, best first.
  std::span<const std::u16string_view> standIns;
  // The Windows face of the kind ("MS Gothic"), for a browser on Windows.
  std::u16string_view windows;
  // The CSS generic family of the kind: "sans-serif" or "serif".
  std::u16string_view generic;
};

// Known names ("ＭＳ ゴシック", "MS Gothic", "ＭＳ Ｐ明朝" ...) in any width, letter
// case or spacing map to their IPA equivalents, then Noto CJK; anything else
// to IPAGothic, or IPAMincho when it names a Mincho. A leading "@" (vertical
// writing) is ignored.
FontFamilies FamiliesFor(std::u16string_view family);

}  // namespace quenlo
