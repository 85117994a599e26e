#pragma once

// Changed items that lie near each other become one numbered change.

#include <vector>

#include "compare/Compare.h"
#include "compare/ItemPieces.h"

namespace quenlo {

// Items whose pieces (at their old or new places) come within `gap` of
// each other join one change, as long as the change spans no more than
// maxSpan (or one of its items alone does): a chain of neighbours does not
// grow across the sheet. A moved item joins only items moved by the same
// displacement (within tol), so a group that moved together is one move.
// Changes are numbered in reading order: top to bottom, then left to right.
std::vector<TChange> GroupChanges(std::vector<TChangedItem> items, const TItemPieces& pieces,
                                  double gap, double maxSpan, double tol);

// The class items share, or Mixed.
TChangeClass CommonClass(const std::vector<TChangedItem>& items);

// Puts changes in reading order and numbers them from 1.
void NumberChanges(std::vector<TChange>& changes);

}  // namespace quenlo
