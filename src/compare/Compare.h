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

struct TCompareOptions {
  double tolerance = 0.01;  // drawing mm; points this close are equal
  double maxMove = std::numeric_limits<double>::infinity();  // mm; farther is removed + added
};

enum class TChangeClass : uint8_t { Removed, Added, Moved, Attributes, Text, Mixed, Modified };

// "removed", "added", "moved", "attributes", "text", "mixed", "modified"
// (the same item in place, its geometry changed).
const char* ChangeClassName(TChangeClass c);

// One field that differs: an attribute ("layer", "pen_colour", "line_type",
// "pen_width", "solid_colour") or the string of a text ("text") or dimension
// ("value"). Values are UTF-8; numeric ones are plain numbers.
struct TFieldChange {
  const char* field = "";
  std::string oldValue, newValue;
  bool numeric = false;
};

struct TChangedItem {
  TChangeClass cls = TChangeClass::Removed;
  TItemKind kind = TItemKind::Line;
  TDrawBox box;                      // in NEW's coordinates after the offset is removed
  double dx = 0, dy = 0;             // moved: displacement
  std::vector<TFieldChange> fields;  // attributes and text
  std::string name;                  // an insert's definition name (UTF-8)
  bool hasOld = false, hasNew = false;
  TItemSource oldSrc, newSrc;
};

struct TChange {
  int id = 0;  // 1, 2, ... top to bottom, left to right
  TChangeClass cls = TChangeClass::Removed;
  TDrawBox box;
  std::string description;  // one line, UTF-8
  std::vector<TChangedItem> items;
};

// Items per class. An item is an entity or an insert; a block's contents
// count at each insert only where the definition itself differs.
struct TCompareSummary {
  size_t unchanged = 0, removed = 0, added = 0, moved = 0, attributes = 0, text = 0, modified = 0;
};

struct TCompareResult {
  double tolerance = 0;
  bool offset = false;  // NEW is OLD shifted by (dx, dy), and compared without it
  double dx = 0, dy = 0;
  TCompareSummary summary;
  std::vector<TChange> changes;

  bool Same() const { return !offset && changes.empty(); }
};

// Compares two loaded drawings. The tolerance must be positive and finite
// (anything else is taken as the default).
TCompareResult CompareDrawings(const TJwwData& oldDoc, const TJwwData& newDoc,
                               const TCompareOptions& options = {});

}  // namespace quenlo
