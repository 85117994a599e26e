#pragma once

// The paper under both slots' layers: the window and quenlo-cli compose on
// it (viewer/Composition), and the page takes it from here through its
// module, so all three follow one rule.

#include <cstdint>

namespace quenlo {

// White, whatever the drawings' own backgrounds: a layer holds strokes only.
inline constexpr uint32_t kPaperArgb = 0xFFFFFFFF;

}  // namespace quenlo
