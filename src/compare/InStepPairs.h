#pragma once

// The common case first: most records of a revision are unchanged and stand
// in the same order in both files. Walking the main lists side by side pairs
// them by plain equality, so only what is left needs keys and a sort.

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "jww/EntityLists.h"

namespace quenlo {

// Per list kind, one flag per record: 1 where the walk paired it.
using TListFlags = std::array<std::vector<uint8_t>, kJwwBlock + 1>;

struct TInStepPairs {
  size_t pairs = 0;  // items paired (settings texts, which are no items, left out)
  TListFlags oldPaired, newPaired;
};

// Pairs equal records of a's and b's drawn lists (inserts are left to the
// keys) in file order, stepping past records inserted or removed on either
// side. An equal record is the same item, so this pairs nothing keys would
// not.
TInStepPairs PairInStep(const EntityLists& a, const EntityLists& b);

}  // namespace quenlo
