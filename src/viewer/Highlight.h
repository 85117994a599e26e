#pragma once

// Highlight mode: every item of one slot's drawing told as unchanged,
// removed, added or changed after a comparison, and the colours it is drawn
// in. Slot 1 (OLD) shows what was removed and the old side of what moved or
// changed its string, in the removed colour; slot 2 (NEW) what was added and
// their new side, in the added colour. A changed string's new side is drawn
// beside the old one, not over it (PaintChangeSides), so its own place in
// NEW's layer stays empty. What changed in place otherwise (attributes,
// shape) shows in the changed colour on both sides.

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "compare/Compare.h"
#include "jww/EntityColours.h"
#include "jww/JwwUnit.h"

namespace quenlo {

// Moved, attributes, text and mixed changes all count as changed. Aside: the
// new string of a text change, drawn by the overlay instead (no colour).
enum class THighlightClass : uint8_t { Unchanged, Removed, Added, Changed, Aside };
inline constexpr size_t kHighlightClasses = 4;

class THighlight {
 public:
  // The classes of doc's items as slot `slot` (1 or 2) of result; doc is
  // the drawing that slot holds (its block tree says which contents stand
  // behind which insert).
  static std::shared_ptr<const THighlight> Build(const TCompareResult& result, int slot,
                                                 const TJwwData& doc);

  // An entity of the main list (node -1) or a content drawn through block
  // tree node `node`: its own class when the comparison names it, else that
  // of the insert it is drawn through (an insert the comparison does not
  // name takes its parent's).
  THighlightClass ClassOf(const TEntityRef& ref, int32_t node) const;
  // The class of the insert of node `node` (its contents without one of their own).
  THighlightClass NodeClass(int32_t node) const;

 private:
  struct ContentKey {
    int32_t node, kind, index;
    bool operator==(const ContentKey&) const = default;
  };
  struct ContentHash {
    size_t operator()(const ContentKey& k) const;
  };

  void Mark(const TItemSource& src, THighlightClass c);

  static constexpr size_t kKinds = kJwwBlock + 1;
  std::array<std::vector<THighlightClass>, kKinds> main_;  // by kind, then index
  std::vector<THighlightClass> node_;                      // each node's contents
  std::vector<char> nodeNamed_;  // the comparison names some of the node's contents
  std::unordered_map<ContentKey, THighlightClass, ContentHash> content_;
};

// A text whose string changed in place: its new side is drawn beside the old.
bool DrawnAside(const TChangedItem& item);

// Colours by class (THighlightClass as index), ARGB.
using THighlightColours = std::array<uint32_t, kHighlightClasses>;

enum class THighlightPalette : uint8_t {
  Standard,         // the slots' own colours, a third strong one for changes
  ColourBlindSafe,  // orange / blue, black for changes
};

inline constexpr uint32_t kHighlightGrey = 0xFFC0C0C0;

// Unchanged light grey; removed in slot 1's colour, added in slot 2's (red
// and blue where a slot has none) or orange and blue; changed in a colour
// far from both.
THighlightColours HighlightColours(THighlightPalette palette, std::optional<uint32_t> slot1,
                                   std::optional<uint32_t> slot2);

// One draw's colours for a highlight, as the driver asks for them.
class THighlightDraw final : public TEntityColours {
 public:
  THighlightDraw(const THighlight& h, const THighlightColours& colours)
      : h_(h), colours_(colours) {}
  uint32_t ColourOf(const TEntityRef& ref, int32_t node) const override {
    const THighlightClass c = h_.ClassOf(ref, node);
    return c == THighlightClass::Aside ? 0 : colours_[static_cast<size_t>(c)];
  }

 private:
  const THighlight& h_;
  THighlightColours colours_;
};

}  // namespace quenlo
