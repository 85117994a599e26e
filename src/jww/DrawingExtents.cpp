#include "jww/DrawingExtents.h"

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
void AddDrawn(TDrawBox& box, const EntityLists& l, const TBlockTrans* t) {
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
  if (d.entities.line.size() > 0)
    return seed(d.entities.line[0].start_x, d.entities.line[0].start_y);
  if (d.entities.enko.size() > 0)
    return seed(d.entities.enko[0].start_x, d.entities.enko[0].start_y);
  if (d.entities.ten.size() > 0) return seed(d.entities.ten[0].start_x, d.entities.ten[0].start_y);
  for (size_t i = 0; i < d.entities.moji.size(); ++i) {
    if (!IsSettingsText(d.entities.moji[i]))
      return seed(d.entities.moji[i].start_x, d.entities.moji[i].start_y);
  }
  if (d.entities.sunpo.size() > 0) {
    return seed(d.entities.sunpo[0].Sen.start_x, d.entities.sunpo[0].Sen.start_y);
  }
  if (d.entities.solid.size() > 0) {
    return seed(d.entities.solid[0].start_x, d.entities.solid[0].start_y);
  }
  if (d.entities.block.size() > 0) {
    return seed(d.entities.block[0].DPKijunTen_x, d.entities.block[0].DPKijunTen_y);
  }
  return false;
}

}  // namespace

TDrawBox DrawingExtents(const TJwwData& doc, const TDrawBox& before) {
  TDrawBox box;
  if (!Seed(doc, box)) return before;

  AddDrawn(box, doc.entities, nullptr);
  ForEachUsed(doc.EntBlockTree, doc.EntBlockTreeN, [&](const TEntJwwBlockTree& node) {
    const TEntJwwBlockDef* def = DefinitionOf(doc, node.defno);
    if (def == nullptr) return;
    const TBlockTrans t = BlockTransOf(node);
    AddDrawn(box, def->entities, &t);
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
