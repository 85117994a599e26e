#pragma once

// What the bounds on a loaded drawing left out (a block tree cut short,
// bound images not kept), told to the user instead of dropped silently.

#include <string>
#include <vector>

namespace quenlo {

struct LoadedDrawing;

// One English sentence per bound that was reached, for quenlo-cli's warnings.
std::vector<std::string> BoundWarnings(const LoadedDrawing& drawing);

// The same for the window's status line, in its language, with drawingCut
// when the last draw of the drawing stopped at its work bound; empty when
// nothing was left out.
std::u16string BoundStatusNote(const LoadedDrawing& drawing, bool drawingCut = false);

}  // namespace quenlo
