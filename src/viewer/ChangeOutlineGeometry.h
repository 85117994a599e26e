#pragma once

// Where the numbered outlines of a comparison's changes lie over the drawing
// area (pixels, y down) and in which colours: the window, quenlo-cli and the
// page paint these same shapes, each with its own painter.

#include <cstdint>
#include <optional>
#include <vector>

#include "compare/Compare.h"
#include "render/ViewState.h"
#include "viewer/Highlight.h"

namespace quenlo {

struct PixelRect {
  double left = 0, top = 0, right = 0, bottom = 0;
  double Width() const { return right - left; }
  double Height() const { return bottom - top; }
};

struct PixelLine {
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};

inline constexpr double kOutlinePenPixels = 2, kCurrentOutlinePenPixels = 4;
// The height of the numbers on the outlines' tabs.
inline constexpr double kOutlineLabelPixels = 11;
// A text change's new string is drawn beside the old one at least this
// tall, and at most kOutlineAsideMaxPixels.
inline constexpr double kOutlineAsideMaxPixels = 400;
// The gap between a text's old place and its new string drawn beside it.
inline constexpr double kOutlineAsideGapPixels = 12;

// The rectangle outlining a change: its box through the view (with NEW's
// side too when NEW is OLD offset), a few pixels of margin, and at least a
// minimum size so a tiny change shows; on whole pixels.
PixelRect ChangeOutlineBox(const TViewState& view, const TCompareResult& result,
                           const TChange& change);

// The rectangle a few pixels outside r, at least the minimum size, on whole pixels.
PixelRect OutlineAround(const PixelRect& r);

// The box of a drawing mm box through the view, in pixels.
PixelRect ScreenRect(const TViewState& view, const TDrawBox& box);

struct ChangeOutlineShape {
  const TChange* change = nullptr;
  bool current = false;  // drawn thicker, its number on a filled tab
  double pen = kOutlinePenPixels;
  uint32_t colour = 0;  // the class's: the tab's and the number's
  PixelRect shown;      // the outline; the number's tab stands on its top left corner
  uint32_t shownColour = 0;
  // A moved change: its old place in the removed colour, and a thin arrow
  // (shaft, then the two strokes of its head) in the class colour from the
  // old place to the new, between their edges; none when they overlap.
  std::optional<PixelRect> from;
  uint32_t fromColour = 0;
  std::vector<PixelLine> arrow;
};

// The outlines in the order they are painted, the change whose id is
// current last so nothing hides it; outlines nowhere near the area are left
// out. onlyCurrent: the current change's alone (the overlay's mark).
std::vector<ChangeOutlineShape> ChangeOutlineShapes(const TViewState& view,
                                                    const TCompareResult& result,
                                                    const THighlightColours& colours,
                                                    int current = -1, bool onlyCurrent = false);

}  // namespace quenlo
