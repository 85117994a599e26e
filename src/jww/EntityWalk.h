#pragma once

// One way to reach every entity of a drawing: a reference that names any
// entity (kind, index, main list or block definition), the entity lists of a
// document or a definition seen alike, and one walk over them. This is the
// only place that spells out the entity kinds; the driver, the extents, the
// block tree and the comparison walk through it.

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

// The entity lists of a document or of a block definition, seen alike.
struct JwwListsView {
  const std::vector<TEntJwwLine>& line;
  int32_t lineN;
  const std::vector<TEntJwwEnko>& enko;
  int32_t enkoN;
  const std::vector<TEntJwwTen>& ten;
  int32_t tenN;
  const std::vector<TEntJwwMoji>& moji;
  int32_t mojiN;
  const std::vector<TEntJwwSunpo>& sunpo;
  int32_t sunpoN;
  const std::vector<TEntJwwSolid>& solid;
  int32_t solidN;
  const std::vector<TEntJwwBlock>& block;
  int32_t blockN;

  static JwwListsView Of(const TJwwData& d) {
    return {d.EntLine,  d.EntLineN,  d.EntEnko,  d.EntEnkoN,  d.EntTen,
            d.EntTenN,  d.EntMoji,   d.EntMojiN, d.EntSunpo,  d.EntSunpoN,
            d.EntSolid, d.EntSolidN, d.EntBlock, d.EntBlockN};
  }
  static JwwListsView Of(const TEntJwwBlockDef& d) {
    return {d.mLine,  d.mLineN,  d.mEnko, d.mEnkoN, d.mTen,   d.mTenN,   d.mMoji,
            d.mMojiN, d.mSunpo,  d.mSunpoN, d.mSolid, d.mSolidN, d.mBlock, d.mBlockN};
  }

  // Entities that are drawn (inserts excluded): the work a list gives a draw.
  size_t DrawnCount() const {
    return UsedEntries(line, lineN) + UsedEntries(enko, enkoN) + UsedEntries(ten, tenN) +
           UsedEntries(moji, mojiN) + UsedEntries(sunpo, sunpoN) + UsedEntries(solid, solidN);
  }
};

namespace entity_walk_detail {
template <typename T, typename V>
void EachOfKind(const std::vector<T>& list, int32_t n, TEntJwwKind kind, int32_t def, V& v) {
  const size_t used = UsedEntries(list, n);
  for (size_t i = 0; i < used; ++i) v(TEntityRef{kind, static_cast<int32_t>(i), def}, list[i]);
}
}  // namespace entity_walk_detail

// Every entity in use, once, in the order the layers stack them: solids,
// lines, arcs, points, texts (placed images among them), dimensions, then the
// block inserts. v is called as v(const TEntityRef&, const TEntJww...&).
template <typename V>
void ForEachEntity(const JwwListsView& l, int32_t def, V&& v) {
  using entity_walk_detail::EachOfKind;
  EachOfKind(l.solid, l.solidN, kJwwSolid, def, v);
  EachOfKind(l.line, l.lineN, kJwwLine, def, v);
  EachOfKind(l.enko, l.enkoN, kJwwEnko, def, v);
  EachOfKind(l.ten, l.tenN, kJwwTen, def, v);
  EachOfKind(l.moji, l.mojiN, kJwwMoji, def, v);
  EachOfKind(l.sunpo, l.sunpoN, kJwwSunpo, def, v);
  EachOfKind(l.block, l.blockN, kJwwBlock, def, v);
}

// The main list (def -1), then the own lists of every block definition.
template <typename V>
void ForEachEntity(const TJwwData& d, V&& v) {
  ForEachEntity(JwwListsView::Of(d), -1, v);
  const size_t defs = UsedEntries(d.EntBlockDef, d.EntBlockDefN);
  for (size_t k = 0; k < defs; ++k) {
    ForEachEntity(JwwListsView::Of(d.EntBlockDef[k]), static_cast<int32_t>(k), v);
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
  const JwwListsView l = def != nullptr ? JwwListsView::Of(*def) : JwwListsView::Of(d);
  auto at = [&](const auto& list, int32_t n) {
    if (r.index < 0 || static_cast<size_t>(r.index) >= UsedEntries(list, n)) return false;
    f(list[static_cast<size_t>(r.index)]);
    return true;
  };
  switch (r.kind) {
    case kJwwLine:
      return at(l.line, l.lineN);
    case kJwwEnko:
      return at(l.enko, l.enkoN);
    case kJwwTen:
      return at(l.ten, l.tenN);
    case kJwwMoji:
      return at(l.moji, l.mojiN);
    case kJwwSunpo:
      return at(l.sunpo, l.sunpoN);
    case kJwwSolid:
      return at(l.solid, l.solidN);
    case kJwwBlock:
      return at(l.block, l.blockN);
    default:
      return false;
  }
}

}  // namespace quenlo
