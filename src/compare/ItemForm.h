#pragma once

// One item as the comparison sees it: what the driver draws of one entity (or
// one block insert), in drawing mm, with its attributes and its content. Two
// items are equal when kind, attributes and content are equal and every
// coordinate lies within the tolerance, whatever the direction the drawing
// does not care about (a line's ends, an arc's ends, a solid's corner order).

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "common/DrawBox.h"
#include "common/Types.h"
#include "jww/EntityWalk.h"
#include "jww/JwwUnit.h"
#include "render/BlockTrans.h"

namespace quenlo {

enum class TItemKind : uint8_t { Line, Arc, Point, Text, Dimension, Solid, Insert, Image };

inline constexpr size_t kItemKinds = static_cast<size_t>(TItemKind::Image) + 1;

// What a kind is called: by tools ("insert") and by people ("block",
// "blocks").
struct TItemKindNames {
  const char* json;
  const char* one;
  const char* many;
};
const TItemKindNames& ItemKindNamesOf(TItemKind k);

// "line", "arc", ... as the JSON output names them.
const char* ItemKindName(TItemKind k);

// Where an item comes from: an entity of the main list (node -1), an entity
// of a definition drawn through block tree node `node`, or the insert of
// node `node` itself (ref.kind kJwwBlock).
struct TItemSource {
  TEntityRef ref;
  int32_t node = -1;
};

struct TItemAttrs {
  uint16_t layer = 0;  // group * 16 + layer
  uint16_t penColour = 0;
  uint16_t lineType = 0;
  uint16_t penWidth = 0;
  uint32_t ownColour = 0;  // a solid's own colour (pen colour 10), else 0
  bool operator==(const TItemAttrs&) const = default;
};

// Which stored points may trade places without changing what is drawn.
enum class TSymmetry : uint8_t {
  None,
  SwapFirstTwo,  // the first two points are an unordered pair
  Cycle4,        // the four points are a closed outline, any start, either way
};

struct TItemForm {
  static constexpr int kMaxPoints = 10;
  static constexpr int kMaxScalars = 5;

  TItemKind kind = TItemKind::Line;
  TSymmetry sym = TSymmetry::None;
  int np = 0;  // points used
  TGraph_Point p[kMaxPoints];
  int ns = 0;  // lengths in mm (sizes, radii, an insert's matrix)
  double s[kMaxScalars] = {};
  double dir = 0;  // a text's direction, radians (text change)
  TItemAttrs attrs;
  const std::u16string* text = nullptr;  // string, value, image reference or block name
  const std::u16string* font = nullptr;
  uint64_t content = 0;  // the rest of the content, folded (text type, marker, ...)

  TGraph_Point Centroid() const;
};

// Forms of one entity placed through t, and of an insert; ShiftForm moves a
// form by -shift.
void EntityForm(const TEntJwwLine& e, const TBlockTrans& t, TItemForm& f);
void EntityForm(const TEntJwwEnko& e, const TBlockTrans& t, TItemForm& f);
void EntityForm(const TEntJwwTen& e, const TBlockTrans& t, TItemForm& f);
void EntityForm(const TEntJwwMoji& e, const TBlockTrans& t, TItemForm& f);
void EntityForm(const TEntJwwSunpo& e, const TBlockTrans& t, TItemForm& f);
void EntityForm(const TEntJwwSolid& e, const TBlockTrans& t, TItemForm& f);
void InsertForm(const TEntJwwAttr& att, const TBlockTrans& t, const std::u16string* name,
                uint32_t number, TItemForm& f);
void ShiftForm(TItemForm& f, TGraph_Point shift);
TItemAttrs AttrsOf(const TEntJwwAttr& a);

// The form of the item `src` names in `doc`, moved by -shift (a whole-drawing
// offset being removed). False when src names nothing.
bool ItemFormOf(const TJwwData& doc, const TItemSource& src, TGraph_Point shift, TItemForm& f);

// The box an item covers, moved by -shift (an insert: its base point and the
// contents of its own definition).
TDrawBox ItemBox(const TJwwData& doc, const TItemSource& src, TGraph_Point shift);

// Equal items (within the quantisation of the tolerance) have equal keys:
// geometry, attributes and content.
uint64_t ItemKey(const TItemForm& f, double tol);

// Cell of a point on a grid of side `cell`, folded with `seed`.
uint64_t CellKey(uint64_t seed, double x, double y, double cell, int dx = 0, int dy = 0);
// CellKey of the cell of (x, y) and of the eight around it.
std::array<uint64_t, 9> NeighbourCellKeys(uint64_t seed, double x, double y, double cell);

// Equal within tol: same kind, attributes and content, every coordinate within tol.
bool SameItem(const TItemForm& a, const TItemForm& b, double tol);

}  // namespace quenlo
