#pragma once

// What the bounds on a loaded drawing left out (a block tree cut short,
// bound images not kept), told to the user instead of dropped silently.

#include <string>
#include <vector>

namespace quenlo {

struct LoadedDrawing;

// One English sentence per bound that was reached, for quenlo-cli's warnings.
std::vector<std::string> BoundWarnings(const LoadedDrawing& drawing);

}  // namespace quenlo
