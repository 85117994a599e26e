/*
 * Builds, for one side of a comparison, the highlight class of every item that side draws, and
 * picks the colours highlight mode paints them in. Build walks each change's items that the side
 * holds, classifies them through SideClass and records them with Mark. Top-level entities go into
 * main_ by kind and index, block nodes into node_, and entities inside a node into content_,
 * flagged in nodeNamed_. Nodes without a class of their own then take their parent's class, and
 * ClassOf reads all this back, giving Unchanged for anything never marked.
 */
#include "viewer/Highlight.h"

#include <cmath>

#include "compare/KeyHash.h"
#include "jww/UsedEntries.h"

namespace quenlo {

namespace {

constexpr uint32_t kRed = 0xFFFF0000, kBlue = 0xFF0000FF;
constexpr uint32_t kOrange = 0xFFE69F00, kSafeBlue = 0xFF0072B2, kBlack = 0xFF000000;
// Third colours in order of preference, each tried against both slots.
constexpr uint32_t kThirds[] = {0xFFFF00FF, 0xFF00A000, 0xFFFF8000, kBlack};
// Colours closer than this (RGB distance) read as the same in a drawing.
constexpr double kSameColour = 160;

// Euclidean distance over the red, green and blue bytes, alpha ignored; kRed and the first of
// kThirds are 255 apart, since only their blue bytes differ, by 255.
double Distance(uint32_t a, uint32_t b) {
  double sum = 0;
  for (int shift : {16, 8, 0}) {
    const double d =
        static_cast<double>((a >> shift) & 0xFF) - static_cast<double>((b >> shift) & 0xFF);
    sum += d * d;
  }
  return std::sqrt(sum);
}

// Slot 1 reads an item's old side and slot 2 its new side. A move therefore shows where it was in
// the removed class and where it went in the added one. A text change drawn aside shows as removed
// on slot 1 and as aside on slot 2.
THighlightClass SideClass(const TChangedItem& item, int slot) {
  switch (item.cls) {
    case TChangeClass::Removed:
      return THighlightClass::Removed;
    case TChangeClass::Added:
      return THighlightClass::Added;
    case TChangeClass::Grouped:  // the same shapes, held another way
    case TChangeClass::Exploded:
    case TChangeClass::Renamed:
      return THighlightClass::Unchanged;
    case TChangeClass::Moved:  // two places: each side in its own colour
    case TChangeClass::MovedChanged:
      return slot == 1 ? THighlightClass::Removed : THighlightClass::Added;
    default:
      if (DrawnAside(item)) return slot == 1 ? THighlightClass::Removed : THighlightClass::Aside;
      return THighlightClass::Changed;  // either side of a pair in one place
  }
}

template <typename T>
T At(const std::vector<T>& v, int32_t i, T fallback) {
  return i >= 0 && static_cast<size_t>(i) < v.size() ? v[static_cast<size_t>(i)] : fallback;
}

}  // namespace

bool DrawnAside(const TChangedItem& item) {
  return item.cls == TChangeClass::Text && item.kind == TItemKind::Text && item.hasOld &&
         item.hasNew;
}

size_t THighlight::ContentHash::operator()(const ContentKey& k) const {
  return static_cast<size_t>(
      KeyMix(KeyMix(static_cast<uint64_t>(k.node), k.kind), static_cast<uint64_t>(k.index)));
}

void THighlight::Mark(const TItemSource& src, THighlightClass c) {
  auto put = [&](std::vector<THighlightClass>& v, int32_t i) {
    if (i < 0) return;
    if (static_cast<size_t>(i) >= v.size()) v.resize(static_cast<size_t>(i) + 1);
    v[static_cast<size_t>(i)] = c;
  };
  // A node below zero means a top-level entity; only those with no def and a kind strictly between
  // kJwwNone and kJwwBlock are kept, and others are dropped.
  if (src.node < 0) {
    if (src.ref.def < 0 && src.ref.kind > kJwwNone && src.ref.kind < kJwwBlock) {
      put(main_[src.ref.kind], src.ref.index);
    }
  } else if (src.ref.kind == kJwwBlock) {
    put(node_, src.node);
  } else {
    // An entity inside a node is keyed by node, kind and index; the nodeNamed_ flag lets ClassOf
    // skip the map for nodes with no such entries.
    content_[{src.node, src.ref.kind, src.ref.index}] = c;
    if (static_cast<size_t>(src.node) >= nodeNamed_.size()) nodeNamed_.resize(src.node + 1, 0);
    nodeNamed_[static_cast<size_t>(src.node)] = 1;
  }
}

std::shared_ptr<const THighlight> THighlight::Build(const TCompareResult& result, int slot,
                                                    const TJwwData& doc) {
  auto h = std::make_shared<THighlight>();
  // Inserts the comparison names, by node; the rest filled in below.
  const size_t nodes = UsedEntries(doc.EntBlockTree, doc.EntBlockTreeN);
  h->node_.assign(nodes, THighlightClass::Unchanged);
  // Marks nodes given a class of their own by a block item, so the inheritance pass below leaves
  // them as they are.
  std::vector<char> named(nodes, 0);
  for (const TChange& change : result.changes) {
    for (const TChangedItem& item : change.items) {
      const bool mine = slot == 1 ? item.hasOld : item.hasNew;
      if (!mine) continue;
      const TItemSource& src = slot == 1 ? item.oldSrc : item.newSrc;
      h->Mark(src, SideClass(item, slot));
      if (src.node >= 0 && static_cast<size_t>(src.node) < nodes && src.ref.kind == kJwwBlock) {
        named[static_cast<size_t>(src.node)] = 1;
      }
    }
  }
  // Mark grows node_ to any node index it meets, even past the tree's used entries.
  h->node_.resize(nodes);  // drop nodes the drawing does not have
  // Parents come before their children in the tree.
  for (size_t i = 0; i < nodes; ++i) {
    const int32_t parent = doc.EntBlockTree[i].parent;
    // Since parent < i, the parent's class is already final, so a class spreads down a whole chain
    // in one pass. With parent 1 marked Added, an unnamed child 3 and its unnamed child 5 both
    // become Added. A node whose parent is not before it stays Unchanged.
    if (named[i] == 0 && parent >= 0 && static_cast<size_t>(parent) < i) {
      h->node_[i] = h->node_[static_cast<size_t>(parent)];
    }
  }
  return h;
}

THighlightClass THighlight::ClassOf(const TEntityRef& ref, int32_t node) const {
  if (node < 0) {
    // Kinds outside main_'s range read as Unchanged rather than indexing past it.
    if (ref.kind <= kJwwNone || ref.kind >= static_cast<int32_t>(kKinds)) {
      return THighlightClass::Unchanged;
    }
    return At(main_[ref.kind], ref.index, THighlightClass::Unchanged);
  }
  // Only a node with content entries is looked up in the map; any other entity inside a node takes
  // the node's class, inherited by Build.
  if (At<char>(nodeNamed_, node, 0) != 0) {
    const auto it = content_.find({node, ref.kind, ref.index});
    if (it != content_.end()) return it->second;
  }
  return NodeClass(node);
}

THighlightClass THighlight::NodeClass(int32_t node) const {
  return At(node_, node, THighlightClass::Unchanged);
}

THighlightColours HighlightColours(THighlightPalette palette, std::optional<uint32_t> slot1,
                                   std::optional<uint32_t> slot2) {
  if (palette == THighlightPalette::ColourBlindSafe) {
    // The colour-blind palette is fixed and ignores both overrides.
    return {kHighlightGrey, kOrange, kSafeBlue, kBlack};
  }
  // An override is forced opaque; with none, removed items show in kRed and added ones in kBlue.
  const uint32_t removed = slot1.value_or(kRed) | 0xFF000000u;
  const uint32_t added = slot2.value_or(kBlue) | 0xFF000000u;
  uint32_t changed = kBlack;
  // The changed colour is the first of kThirds at least kSameColour from both; with kRed and kBlue
  // the first lies 255 from each and is taken. If none qualifies, kBlack stays.
  for (const uint32_t c : kThirds) {
    if (Distance(c, removed) >= kSameColour && Distance(c, added) >= kSameColour) {
      changed = c;
      break;
    }
  }
  return {kHighlightGrey, removed, added, changed};
}

}  // namespace quenlo
