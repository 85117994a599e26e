#include "compare/DefinitionChanges.h"

#include <algorithm>
#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <utility>

#include "compare/ChangeRegions.h"
#include "compare/ChangeText.h"
#include "compare/KeyHash.h"
#include "jww/EntityBox.h"
#include "jww/EntityWalk.h"

namespace quenlo {

namespace {

// The definition an item is drawn by and the insert drawing it.
struct Origin {
  const std::u16string* name = nullptr;
  TGraph_Point place;
};

// A nested insert belongs to its parent's contents, an entity to its own
// node's; an item of the drawing itself has no origin.
std::optional<Origin> OriginOf(const TJwwData& doc, const TItemSource& src, TGraph_Point shift) {
  const size_t nodes = UsedEntries(doc.EntBlockTree, doc.EntBlockTreeN);
  if (src.node < 0 || static_cast<size_t>(src.node) >= nodes) return std::nullopt;
  int32_t host = src.node;
  if (src.ref.kind == kJwwBlock) host = doc.EntBlockTree[static_cast<size_t>(host)].parent;
  if (host < 0 || static_cast<size_t>(host) >= nodes) return std::nullopt;
  const TEntJwwBlockTree& n = doc.EntBlockTree[static_cast<size_t>(host)];
  const TEntJwwBlockDef* d = DefinitionOf(doc, n.defno);
  if (d == nullptr) return std::nullopt;
  const TBlockTrans t = BlockTransOf(n);
  return Origin{&d->strName, {t.bx - shift.x, t.by - shift.y}};
}

// Both of an item's places inside contents, told by NEW's where it has one.
std::optional<Origin> OriginOf(const TChangedItem& i, const TJwwData& oldDoc,
                               const TJwwData& newDoc, TGraph_Point shift) {
  std::optional<Origin> o, n;
  if (i.hasOld && !(o = OriginOf(oldDoc, i.oldSrc, {}))) return std::nullopt;
  if (i.hasNew && !(n = OriginOf(newDoc, i.newSrc, shift))) return std::nullopt;
  return n ? n : o;
}

bool Names(const TJwwData& doc, const std::u16string& name) {
  for (size_t k = 0; k < UsedEntries(doc.EntBlockDef, doc.EntBlockDefN); ++k) {
    if (doc.EntBlockDef[k].strName == name) return true;
  }
  return false;
}

std::string Uses(size_t n) { return n == 1 ? "used once" : "used " + std::to_string(n) + " times"; }

// Lists the inserts of one definition's change and says what changed at
// most of them.
void Describe(TChange& c, const std::vector<TGraph_Point>& placeOf, double tol) {
  std::map<std::pair<int64_t, int64_t>, size_t> useAt;
  std::vector<std::vector<TChangedItem>> itemsAt;
  for (size_t k = 0; k < c.items.size(); ++k) {
    const TGraph_Point p = placeOf[k];
    const auto [it, fresh] =
        useAt.try_emplace({Quantise(p.x, tol), Quantise(p.y, tol)}, c.inserts.size());
    if (fresh) {
      c.inserts.push_back({p.x, p.y, {}});
      itemsAt.emplace_back();
    }
    c.inserts[it->second].box.Add(c.items[k].box);
    itemsAt[it->second].push_back(c.items[k]);
    c.box.Add(c.items[k].box);
  }
  // Inserts may differ (one also moved, or added): the most common account
  // is the definition's.
  std::map<std::string, size_t> accounts;
  std::string common;
  size_t most = 0;
  for (const std::vector<TChangedItem>& at : itemsAt) {
    const std::string d = DescribeChange(at);
    if (const size_t n = ++accounts[d]; n > most) {
      most = n;
      common = d;
    }
  }
  std::sort(c.inserts.begin(), c.inserts.end(), [](const TBlockUse& a, const TBlockUse& b) {
    return std::make_tuple(-a.y, a.x) < std::make_tuple(-b.y, b.x);
  });
  c.cls = CommonClass(c.items);
  c.description = "block " + c.block + " changed: " + common + ", " + Uses(c.inserts.size());
}

}  // namespace

std::vector<TChange> DefinitionChanges(std::vector<TChangedItem>& items, const TJwwData& oldDoc,
                                       const TJwwData& newDoc, TGraph_Point shift, double tol) {
  std::map<std::u16string, size_t> changeOf;
  // A definition only one drawing has did not change: its inserts came or went.
  std::map<std::u16string, bool> inBoth;
  auto shared = [&](const std::u16string& name) {
    const auto [it, fresh] = inBoth.try_emplace(name, false);
    if (fresh) it->second = Names(oldDoc, name) && Names(newDoc, name);
    return it->second;
  };
  std::vector<TChange> changes;
  std::vector<std::vector<TGraph_Point>> placeOf;
  // The items of the drawing itself stay, in order, where they are.
  size_t kept = 0;
  for (TChangedItem& i : items) {
    const std::optional<Origin> o = OriginOf(i, oldDoc, newDoc, shift);
    if (!o || !shared(*o->name)) {
      if (&items[kept] != &i) items[kept] = std::move(i);
      ++kept;
      continue;
    }
    const auto [it, fresh] = changeOf.try_emplace(*o->name, changes.size());
    if (fresh) {
      changes.emplace_back().block = BlockUserName(*o->name);
      placeOf.emplace_back();
    }
    changes[it->second].items.push_back(std::move(i));
    placeOf[it->second].push_back(o->place);
  }
  items.erase(items.begin() + static_cast<std::ptrdiff_t>(kept), items.end());
  for (size_t k = 0; k < changes.size(); ++k) Describe(changes[k], placeOf[k], tol);
  return changes;
}

}  // namespace quenlo
