#pragma once

// What changed between two drawings, item by item: each entity and each
// block insert of OLD paired with one of NEW where it can be, and what is
// left over told as removed, added, moved, attributes changed or text
// changed, grouped into numbered changes by where they lie.

#include <cstddef>
#include <limits>
#include <string>
#include <vector>

#include "common/DrawBox.h"
#include "compare/ItemForm.h"
#include "jww/JwwUnit.h"

namespace quenlo {

// Work the comparison may do, checked as it goes: hostile drawings (a block
// inserting itself, thousands of inserts of a large block, names of 65,535
// characters) must not cost unbounded time or memory.
struct TCompareBounds {
  // Per drawing: items gathered (entities, inserts, and the contents of a
  // changed definition at each insert), each counting 1 plus a share of the
  // string or name it carries.
  // Each item gathered costs several hundred bytes by the end of the
  // comparison: this keeps a hostile drawing under 1 GB.
  size_t work = 1'200'000;
  size_t pairs = 8'000'000;  // possible moves tried
};

struct TCompareOptions {
  double tolerance = 0.01;  // drawing mm; points this close are equal
  double maxMove = std::numeric_limits<double>::infinity();  // mm; farther is removed + added
  TCompareBounds bounds = {};
};

enum class TChangeClass : uint8_t {
  Removed,
  Added,
  Moved,
  Attributes,
  Text,
  Mixed,
  Modified,
  MovedChanged,
  Grouped,   // an insert whose contents stood in OLD's main list, unchanged
  Exploded,  // an insert of OLD whose contents stand in NEW's main list
  Renamed,   // an insert of a definition that has another name, same contents
};

// "removed", "added", "moved", "attributes", "text", "mixed", "modified"
// (the same item in place, its geometry changed), "moved_changed" (moved
// with others, its attributes or string changed too), "grouped", "exploded",
// "renamed".
const char* ChangeClassName(TChangeClass c);

// One field that differs: an attribute ("layer", "pen_colour", "line_type",
// "pen_width", "solid_colour") or the string of a text ("text") or dimension
// ("value"). Values are UTF-8; numeric ones are plain numbers. A layer reads
// "1-A 平面図/壁" where the drawing names its group and layer, and keeps its
// index (group * 16 + layer) beside.
struct TFieldChange {
  const char* field = "";
  std::string oldValue, newValue;
  bool numeric = false;
  int oldIndex = -1, newIndex = -1;
};

struct TChangedItem {
  TChangeClass cls = TChangeClass::Removed;
  TItemKind kind = TItemKind::Line;
  // In NEW's coordinates after the offset is removed: where the item was
  // (oldBox), where it is (newBox), and both (box; a moved item's old and
  // new place alike).
  TDrawBox box, oldBox, newBox;
  double dx = 0, dy = 0;             // moved (and changed): displacement
  std::vector<TFieldChange> fields;  // attributes and text
  std::string name;                  // an insert's definition name as its user gave it (UTF-8)
  std::string text;                  // a text's string or a dimension's value (UTF-8)
  bool hasOld = false, hasNew = false;
  TItemSource oldSrc, newSrc;
};

// An insert a changed definition is drawn at: its base point and the box of
// what changed there.
struct TBlockUse {
  double x = 0, y = 0;
  TDrawBox box;
};

struct TChange {
  int id = 0;  // 1, 2, ... top to bottom, left to right
  TChangeClass cls = TChangeClass::Removed;
  TDrawBox box;
  std::string description;  // one line, UTF-8
  std::vector<TChangedItem> items;
  // A block definition whose contents changed is one change: its name as
  // its user gave it, the inserts it changed at, and as items its contents
  // there. Empty for a change of the drawing itself.
  std::string block;
  std::vector<TBlockUse> inserts;
};

// Items per class. An item is an entity or an insert; a block's contents
// count at each insert only where the definition itself differs.
struct TCompareSummary {
  size_t unchanged = 0, removed = 0, added = 0, moved = 0, attributes = 0, text = 0, modified = 0,
         movedChanged = 0, grouped = 0, exploded = 0, renamed = 0;
};

struct TCompareResult {
  double tolerance = 0;
  bool offset = false;  // NEW is OLD shifted by (dx, dy), and compared without it
  double dx = 0, dy = 0;
  TCompareSummary summary;
  std::vector<TChange> changes;
  // A bound reached: which ("work", "pairs") and what was compared, one line.
  // The result then holds what was compared up to it.
  std::string bound, boundNote;

  bool Same() const { return !offset && changes.empty() && bound.empty(); }
};

// Compares two loaded drawings. The tolerance must be positive and finite
// (anything else is taken as the default).
TCompareResult CompareDrawings(const TJwwData& oldDoc, const TJwwData& newDoc,
                               const TCompareOptions& options = {});

}  // namespace quenlo
