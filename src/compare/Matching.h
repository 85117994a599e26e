#pragma once

// Pairing the items of OLD and NEW: keys of quantised geometry sorted and
// merged for the items that did not change, grid lookups within the
// tolerance for the rest. Multiset semantics: three equal items against two
// leave one over.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "common/Types.h"
#include "compare/CompareItems.h"
#include "jww/JwwUnit.h"

namespace quenlo {

struct Loose;

struct TItemPair {
  uint32_t a = 0, b = 0;  // indices into OLD's and NEW's items
};

// Pairs the pairing may still try; once spent, what is left stays removed
// and added, and `spent` says so.
struct TPairBudget {
  size_t left = 0;
  bool spent = false;
  bool Take() {
    if (left == 0) {
      spent = true;
      return false;
    }
    --left;
    return true;
  }
};

struct TMatch {
  size_t unchanged = 0;
  std::vector<uint32_t> removed, added;
  std::vector<TItemPair> moved, attributes, text, modified, movedChanged;
};

// One side of the comparison: a drawing, its items and the shift its items
// were moved by.
struct TMatchSide {
  const TJwwData& doc;
  std::vector<TCompareItem>& items;
  TGraph_Point shift;
};

// Equal items (same key), sorting both item lists; returns how many pairs,
// and the indices of the items left over on each side. `regrouped` gets the
// pairs of which one side stands in the main list and the other in an
// insert's contents (items grouped into a block, or exploded).
size_t MatchEqual(std::vector<TCompareItem>& a, std::vector<TCompareItem>& b,
                  std::vector<uint32_t>& restA, std::vector<uint32_t>& restB,
                  std::vector<TItemPair>& regrouped);

// The rest of the pairing, after MatchEqual, of the items left over on
// each side (Prepare): equal within the tolerance, attributes changed, text
// changed, modified in place, moved together, moved together with
// attributes or string changed, moved alone (never further than maxMove);
// what remains is removed or added.
TMatch MatchRest(const TMatchSide& a, std::vector<Loose> la, const TMatchSide& b,
                 std::vector<Loose> lb, size_t equalPairs, double tol, double maxMove,
                 TPairBudget& budget);

}  // namespace quenlo
