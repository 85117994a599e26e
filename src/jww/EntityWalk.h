#pragma once

// One way to reach every entity of a drawing: a reference that names any
// entity (kind, index, main list or block definition) and one walk over the
// document's and the definitions' lists. The driver, the extents, the block
// tree and the comparison walk through it.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "jww/JwwUnit.h"
#include "jww/UsedEntries.h"
#include "jww/jwwtype.h"

namespace quenlo {

// Names one entity: the index into its kind's list, in the main list
// (def -1) or in block definition def.
struct TEntityRef {
  TEntJwwKind kind = kJwwNone;
  int32_t index = -1;
  int32_t def = -1;
  bool operator==(const TEntityRef&) const = default;
};

// Every entity in use, once, in the order the layers stack them (see
// ForEachKind). v is called as v(const TEntityRef&, const TEntJww...&).
template <typename V>
void ForEachEntity(const EntityLists& l, int32_t def, V&& v) {
  ForEachKind(l, [&](TEntJwwKind kind, const auto& list) {
    for (size_t i = 0; i < list.size(); ++i)
      v(TEntityRef{kind, static_cast<int32_t>(i), def}, list[i]);
  });
}

// The main list (def -1), then the own lists of every block definition.
template <typename V>
void ForEachEntity(const TJwwData& d, V&& v) {
  ForEachEntity(d.entities, -1, v);
  const size_t defs = UsedEntries(d.EntBlockDef, d.EntBlockDefN);
  for (size_t k = 0; k < defs; ++k) {
    ForEachEntity(d.EntBlockDef[k].entities, static_cast<int32_t>(k), v);
  }
}

// The lists an entity reference points into; nullptr when def is out of range.
inline const TEntJwwBlockDef* DefinitionOf(const TJwwData& d, int32_t def) {
  if (def < 0 || static_cast<size_t>(def) >= UsedEntries(d.EntBlockDef, d.EntBlockDefN)) {
    return nullptr;
  }
  return &d.EntBlockDef[static_cast<size_t>(def)];
}

// Calls f with the entity r names (as its record type); false, and no call,
// when r names nothing.
template <typename F>
bool VisitEntity(const TJwwData& d, const TEntityRef& r, F&& f) {
  const TEntJwwBlockDef* def = DefinitionOf(d, r.def);
  if (r.def >= 0 && def == nullptr) return false;
  const EntityLists& l = def != nullptr ? def->entities : d.entities;
  bool found = false;
  ForEachKind(l, [&](TEntJwwKind kind, const auto& list) {
    if (kind != r.kind || r.index < 0 || static_cast<size_t>(r.index) >= list.size()) return;
    f(list[static_cast<size_t>(r.index)]);
    found = true;
  });
  return found;
}

}  // namespace quenlo
