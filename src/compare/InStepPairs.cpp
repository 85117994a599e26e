#include "compare/InStepPairs.h"

#include <type_traits>

#include "jww/SettingsText.h"

namespace quenlo {

namespace {

// How far past a record the walk looks for its partner: a revision inserts
// and removes whole runs of records in place.
constexpr size_t kLookAhead = 48;
// Comparisons the look-ahead may spend before any pair: between unrelated
// lists every look fails, and the walk must then cost no more than a step.
constexpr size_t kFreeLooks = 4096;
// Looks each pair found earns.
constexpr size_t kLooksPerPair = 4;

template <typename T>
size_t Walk(const std::vector<T>& a, const std::vector<T>& b, std::vector<uint8_t>& pa,
            std::vector<uint8_t>& pb, size_t& looks) {
  pa.assign(a.size(), 0);
  pb.assign(b.size(), 0);
  size_t i = 0, j = 0, pairs = 0;
  while (i < a.size() && j < b.size()) {
    if (a[i] == b[j]) {
      pa[i] = pb[j] = 1;
      if (!IsSettingsText(a[i])) ++pairs;
      ++i;
      ++j;
      looks += kLooksPerPair;
      continue;
    }
    // The nearest record ahead on either side that equals the other's.
    bool found = false;
    for (size_t d = 1; d <= kLookAhead && looks > 0 && !found; ++d) {
      --looks;
      if (j + d < b.size() && a[i] == b[j + d]) {
        j += d;
        found = true;
      } else if (i + d < a.size() && a[i + d] == b[j]) {
        i += d;
        found = true;
      }
    }
    // Both changed in place (moved, edited), or too far apart to tell.
    if (!found) {
      ++i;
      ++j;
    }
  }
  return pairs;
}

}  // namespace

TInStepPairs PairInStep(const EntityLists& a, const EntityLists& b) {
  TInStepPairs r;
  size_t looks = kFreeLooks;
  // The drawn lists; inserts are left to the keys.
  ForEachKind(a, [&](TEntJwwKind kind, const auto& la) {
    if (kind == kJwwBlock) return;
    ForEachKind(b, [&](TEntJwwKind kindB, const auto& lb) {
      if constexpr (std::is_same_v<decltype(la), decltype(lb)>) {
        r.pairs += Walk(la, lb, r.oldPaired[kind], r.newPaired[kindB], looks);
      }
    });
  });
  return r;
}

}  // namespace quenlo
