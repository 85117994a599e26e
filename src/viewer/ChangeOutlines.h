#pragma once

// Numbered outlines around the changes of a comparison, over the drawing
// area: where to look, and which change is which in the change list.

#include <QPainter>
#include <memory>

#include "compare/Compare.h"
#include "render/ViewState.h"
#include "viewer/Highlight.h"

namespace quenlo {

// The rectangle (pixels of the drawing area) outlining a change: its box
// through the view (with NEW's side too when NEW is OLD offset), a few
// pixels of margin, and at least a minimum size so a tiny change shows.
QRectF ChangeOutlineRect(const TViewState& view, const TCompareResult& result,
                         const TChange& change);

// Each change's outline in its class's colour (moved, attributes, text and
// mixed in the changed colour) with its number at the top left; the change
// whose id is `current` drawn thicker, over all others, with its number on
// a filled tab.
// onlyCurrent leaves the others out (the overlay marks the change gone to).
void PaintChangeOutlines(QPainter& p, const TViewState& view, const TCompareResult& result,
                         const THighlightColours& colours, int current = -1,
                         bool onlyCurrent = false);

// The changes outlined over a view, as the window shows them: every change's
// in highlight mode, the one gone to alone over the overlay.
struct OutlinedChanges {
  std::shared_ptr<const TCompareResult> result;  // none: no outlines
  THighlightColours colours{};
  int current = -1;  // id of the change gone to; -1 for none
  bool onlyCurrent = false;
};
void PaintChangeOutlines(QPainter& p, const TViewState& view, const OutlinedChanges& outlined);

}  // namespace quenlo
