#include <algorithm>
#include <cmath>
#include <type_traits>

#include "jww/EntityBox.h"
#include "jww/EntityWalk.h"
#include "jww/JwwUnit.h"
#include "jww/SettingsText.h"

namespace quenlo {

namespace {

constexpr double kExtentLimit = 1e8;

// Never lets a stray coordinate make the view fit unusable. Both ends are
// held inside the limits, so a box seeded beyond a limit does not turn
// inside out (least above greatest).
void Clamp(TDrawBox& b) {
  for (double* e : {&b.DrawXmin, &b.DrawYmin, &b.DrawXmax, &b.DrawYmax}) {
    *e = std::clamp(*e, -kExtentLimit, kExtentLimit);
  }
}

// The drawn entities of one list (inserts are drawn through the tree).
void AddDrawn(TDrawBox& box, const JwwListsView& l, const TBlockTrans* t) {
  ForEachEntity(l, -1, [&](const TEntityRef&, const auto& e) {
    if constexpr (!std::is_same_v<std::decay_t<decltype(e)>, TEntJwwBlock>) {
      if (!IsSettingsText(e)) box.Add(EntityBox(e, t));
    }
  });
}

// The first entity's reference point, in kind order; false for an empty drawing
// (Jw_cad's settings texts alone are no drawing).
bool Seed(const TJwwData& d, TDrawBox& box) {
  auto seed = [&](double x, double y) {
    box.Add(x, y);
    return true;
  };
  if (UsedEntries(d.EntLine, d.EntLineN) > 0)
    return seed(d.EntLine[0].start_x, d.EntLine[0].start_y);
  if (UsedEntries(d.EntEnko, d.EntEnkoN) > 0)
    return seed(d.EntEnko[0].start_x, d.EntEnko[0].start_y);
  if (UsedEntries(d.EntTen, d.EntTenN) > 0) return seed(d.EntTen[0].start_x, d.EntTen[0].start_y);
  for (size_t i = 0; i < UsedEntries(d.EntMoji, d.EntMojiN); ++i) {
    if (!IsSettingsText(d.EntMoji[i])) return seed(d.EntMoji[i].start_x, d.EntMoji[i].start_y);
  }
  if (UsedEntries(d.EntSunpo, d.EntSunpoN) > 0) {
    return seed(d.EntSunpo[0].Sen.start_x, d.EntSunpo[0].Sen.start_y);
  }
  if (UsedEntries(d.EntSolid, d.EntSolidN) > 0) {
    return seed(d.EntSolid[0].start_x, d.EntSolid[0].start_y);
  }
  if (UsedEntries(d.EntBlock, d.EntBlockN) > 0) {
    return seed(d.EntBlock[0].DPKijunTen_x, d.EntBlock[0].DPKijunTen_y);
  }
  return false;
}

}  // namespace

TDrawBox TJwwData::GetMinMaxZahyo(const TDrawBox& before) const {
  TDrawBox box;
  if (!Seed(*this, box)) return before;

  AddDrawn(box, JwwListsView::Of(*this), nullptr);
  ForEachUsed(EntBlockTree, EntBlockTreeN, [&](const TEntJwwBlockTree& node) {
    const TEntJwwBlockDef* def = DefinitionOf(*this, node.defno);
    if (def == nullptr) return;
    const TBlockTrans t = BlockTransOf(node);
    AddDrawn(box, JwwListsView::Of(*def), &t);
  });
  Clamp(box);

  // An axis with no real coordinate at all keeps what it had, as an empty
  // drawing does.
  if (std::isnan(box.DrawXmin)) box.DrawXmin = before.DrawXmin;
  if (std::isnan(box.DrawYmin)) box.DrawYmin = before.DrawYmin;
  if (std::isnan(box.DrawXmax)) box.DrawXmax = before.DrawXmax;
  if (std::isnan(box.DrawYmax)) box.DrawYmax = before.DrawYmax;
  return box;
}

}  // namespace quenlo
