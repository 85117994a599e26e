#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace quenlo {

// The colours offered for a slot's single-colour override: the 147 CSS colour
// keywords, first letter capitalised, in alphabetical order, then "Null".
// The name is what settings and options hold; nameJa is what a Japanese
// front end shows (the usual katakana, kanji for the basic colours).
struct ColorKeyword {
  std::u16string_view name;
  std::u16string_view nameJa;
  uint32_t argb;
};

inline constexpr int kColorKeywordCount = 148;
inline constexpr int kNullColorIndex = 147;

// The entry at index 0 .. 147; out of range gives the "Null" entry.
const ColorKeyword& ColorKeywordAt(int index);

// Index of a name in any letter case; -1 when unknown.
int ColorKeywordIndex(const std::u16string& name);

// The single colour a name stands for: none for "Null", an empty name or an
// unknown one, so the slot keeps the drawing's own colours.
std::optional<uint32_t> ColorKeywordColor(const std::u16string& name);

}  // namespace quenlo
