#pragma once

// The paper under both slots' layers: the window and quenlo-cli compose on
// it (viewer/Composition), and the page takes it from here through its
// module, so all three follow one rule.

#include <cstdint>

namespace quenlo {

class TgraAttribute;

// White, whatever the drawings' own backgrounds: a layer holds strokes only.
inline constexpr uint32_t kPaperArgb = 0xFFFFFFFF;

// Every layer lies on that paper, whatever background the drawing was made
// on: a drawing made on black keeps its hues, its light pens darkened as a
// print of it darkens them, and what it paints in its background colour is
// the paper's white. Other drawings are left as they are.
void OntoWhitePaper(TgraAttribute& att);

}  // namespace quenlo
