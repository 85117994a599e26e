#pragma once

// A block definition whose contents changed, told once: the changed items
// at all its inserts gathered into one change that names the definition and
// lists the inserts, instead of one change per insert.

#include <vector>

#include "common/Types.h"
#include "compare/Compare.h"

namespace quenlo {

// Takes from `items` those drawn by a definition at an insert (NEW's moved
// by -shift) and returns one change per definition, not yet numbered.
// Inserts closer than tol are one.
std::vector<TChange> DefinitionChanges(std::vector<TChangedItem>& items, const TJwwData& oldDoc,
                                       const TJwwData& newDoc, TGraph_Point shift, double tol);

}  // namespace quenlo
