#include "compare/Compare.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "common/ShiftJis.h"
#include "compare/ChangeRegions.h"
#include "compare/ChangeText.h"
#include "compare/CompareItems.h"
#include "compare/Matching.h"
#include "compare/MovePairing.h"

namespace quenlo {

namespace {

constexpr double kDefaultTolerance = 0.01;
// Changes closer than this share of the drawing's larger side join.
constexpr double kGapShare = 0.01;
// An offset is kept to this resolution, so its rounding does not spread
// into every coordinate it is taken from.
constexpr double kOffsetStep = 1e-6;

TFieldChange Numeric(const char* field, uint32_t a, uint32_t b) {
  return {field, std::to_string(a), std::to_string(b), true};
}

std::vector<TFieldChange> AttributeFields(const TItemAttrs& a, const TItemAttrs& b) {
  std::vector<TFieldChange> f;
  if (a.layer != b.layer) f.push_back({"layer", LayerName(a.layer), LayerName(b.layer), false});
  if (a.penColour != b.penColour) f.push_back(Numeric("pen_colour", a.penColour, b.penColour));
  if (a.lineType != b.lineType) f.push_back(Numeric("line_type", a.lineType, b.lineType));
  if (a.penWidth != b.penWidth) f.push_back(Numeric("pen_width", a.penWidth, b.penWidth));
  if (a.ownColour != b.ownColour) f.push_back(Numeric("solid_colour", a.ownColour, b.ownColour));
  return f;
}

// What the report needs of the items on both sides.
class ChangeMaker {
 public:
  ChangeMaker(const TMatchSide& a, const TMatchSide& b) : a_(a), b_(b) {}

  TChangedItem Removed(uint32_t i) const {
    TChangedItem c = Base(TChangeClass::Removed, a_, i);
    c.hasOld = true;
    c.oldSrc = a_.items[i].src;
    return c;
  }
  TChangedItem Added(uint32_t j) const {
    TChangedItem c = Base(TChangeClass::Added, b_, j);
    c.hasNew = true;
    c.newSrc = b_.items[j].src;
    return c;
  }
  TChangedItem Paired(TChangeClass cls, const TItemPair& p) const {
    TChangedItem c = Added(p.b);
    c.cls = cls;
    c.hasOld = true;
    c.oldSrc = a_.items[p.a].src;
    TItemForm fa, fb;
    ItemFormOf(a_.doc, c.oldSrc, a_.shift, fa);
    ItemFormOf(b_.doc, c.newSrc, b_.shift, fb);
    if (cls == TChangeClass::Moved) {
      const TGraph_Point ca = fa.Centroid(), cb = fb.Centroid();
      c.dx = cb.x - ca.x;
      c.dy = cb.y - ca.y;
    } else if (cls == TChangeClass::Attributes) {
      c.fields = AttributeFields(fa.attrs, fb.attrs);
    } else if (cls == TChangeClass::Text && fa.text != nullptr && fb.text != nullptr) {
      c.fields.push_back({fb.kind == TItemKind::Dimension ? "value" : "text", StrToUtf8(*fa.text),
                          StrToUtf8(*fb.text), false});
    }
    return c;
  }

 private:
  static TChangedItem Base(TChangeClass cls, const TMatchSide& s, uint32_t i) {
    TChangedItem c;
    c.cls = cls;
    const TItemSource& src = s.items[i].src;
    TItemForm f;
    if (ItemFormOf(s.doc, src, s.shift, f)) {
      c.kind = f.kind;
      if (f.kind == TItemKind::Insert && f.text != nullptr) c.name = StrToUtf8(*f.text);
    }
    c.box = ItemBox(s.doc, src, s.shift);
    return c;
  }

  const TMatchSide& a_;
  const TMatchSide& b_;
};

double GapOf(const TJwwData& a, const TJwwData& b, double tol) {
  TDrawBox box = a.GetMinMaxZahyo(TDrawBox{});
  box.Add(b.GetMinMaxZahyo(TDrawBox{}));
  double side = 0;
  if (!box.Empty()) side = std::max(box.DrawXmax - box.DrawXmin, box.DrawYmax - box.DrawYmin);
  if (!std::isfinite(side)) side = 0;
  return std::max(side * kGapShare, tol * 100);
}

}  // namespace

const char* ChangeClassName(TChangeClass c) {
  switch (c) {
    case TChangeClass::Removed:
      return "removed";
    case TChangeClass::Added:
      return "added";
    case TChangeClass::Moved:
      return "moved";
    case TChangeClass::Attributes:
      return "attributes";
    case TChangeClass::Text:
      return "text";
    case TChangeClass::Mixed:
      return "mixed";
    case TChangeClass::Modified:
      return "modified";
  }
  return "mixed";
}

TCompareResult CompareDrawings(const TJwwData& oldDoc, const TJwwData& newDoc,
                               const TCompareOptions& options) {
  const double tol = std::isfinite(options.tolerance) && options.tolerance > 0 ? options.tolerance
                                                                               : kDefaultTolerance;
  TCompareResult r;
  r.tolerance = tol;
  const std::vector<char> changedOld = ChangedDefinitions(oldDoc, newDoc, tol);
  const std::vector<char> changedNew = ChangedDefinitions(newDoc, oldDoc, tol);
  std::vector<TCompareItem> a, b;
  CollectItems(oldDoc, changedOld, {}, tol, a);
  CollectItems(newDoc, changedNew, {}, tol, b);
  std::vector<uint32_t> restA, restB;
  size_t equal = MatchEqual(a, b, restA, restB);

  // Most of NEW unmatched: look for one translation that explains it.
  TGraph_Point shift;
  if (2 * equal < b.size() && !restA.empty() && !restB.empty()) {
    const std::optional<TGraph_Point> d =
        CommonDisplacement({oldDoc, a, {}}, restA, {newDoc, b, {}}, restB, tol);
    if (d && std::hypot(d->x, d->y) > tol) {
      const TGraph_Point step{std::round(d->x / kOffsetStep) * kOffsetStep,
                              std::round(d->y / kOffsetStep) * kOffsetStep};
      std::vector<TCompareItem> shifted;
      std::vector<uint32_t> shiftedRestA, shiftedRestB;
      CollectItems(newDoc, changedNew, step, tol, shifted);
      const size_t shiftedEqual = MatchEqual(a, shifted, shiftedRestA, shiftedRestB);
      // Kept while half the drawing changed besides.
      if (shiftedEqual > equal && 4 * shiftedEqual > shifted.size()) {
        b = std::move(shifted);
        restA = std::move(shiftedRestA);
        restB = std::move(shiftedRestB);
        equal = shiftedEqual;
        shift = step;
        r.offset = true;
        r.dx = step.x;
        r.dy = step.y;
      }
    }
  }

  const TMatchSide sa{oldDoc, a, {}}, sb{newDoc, b, shift};
  const double maxMove = options.maxMove > 0 ? options.maxMove : 0;
  const TMatch m = MatchRest(sa, std::move(restA), sb, std::move(restB), equal, tol, maxMove);
  r.summary = {m.unchanged,         m.removed.size(), m.added.size(),   m.moved.size(),
               m.attributes.size(), m.text.size(),    m.modified.size()};

  const ChangeMaker make(sa, sb);
  std::vector<TChangedItem> items;
  items.reserve(m.removed.size() + m.added.size() + m.moved.size() + m.attributes.size() +
                m.text.size() + m.modified.size());
  for (uint32_t i : m.removed) items.push_back(make.Removed(i));
  for (uint32_t j : m.added) items.push_back(make.Added(j));
  for (const TItemPair& p : m.moved) items.push_back(make.Paired(TChangeClass::Moved, p));
  for (const TItemPair& p : m.attributes) items.push_back(make.Paired(TChangeClass::Attributes, p));
  for (const TItemPair& p : m.text) items.push_back(make.Paired(TChangeClass::Text, p));
  for (const TItemPair& p : m.modified) items.push_back(make.Paired(TChangeClass::Modified, p));
  r.changes = GroupChanges(std::move(items), GapOf(oldDoc, newDoc, tol), tol);
  return r;
}

}  // namespace quenlo
