#pragma once

// Spacing markers at the end of a text: a final "･" or a run of "・" spread
// their width over the gaps, "^" and a digit 1..9 squeezes the text into the
// room of that many characters fewer. The markers themselves are not drawn.

#include <string>

namespace quenlo {

// Removes the markers from s and adjusts w and sp as they ask.
void ApplySpacingMarkers(std::u16string& s, double& w, double& sp);

}  // namespace quenlo
