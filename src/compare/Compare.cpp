/*
 * Compares two drawings and turns the differences into numbered changes. CompareDrawings first
 * collects each drawing's items with keys, leaving out records that stand equal and in step, and
 * matches equal keys. When most of NEW stays unmatched, it tries one common displacement and keeps
 * the shifted comparison if that matches more. The leftovers go to the move matcher and the block
 * change finder, and ChangeMaker turns their pairs and remainders into TChangedItems. These are
 * sorted into the drawings' own order, grouped by place with a gap and span scaled to SheetSide,
 * and joined by the block definition changes.
 */
#include "compare/Compare.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <iterator>
#include <limits>
#include <tuple>
#include <type_traits>
#include <utility>

#include "common/ShiftJis.h"
#include "compare/BlockChanges.h"
#include "compare/ChangeRegions.h"
#include "compare/ChangeText.h"
#include "compare/CompareItems.h"
#include "compare/DefinitionChanges.h"
#include "compare/InStepPairs.h"
#include "compare/ItemPieces.h"
#include "compare/LooseItems.h"
#include "compare/Matching.h"
#include "compare/MovePairing.h"
#include "jww/EntityBox.h"
#include "jww/EntityWalk.h"

namespace quenlo {

namespace {

// An item's place in its drawings: the entities it stands for, OLD's first.
auto SourceOrder(const TChangedItem& i) {
  // An absent side sorts as INT32_MIN, so items with no OLD entity come before every item that has
  // one.
  auto ref = [](bool has, const TItemSource& s) {
    return has ? std::make_tuple(s.ref.def, static_cast<int>(s.ref.kind), s.ref.index, s.node)
               : std::make_tuple(INT32_MIN, 0, INT32_MIN, INT32_MIN);
  };
  // The class is the last key, so it breaks ties between items that stand for the same entities.
  return std::make_tuple(ref(i.hasOld, i.oldSrc), ref(i.hasNew, i.newSrc), static_cast<int>(i.cls));
}

// Sorts items by SourceOrder, moving each once: they are large and many.
void SortBySource(std::vector<TChangedItem>& items) {
  using Order = decltype(SourceOrder(items[0]));
  // decltype does not evaluate items[0], so an empty list is fine here.
  std::vector<std::pair<Order, uint32_t>> order;
  order.reserve(items.size());
  for (uint32_t i = 0; i < items.size(); ++i) order.emplace_back(SourceOrder(items[i]), i);
  std::sort(order.begin(), order.end());
  // In place, cycle by cycle: a sorted copy would double the peak.
  std::vector<uint32_t> from(items.size());
  // from[i] is the index of the item that belongs at place i.
  for (uint32_t i = 0; i < items.size(); ++i) from[i] = order[i].second;
  // Each cycle of the permutation is rotated with one item held aside. With from = [2, 0, 1],
  // items[0] is held, place 0 takes old item 2, place 2 takes old item 1 and place 1 takes the
  // held one, giving [old 2, old 0, old 1].
  for (uint32_t start = 0; start < items.size(); ++start) {
    if (from[start] == start) continue;
    TChangedItem held = std::move(items[start]);
    uint32_t at = start;
    while (from[at] != start) {
      items[at] = std::move(items[from[at]]);
      const uint32_t next = from[at];
      // A place is marked done as it fills, so a later start in the same cycle skips it.
      from[at] = at;
      at = next;
    }
    items[at] = std::move(held);
    from[at] = at;
  }
}

// Used when the options give no tolerance that is positive and finite.
constexpr double kDefaultTolerance = 0.01;
// Changes closer than this share of the drawing's larger side join.
constexpr double kGapShare = 0.01;
// A change spans at most this share of it, unless one item alone is larger.
constexpr double kSpanShare = 0.1;
// An offset is kept to this resolution, so its rounding does not spread
// into every coordinate it is taken from.
constexpr double kOffsetStep = 1e-6;

TFieldChange Numeric(const char* field, uint32_t a, uint32_t b) {
  // A numeric field keeps no layer indexes, so they stay -1.
  return {field, std::to_string(a), std::to_string(b), true};
}

// "1-A", and "1-A 平面図/壁" where the drawing names the group or the layer.
std::string LayerLabel(const TJwwData& doc, uint16_t index) {
  // Index 26 gives "1-A"; with its group named 平面図 and its layer unnamed, the label reads "1-A
  // 平面図/".
  std::string label = LayerName(index);
  const size_t group = index / 16;
  // A name is looked up only where the drawing has that many entries. A missing or empty name
  // leaves its side of the slash empty.
  const std::u16string* g = group < doc.EntLgrp.size() ? &doc.EntLgrp[group].aStrGLayName : nullptr;
  const std::u16string* l = index < doc.EntLay.size() ? &doc.EntLay[index].aStrLayName : nullptr;
  const bool named = (g != nullptr && !g->empty()) || (l != nullptr && !l->empty());
  if (named) {
    label += " " + (g != nullptr ? StrToUtf8(*g) : std::string()) + "/" +
             (l != nullptr ? StrToUtf8(*l) : std::string());
  }
  return label;
}

std::vector<TFieldChange> AttributeFields(const TJwwData& da, const TItemAttrs& a,
                                          const TJwwData& db, const TItemAttrs& b) {
  // Only fields that differ are listed, and always in this order: layer, pen colour, line type,
  // pen width, solid colour.
  std::vector<TFieldChange> f;
  if (a.layer != b.layer) {
    f.push_back(
        {"layer", LayerLabel(da, a.layer), LayerLabel(db, b.layer), false, a.layer, b.layer});
  }
  if (a.penColour != b.penColour) f.push_back(Numeric("pen_colour", a.penColour, b.penColour));
  if (a.lineType != b.lineType) f.push_back(Numeric("line_type", a.lineType, b.lineType));
  if (a.penWidth != b.penWidth) f.push_back(Numeric("pen_width", a.penWidth, b.penWidth));
  if (a.ownColour != b.ownColour) f.push_back(Numeric("solid_colour", a.ownColour, b.ownColour));
  return f;
}

// What the report needs of the items on both sides.
class ChangeMaker {
 public:
  // Holds references, so the maker must not outlive the two sides it was built on.
  ChangeMaker(const TMatchSide& a, const TMatchSide& b) : a_(a), b_(b) {}

  TChangedItem Removed(uint32_t i, TChangeClass cls = TChangeClass::Removed) const {
    // Kind, name, text and box come from OLD; oldBox equals box because the item has no new place.
    TChangedItem c = Base(cls, a_, i);
    c.hasOld = true;
    c.oldSrc = a_.items[i].src;
    c.oldBox = c.box;
    return c;
  }
  TChangedItem Added(uint32_t j, TChangeClass cls = TChangeClass::Added) const {
    TChangedItem c = Base(cls, b_, j);
    c.hasNew = true;
    c.newSrc = b_.items[j].src;
    c.newBox = c.box;
    return c;
  }
  TChangedItem Paired(TChangeClass cls, const TItemPair& p) const {
    // Starts as NEW's item, so kind, name and text are NEW's. OLD's source and box are then added,
    // and box becomes the union of both places.
    TChangedItem c = Added(p.b);
    c.cls = cls;
    c.hasOld = true;
    c.oldSrc = a_.items[p.a].src;
    c.oldBox = ItemBox(a_.doc, c.oldSrc, a_.shift);
    c.box.Add(c.oldBox);
    TItemForm fa, fb;
    ItemFormOf(a_.doc, c.oldSrc, a_.shift, fa);
    ItemFormOf(b_.doc, c.newSrc, b_.shift, fb);
    const bool moved = cls == TChangeClass::Moved || cls == TChangeClass::MovedChanged;
    // The displacement is measured between the centroids of the two forms, and only for the moved
    // classes; other classes keep (0, 0).
    if (moved) {
      const TGraph_Point ca = fa.Centroid(), cb = fb.Centroid();
      c.dx = cb.x - ca.x;
      c.dy = cb.y - ca.y;
    }
    if (cls == TChangeClass::Attributes || cls == TChangeClass::MovedChanged) {
      c.fields = AttributeFields(a_.doc, fa.attrs, b_.doc, fb.attrs);
    }
    if (cls == TChangeClass::Renamed && fa.text != nullptr && fb.text != nullptr) {
      c.fields.push_back({"name", BlockUserName(*fa.text), BlockUserName(*fb.text), false});
    }
    // A string field is added only when the strings differ; it is named "value" when NEW's item is
    // a dimension.
    if ((cls == TChangeClass::Text || cls == TChangeClass::MovedChanged) && fa.text != nullptr &&
        fb.text != nullptr && *fa.text != *fb.text) {
      c.fields.push_back({fb.kind == TItemKind::Dimension ? "value" : "text", StrToUtf8(*fa.text),
                          StrToUtf8(*fb.text), false});
    }
    return c;
  }

  // What the item draws at its old and new places.
  void AppendPieces(const TChangedItem& c, TItemPieces& out) const {
    const size_t before = out.pieces.size();
    TItemForm f;
    // Pieces at the old place come first, then those at the new place, each given its own box.
    if (c.hasOld && ItemFormOf(a_.doc, c.oldSrc, a_.shift, f)) {
      // Qualified because the member of the same name hides the namespace function inside the
      // class.
      quenlo::AppendPieces(f, c.oldBox, out.pieces);
    }
    if (c.hasNew && ItemFormOf(b_.doc, c.newSrc, b_.shift, f)) {
      quenlo::AppendPieces(f, c.newBox, out.pieces);
    }
    // Nowhere: such items meet one another.
    constexpr double kNowhere = std::numeric_limits<double>::quiet_NaN();
    // Every item gets at least one piece, so EndItem always closes a range that is not empty.
    if (out.pieces.size() == before) out.pieces.push_back({{kNowhere, kNowhere}, {}});
    out.EndItem();
  }

 private:
  static TChangedItem Base(TChangeClass cls, const TMatchSide& s, uint32_t i) {
    TChangedItem c;
    c.cls = cls;
    const TItemSource& src = s.items[i].src;
    TItemForm f;
    // When no form can be built, kind stays Line and name and text stay empty, but the box is
    // still taken.
    if (ItemFormOf(s.doc, src, s.shift, f)) {
      c.kind = f.kind;
      // Only inserts carry a name and only texts and dimensions carry a string, which Phrase and
      // Strings rely on.
      if (f.kind == TItemKind::Insert && f.text != nullptr) c.name = BlockUserName(*f.text);
      if ((f.kind == TItemKind::Text || f.kind == TItemKind::Dimension) && f.text != nullptr) {
        c.text = StrToUtf8(*f.text);
      }
    }
    c.box = ItemBox(s.doc, src, s.shift);
    return c;
  }

  const TMatchSide& a_;
  const TMatchSide& b_;
};

// The larger side of both drawings together; 0 when empty or not finite.
// Measured on the main lists and the inserts' base points: walking every
// insert's contents would cost what the comparison's bounds are there to
// spare. Records of b flagged in `sameInA` equal one of a, which covers them.
double SheetSide(const TJwwData& a, const TJwwData& b, const TListFlags& sameInA) {
  TDrawBox box;
  for (const TJwwData* d : {&a, &b}) {
    ForEachEntity(d->entities, -1, [&](const TEntityRef& r, const auto& e) {
      // Inserts in the main lists are skipped; their base points come from the block tree below.
      if constexpr (!std::is_same_v<std::decay_t<decltype(e)>, TEntJwwBlock>) {
        const std::vector<uint8_t>& same = sameInA[r.kind];
        // A NEW record flagged as equal to one of OLD is skipped, since its equal in OLD is
        // already in the box.
        if (d == &b && static_cast<size_t>(r.index) < same.size() && same[r.index] != 0) return;
        box.Add(EntityBox(e, nullptr));
      }
    });
    const size_t nodes = UsedEntries(d->EntBlockTree, d->EntBlockTreeN);
    for (size_t i = 0; i < nodes; ++i) box.Add(d->EntBlockTree[i].x, d->EntBlockTree[i].y);
  }
  double side = 0;
  // For example, a box 42000 wide and 29700 tall gives 42000.
  if (!box.Empty()) side = std::max(box.DrawXmax - box.DrawXmin, box.DrawYmax - box.DrawYmin);
  return std::isfinite(side) ? side : 0;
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
    case TChangeClass::MovedChanged:
      return "moved_changed";
    case TChangeClass::Grouped:
      return "grouped";
    case TChangeClass::Exploded:
      return "exploded";
    case TChangeClass::Renamed:
      return "renamed";
  }
  return "mixed";
}

TCompareResult CompareDrawings(const TJwwData& oldDoc, const TJwwData& newDoc,
                               const TCompareOptions& options) {
  // A tolerance that is zero, negative, NaN or infinite falls back to 0.01.
  const double tol = std::isfinite(options.tolerance) && options.tolerance > 0 ? options.tolerance
                                                                               : kDefaultTolerance;
  TCompareResult r;
  r.tolerance = tol;
  const std::vector<char> changedOld = ChangedDefinitions(oldDoc, newDoc, tol);
  // Both directions are needed because each vector flags the definitions of its own drawing.
  const std::vector<char> changedNew = ChangedDefinitions(newDoc, oldDoc, tol);
  const TCompareBounds& bounds = options.bounds;
  std::vector<TCompareItem> a, b;
  // Records equal and in step need no key; a drawing past the work bound is
  // compared as far as the bound, keys and all.
  const TInStepPairs inStep = PairInStep(oldDoc.entities, newDoc.entities);
  // In-step pairs count as equal without being collected.
  size_t walked = inStep.pairs;
  bool wholeOld = CollectItems(oldDoc, changedOld, {}, tol, bounds.work, a, &inStep.oldPaired);
  bool wholeNew = CollectItems(newDoc, changedNew, {}, tol, bounds.work, b, &inStep.newPaired);
  // If either side hits the work bound, both sides are collected again with nothing left out. The
  // bound then cuts a full list on each side, and walked no longer adds to the equal count.
  if (!wholeOld || !wholeNew) {
    walked = 0;
    wholeOld = CollectItems(oldDoc, changedOld, {}, tol, bounds.work, a);
    wholeNew = CollectItems(newDoc, changedNew, {}, tol, bounds.work, b);
  }
  TPairBudget budget{bounds.pairs};
  std::vector<uint32_t> restA, restB;
  std::vector<TItemPair> regrouped;
  size_t equal = walked + MatchEqual(a, b, restA, restB, regrouped);

  // Most of NEW unmatched: look for one translation that explains it.
  TGraph_Point shift;
  std::vector<Loose> looseA, looseB;
  bool prepared = false;
  // Tried when less than half of NEW is accounted for, with b holding NEW's collected items and
  // walked its in-step ones. For example, with 1000 NEW items, none in step and 300 equal, 600 <
  // 1000, so a displacement is sought. Both sides need leftovers.
  if (2 * equal < b.size() + walked && !restA.empty() && !restB.empty()) {
    looseA = Prepare({oldDoc, a, {}}, restA, tol);
    looseB = Prepare({newDoc, b, {}}, restB, tol);
    // Set so the loose lists are not built twice when no offset is kept.
    prepared = true;
    const std::optional<TGraph_Point> d = CommonDisplacement(looseA, looseB, tol, budget);
    // A displacement within the tolerance is not taken as an offset.
    if (d && std::hypot(d->x, d->y) > tol) {
      // Rounded to kOffsetStep, so (900.0000004, -0.0000012) becomes (900, -0.000001).
      const TGraph_Point step{std::round(d->x / kOffsetStep) * kOffsetStep,
                              std::round(d->y / kOffsetStep) * kOffsetStep};
      // Under an offset nothing stands in step: all of OLD against all of NEW.
      std::vector<TCompareItem> wholeA, shifted;
      std::vector<uint32_t> shiftedRestA, shiftedRestB;
      // In-step pairs assume no offset, so when walked is nonzero OLD is collected again in full;
      // otherwise a is already complete.
      if (walked != 0) CollectItems(oldDoc, changedOld, {}, tol, bounds.work, wholeA);
      std::vector<TCompareItem>& allA = walked != 0 ? wholeA : a;
      const bool wholeShifted = CollectItems(newDoc, changedNew, step, tol, bounds.work, shifted);
      std::vector<TItemPair> shiftedRegrouped;
      const size_t shiftedEqual =
          MatchEqual(allA, shifted, shiftedRestA, shiftedRestB, shiftedRegrouped);
      // Kept while half the drawing changed besides.
      if (shiftedEqual > equal && 4 * shiftedEqual > shifted.size()) {
        if (walked != 0) a = std::move(wholeA);
        b = std::move(shifted);
        wholeNew = wholeShifted;
        restA = std::move(shiftedRestA);
        restB = std::move(shiftedRestB);
        regrouped = std::move(shiftedRegrouped);
        equal = shiftedEqual;
        // The loose lists were built from the unshifted lists, so they are built again below.
        prepared = false;
        shift = step;
        r.offset = true;
        r.dx = step.x;
        r.dy = step.y;
      }
    }
  }

  const TMatchSide sa{oldDoc, a, {}}, sb{newDoc, b, shift};
  // A maxMove that is not positive, including NaN, becomes 0; infinity passes through unchanged.
  const double maxMove = options.maxMove > 0 ? options.maxMove : 0;
  if (!prepared) {
    looseA = Prepare(sa, restA, tol);
    looseB = Prepare(sb, restB, tol);
  }
  TMatch m = MatchRest(sa, std::move(looseA), sb, std::move(looseB), equal, tol, maxMove, budget);
  const TBlockPairs blocks = FindBlockChanges(sa, sb, regrouped, m.removed, m.added, tol, budget);
  // Only one bound is reported, and the work bound takes precedence.
  if (!wholeOld || !wholeNew) {
    r.bound = "work";
    r.boundNote = "stopped at the bound of " + std::to_string(bounds.work) +
                  " items per drawing: compared the first " + std::to_string(a.size()) +
                  " items of OLD and " + std::to_string(b.size()) + " of NEW";
  } else if (budget.spent) {
    r.bound = "pairs";
    r.boundNote = "stopped at the bound of " + std::to_string(bounds.pairs) +
                  " pairs tried: items not paired by then are told as removed and added";
  }
  r.summary = {
      m.unchanged,           m.removed.size(),       m.added.size(),       m.moved.size(),
      m.attributes.size(),   m.text.size(),          m.modified.size(),    m.movedChanged.size(),
      blocks.grouped.size(), blocks.exploded.size(), blocks.renamed.size()};

  const ChangeMaker make(sa, sb);
  std::vector<TChangedItem> items;
  items.reserve(m.removed.size() + m.added.size() + m.moved.size() + m.attributes.size() +
                m.text.size() + m.modified.size() + m.movedChanged.size());
  for (uint32_t i : m.removed) items.push_back(make.Removed(i));
  for (uint32_t j : m.added) items.push_back(make.Added(j));
  for (const TItemPair& p : m.moved) items.push_back(make.Paired(TChangeClass::Moved, p));
  for (const TItemPair& p : m.attributes) items.push_back(make.Paired(TChangeClass::Attributes, p));
  for (const TItemPair& p : m.text) items.push_back(make.Paired(TChangeClass::Text, p));
  for (const TItemPair& p : m.modified) items.push_back(make.Paired(TChangeClass::Modified, p));
  for (const TItemPair& p : m.movedChanged) {
    items.push_back(make.Paired(TChangeClass::MovedChanged, p));
  }
  // Grouped items are NEW inserts and exploded ones are OLD inserts, so they take the boxes Added
  // and Removed give.
  for (uint32_t j : blocks.grouped) items.push_back(make.Added(j, TChangeClass::Grouped));
  for (uint32_t i : blocks.exploded) items.push_back(make.Removed(i, TChangeClass::Exploded));
  for (const TItemPair& p : blocks.renamed) items.push_back(make.Paired(TChangeClass::Renamed, p));
  // Grouping is greedy, so its input goes in an order of the drawings' own:
  // the item lists were sorted by keys whose string hashes differ between
  // standard libraries, and the page's build must number changes as the
  // desktop does.
  SortBySource(items);
  const double side = SheetSide(oldDoc, newDoc, inStep.newPaired);
  // With a side of 10000 and a tolerance of 0.01, the gap is max(100, 1) = 100 and the span is
  // max(1000, 400) = 1000.
  const double gap = std::max(side * kGapShare, tol * 100);
  // This call and the pieces loop must both run before items is moved into GroupChanges.
  std::vector<TChange> definitions = DefinitionChanges(items, oldDoc, newDoc, shift, tol);
  TItemPieces pieces;
  for (const TChangedItem& i : items) make.AppendPieces(i, pieces);
  r.changes =
      GroupChanges(std::move(items), pieces, gap, std::max(side * kSpanShare, gap * 4), tol);
  if (!definitions.empty()) {
    r.changes.insert(r.changes.end(), std::make_move_iterator(definitions.begin()),
                     std::make_move_iterator(definitions.end()));
    // GroupChanges already numbered its changes; once definition changes are added, all of them
    // are put in reading order and numbered again.
    NumberChanges(r.changes);
  }
  return r;
}

}  // namespace quenlo
