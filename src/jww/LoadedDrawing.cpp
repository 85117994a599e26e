/*
 * Extents come first, since the draw index is given them.
 */
#include "jww/LoadedDrawing.h"

#include "jww/DrawingExtents.h"

namespace quenlo {

void LoadedDrawing::Derive() {
  Draw = DrawingExtents(Doc, TDrawBox());
  DrawIndex.BuildOnFirstPartView(Doc, Draw);
}

}  // namespace quenlo
