#pragma once

// Changed items that lie near each other become one numbered change.

#include <vector>

#include "compare/Compare.h"

namespace quenlo {

// Items whose boxes come within `gap` of each other join one change; a moved
// item joins only items moved by the same displacement (within tol), so a
// group that moved together is one move. Changes are numbered in reading
// order: top to bottom, then left to right.
std::vector<TChange> GroupChanges(std::vector<TChangedItem> items, double gap, double tol);

}  // namespace quenlo
