/*
 * Explains some inserts in the removed and added lists by what happened to their block
 * definitions. FindBlockChanges first takes NEW's inserts whose contents were all paired with
 * OLD's main list (grouped), then OLD's inserts whose contents were all paired with NEW's main
 * list (exploded). It then pairs remaining removed and added inserts whose definitions have equal
 * digests but whose names exist in only one drawing (renamed). Each step erases what it explains,
 * so each later step sees only what is left.
 */
#include "compare/BlockChanges.h"

#include <algorithm>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "compare/CompareItems.h"
#include "compare/ItemForm.h"
#include "jww/EntityWalk.h"

namespace quenlo {

namespace {

// Items that are not inserts but have a node are counted as the contents of that block-tree node.
bool IsInsert(const TCompareItem& i) { return i.src.ref.kind == kJwwBlock; }

size_t NodeCount(const TJwwData& doc) { return UsedEntries(doc.EntBlockTree, doc.EntBlockTreeN); }

// The inserts of `side` (among `candidates`) all of whose contents were
// paired with the other drawing's main list; `mine` picks this side's item
// of a pair. Those found leave `candidates`.
template <typename Mine>
std::vector<uint32_t> Regrouped(const TMatchSide& side, const std::vector<TItemPair>& regrouped,
                                Mine mine, std::vector<uint32_t>& candidates) {
  // Counts, per node, the contents and how many of them appear in regrouped on this side. For
  // example, a node with 3 contents and 3 paired qualifies, while one with only 2 paired stays a
  // candidate.
  const size_t nodes = NodeCount(side.doc);
  std::vector<uint32_t> contents(nodes, 0), paired(nodes, 0);
  auto nodeOf = [&](const TCompareItem& i) {
    // Items whose node lies outside the used tree get -1 and are never counted.
    return i.src.node >= 0 && static_cast<size_t>(i.src.node) < nodes ? i.src.node : -1;
  };
  for (const TCompareItem& i : side.items) {
    if (!IsInsert(i) && nodeOf(i) >= 0) ++contents[static_cast<size_t>(nodeOf(i))];
  }
  for (const TItemPair& p : regrouped) {
    const TCompareItem& i = side.items[mine(p)];
    if (nodeOf(i) >= 0) ++paired[static_cast<size_t>(nodeOf(i))];
  }
  std::vector<uint32_t> found;
  std::erase_if(candidates, [&](uint32_t k) {
    const TCompareItem& i = side.items[k];
    const int32_t n = nodeOf(i);
    // An insert whose node has no contents is never explained here.
    if (!IsInsert(i) || n < 0 || contents[n] == 0 || paired[n] != contents[n]) return false;
    found.push_back(k);
    return true;
  });
  return found;
}

// Returns -1 when the node or its defno lies outside the used entries.
int32_t DefinitionOf(const TMatchSide& s, uint32_t k) {
  const int32_t n = s.items[k].src.node;
  if (n < 0 || static_cast<size_t>(n) >= NodeCount(s.doc)) return -1;
  const int32_t d = s.doc.EntBlockTree[static_cast<size_t>(n)].defno;
  return d >= 0 && static_cast<size_t>(d) < UsedEntries(s.doc.EntBlockDef, s.doc.EntBlockDefN) ? d
                                                                                               : -1;
}

std::unordered_set<std::u16string> Names(const TJwwData& doc) {
  std::unordered_set<std::u16string> names;
  for (size_t k = 0; k < UsedEntries(doc.EntBlockDef, doc.EntBlockDefN); ++k) {
    names.insert(doc.EntBlockDef[k].strName);
  }
  return names;
}

// Removed inserts of a definition whose name NEW lacks, paired with added
// inserts at the same place of a definition OLD lacks, with the same
// contents.
std::vector<TItemPair> Renamed(const TMatchSide& a, const TMatchSide& b,
                               std::vector<uint32_t>& removed, std::vector<uint32_t>& added,
                               double tol, TPairBudget& budget) {
  const std::vector<uint64_t> da = DefinitionDigestsOf(a.doc, tol),
                              db = DefinitionDigestsOf(b.doc, tol);
  const auto namesA = Names(a.doc), namesB = Names(b.doc);
  std::unordered_multimap<uint64_t, uint32_t> byDigest;
  for (uint32_t j : added) {
    const int32_t d = DefinitionOf(b, j);
    // Only added inserts of a definition whose name OLD lacks are filed. Several inserts can share
    // one digest.
    if (IsInsert(b.items[j]) && d >= 0 && !namesA.contains(b.doc.EntBlockDef[d].strName)) {
      byDigest.emplace(db[static_cast<size_t>(d)], j);
    }
  }
  std::vector<TItemPair> pairs;
  // Returning early leaves removed and added untouched.
  if (byDigest.empty()) return pairs;
  std::unordered_set<uint32_t> takenB;
  std::unordered_set<uint32_t> takenA;
  TItemForm fa, fb;
  for (uint32_t i : removed) {
    const int32_t d = DefinitionOf(a, i);
    if (!IsInsert(a.items[i]) || d < 0 || namesB.contains(a.doc.EntBlockDef[d].strName)) continue;
    if (!ItemFormOf(a.doc, a.items[i].src, a.shift, fa)) continue;
    const auto [lo, hi] = byDigest.equal_range(da[static_cast<size_t>(d)]);
    // Each candidate tried spends one unit of budget, and the search for this insert ends as soon
    // as Take() returns false.
    for (auto it = lo; it != hi && budget.Take(); ++it) {
      // Each added insert is paired at most once, and the break below pairs each removed insert at
      // most once.
      if (takenB.contains(it->second)) continue;
      if (!ItemFormOf(b.doc, b.items[it->second].src, b.shift, fb)) continue;
      // Copying the text means text never decides the match: only the other form fields must agree
      // within tol.
      fb.text = fa.text;
      if (!SameItem(fa, fb, tol)) continue;
      pairs.push_back({i, it->second});
      takenA.insert(i);
      takenB.insert(it->second);
      break;
    }
  }
  // Erasing after the loop keeps the indices stable while pairs are built.
  std::erase_if(removed, [&](uint32_t i) { return takenA.contains(i); });
  std::erase_if(added, [&](uint32_t j) { return takenB.contains(j); });
  return pairs;
}

}  // namespace

TBlockPairs FindBlockChanges(const TMatchSide& a, const TMatchSide& b,
                             const std::vector<TItemPair>& regrouped,
                             std::vector<uint32_t>& removed, std::vector<uint32_t>& added,
                             double tol, TPairBudget& budget) {
  TBlockPairs r;
  // Grouped works on NEW's side and its added list, and exploded on OLD's side and its removed
  // list. Both run before Renamed, so Renamed sees only the inserts they left.
  r.grouped = Regrouped(
      b, regrouped, [](const TItemPair& p) { return p.b; }, added);
  r.exploded = Regrouped(
      a, regrouped, [](const TItemPair& p) { return p.a; }, removed);
  r.renamed = Renamed(a, b, removed, added, tol, budget);
  return r;
}

}  // namespace quenlo
