#pragma once

// Inserts told by what became of their definition instead of removed and
// added: shapes gathered into a block at the same place ("grouped"), a
// block broken back into its shapes ("exploded"), a definition that only
// changed its name ("renamed").

#include <cstdint>
#include <vector>

#include "compare/Matching.h"

namespace quenlo {

struct TBlockPairs {
  std::vector<uint32_t> grouped;   // NEW's inserts
  std::vector<uint32_t> exploded;  // OLD's inserts
  std::vector<TItemPair> renamed;
};

// Takes from `removed` and `added` the inserts it explains. `regrouped` are
// the pairs MatchEqual made across the main list and insert contents.
TBlockPairs FindBlockChanges(const TMatchSide& a, const TMatchSide& b,
                             const std::vector<TItemPair>& regrouped,
                             std::vector<uint32_t>& removed, std::vector<uint32_t>& added,
                             double tol, TPairBudget& budget);

}  // namespace quenlo
