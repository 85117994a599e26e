#pragma once

// The items of a drawing: every entity of the main list, every insert, and,
// where a block definition draws differently in the other drawing, its
// contents at each insert mapped into drawing coordinates. A definition that
// is the same in both is stood for by its inserts alone.

#include <cstdint>
#include <vector>

#include "common/Types.h"
#include "compare/InStepPairs.h"
#include "compare/ItemForm.h"
#include "jww/JwwUnit.h"

namespace quenlo {

struct TCompareItem {
  uint64_t key = 0;  // ItemKey
  TItemSource src;
};

// What each block definition of doc draws, folded in its own coordinates
// (its entities and nested inserts, order-free): equal digests, same
// contents, whatever the names.
std::vector<uint64_t> DefinitionDigestsOf(const TJwwData& doc, double tol);

// One flag per block definition of doc: its contents are compared at each
// insert because `other` has no single definition of that name that draws
// the same (its own entities, its nested inserts and what they insert).
std::vector<char> ChangedDefinitions(const TJwwData& doc, const TJwwData& other, double tol);

// The items of doc, moved by -shift, in no particular order: those of the
// main list first, then the inserts in block tree order. Gathering stops
// where the items' work (1 each, plus one per kCharsPerWork characters of
// its string or name) would pass maxWork; returns false then. Entities of
// the main list flagged in `paired` are left out (their work still counts).
inline constexpr size_t kCharsPerWork = 16;
bool CollectItems(const TJwwData& doc, const std::vector<char>& changedDefs, TGraph_Point shift,
                  double tol, size_t maxWork, std::vector<TCompareItem>& out,
                  const TListFlags* paired = nullptr);

}  // namespace quenlo
