#pragma once

// What a changed item draws, as straight pieces in drawing mm: enough to
// tell how far apart two items lie, which their boxes cannot (the box of a
// long diagonal holds much that the diagonal never comes near).

#include <cstdint>
#include <vector>

#include "common/DrawBox.h"
#include "common/Types.h"
#include "compare/ItemForm.h"

namespace quenlo {

struct TPiece {
  TGraph_Point a, b;  // a point: a == b
};

// The pieces of every item, one item after another: item i's are
// pieces[first[i]] up to pieces[first[i + 1]].
struct TItemPieces {
  std::vector<TPiece> pieces;
  std::vector<uint32_t> first = {0};

  // Closes the item whose pieces were appended last.
  void EndItem() { first.push_back(static_cast<uint32_t>(pieces.size())); }
};

// Appends the pieces of f: a line, a point, an arc by chords, a solid's
// outline; a text, an image, an insert or a shape of another kind by the
// outline of `box`.
void AppendPieces(const TItemForm& f, const TDrawBox& box, std::vector<TPiece>& out);

// The least distance between two pieces.
double PieceDistance(const TPiece& p, const TPiece& q);

}  // namespace quenlo
