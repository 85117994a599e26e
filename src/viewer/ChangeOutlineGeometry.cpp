/*
 * Works out, in pixels of the drawing area with y running down, where each change's outline goes
 * and, for a moved change, where its old place and arrow go. ScreenRect maps a drawing-mm box
 * through the view, and OutlineAround pads and rounds it. ChangeOutlineShapes builds every shape
 * from these two, takes colours from the highlight table, drops far-off outlines and puts the
 * current change last. It is arithmetic only, with no painter, so each front end paints the same
 * list.
 */
#include "viewer/ChangeOutlineGeometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace quenlo {

namespace {

constexpr double kMarginPixels = 6;
constexpr double kMinSidePixels = 16;
constexpr double kArrowHeadPixels = 8;
// Outlines beyond this reach of the area are not on screen at all.
constexpr double kFarPixels = 1e6;

uint32_t ColourOf(const THighlightColours& colours, THighlightClass c) {
  return colours[static_cast<size_t>(c)];
}

// Only removed and added changes keep their own colour; every other class shares the changed
// colour.
uint32_t OutlineColour(const THighlightColours& colours, TChangeClass c) {
  switch (c) {
    case TChangeClass::Removed:
      return ColourOf(colours, THighlightClass::Removed);
    case TChangeClass::Added:
      return ColourOf(colours, THighlightClass::Added);
    default:
      return ColourOf(colours, THighlightClass::Changed);
  }
}

bool Moved(TChangeClass c) { return c == TChangeClass::Moved || c == TChangeClass::MovedChanged; }

// The smallest rectangle holding both; a point counts as much as an area.
PixelRect Union(const PixelRect& a, const PixelRect& b) {
  return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
          std::max(a.bottom, b.bottom)};
}

// The box moved by (dx, dy) drawing mm before it goes through the view, which is NEW's place when
// NEW is OLD offset.
PixelRect Shifted(const TViewState& v, const TDrawBox& b, double dx, double dy) {
  return ScreenRect(
      v, TDrawBox::Of(b.DrawXmin + dx, b.DrawYmin + dy, b.DrawXmax + dx, b.DrawYmax + dy));
}

// The places of one side of a moved change, together.
PixelRect SideRect(const TViewState& view, const TChange& change, bool old) {
  // Items lacking this side are skipped; when none has it, the whole change's box stands in.
  std::optional<PixelRect> r;
  for (const TChangedItem& item : change.items) {
    if (!(old ? item.hasOld : item.hasNew)) continue;
    const PixelRect box = ScreenRect(view, old ? item.oldBox : item.newBox);
    r = r ? Union(*r, box) : box;
  }
  return OutlineAround(r.value_or(ScreenRect(view, change.box)));
}

bool Overlap(const PixelRect& a, const PixelRect& b) {
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

// How far along the line from r's centre (0) to (x, y) (1) it leaves r.
double LeaveAt(const PixelRect& r, double x, double y) {
  const double dx = x - (r.left + r.right) / 2, dy = y - (r.top + r.bottom) / 2;
  double t = 1;
  // Each axis gives the fraction at which that half-side is reached, and the nearer one wins. For
  // example, with r 40 wide and 20 tall and a target 100 px to the right, t = 20/100 = 0.2. An
  // axis with no offset is skipped, so nothing divides by zero.
  if (dx != 0) t = std::min(t, r.Width() / 2 / std::fabs(dx));
  if (dy != 0) t = std::min(t, r.Height() / 2 / std::fabs(dy));
  return t;
}

std::vector<PixelLine> Arrow(const PixelRect& from, const PixelRect& to) {
  if (Overlap(from, to)) return {};
  const double ax = (from.left + from.right) / 2, ay = (from.top + from.bottom) / 2;
  const double bx = (to.left + to.right) / 2, by = (to.top + to.bottom) / 2;
  // The shaft runs from where the centre line leaves from to where it enters to, so it spans only
  // the gap between them; a gap under one pixel gives no arrow.
  const double start = LeaveAt(from, bx, by), end = 1 - LeaveAt(to, ax, ay);
  const PixelLine shaft{ax + (bx - ax) * start, ay + (by - ay) * start, ax + (bx - ax) * end,
                        ay + (by - ay) * end};
  const double dx = shaft.x2 - shaft.x1, dy = shaft.y2 - shaft.y1;
  if (std::hypot(dx, dy) < 1) return {};
  std::vector<PixelLine> out{shaft};
  // Angles counter-clockwise on the screen, whose y runs down.
  const double angle = std::atan2(-dy, dx);
  // Turning the shaft's direction by ±150 degrees points each head stroke back from the tip, 30
  // degrees off the shaft and kArrowHeadPixels long. The sine is subtracted because screen y runs
  // down.
  for (const double turn : {150.0, -150.0}) {
    const double a = angle + turn * std::numbers::pi / 180;
    out.push_back({shaft.x2, shaft.y2, shaft.x2 + kArrowHeadPixels * std::cos(a),
                   shaft.y2 - kArrowHeadPixels * std::sin(a)});
  }
  return out;
}

}  // namespace

// x grows from WinXmin at WinScale pixels per mm, and y is flipped from ScrH. For example, with
// WinXmin = WinYmin = 0, scale 2 and ScrH 600, the box (10,20)-(30,50) gives left 20, right 60,
// top 500, bottom 560.
PixelRect ScreenRect(const TViewState& v, const TDrawBox& b) {
  const double x1 = (b.DrawXmin - v.WinXmin) * v.WinScale,
               x2 = (b.DrawXmax - v.WinXmin) * v.WinScale;
  const double y1 = v.ScrH - (b.DrawYmax - v.WinYmin) * v.WinScale;
  const double y2 = v.ScrH - (b.DrawYmin - v.WinYmin) * v.WinScale;
  return {std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2)};
}

PixelRect OutlineAround(const PixelRect& r) {
  const double cx = (r.left + r.right) / 2, cy = (r.top + r.bottom) / 2;
  // Continuing the example, 40 by 60 grows to 52 by 72 about the centre (40, 530), giving (14,
  // 494, 66, 566). A zero-size box still gets 16 by 16.
  const double w = std::max(r.Width() + 2 * kMarginPixels, kMinSidePixels);
  const double h = std::max(r.Height() + 2 * kMarginPixels, kMinSidePixels);
  return {std::round(cx - w / 2), std::round(cy - h / 2), std::round(cx + w / 2),
          std::round(cy + h / 2)};
}

PixelRect ChangeOutlineBox(const TViewState& view, const TCompareResult& result,
                           const TChange& change) {
  PixelRect r = ScreenRect(view, change.box);
  // Widened over both places, so one outline covers both OLD's side and NEW's side.
  if (result.offset) r = Union(r, Shifted(view, change.box, result.dx, result.dy));
  return OutlineAround(r);
}

std::vector<ChangeOutlineShape> ChangeOutlineShapes(const TViewState& view,
                                                    const TCompareResult& result,
                                                    const THighlightColours& colours, int current,
                                                    bool onlyCurrent) {
  std::vector<ChangeOutlineShape> out;
  const auto add = [&](const TChange& change) {
    const PixelRect r = ChangeOutlineBox(view, result, change);
    // A change is dropped when any coordinate is non-finite (a NaN spoils the sum) or lies more
    // than kFarPixels off the area.
    if (!std::isfinite(r.left + r.top + r.right + r.bottom) || r.left < -kFarPixels ||
        r.top < -kFarPixels || r.right > view.ScrW + kFarPixels ||
        r.bottom > view.ScrH + kFarPixels) {
      return;
    }
    ChangeOutlineShape& s = out.emplace_back();
    s.change = &change;
    s.current = change.id == current;
    s.pen = s.current ? kCurrentOutlinePenPixels : kOutlinePenPixels;
    s.colour = s.shownColour = OutlineColour(colours, change.cls);
    s.shown = r;
    if (Moved(change.cls)) {
      // Both places, each in its side's colour, the old one pointing to the new.
      s.from = SideRect(view, change, true);
      s.fromColour = ColourOf(colours, THighlightClass::Removed);
      s.shown = SideRect(view, change, false);
      s.shownColour = ColourOf(colours, THighlightClass::Added);
      s.arrow = Arrow(*s.from, s.shown);
    }
  };
  // The current change is held back and added after the loop, so it is painted last, over the
  // rest; with onlyCurrent nothing else is added.
  const TChange* currentChange = nullptr;
  for (const TChange& change : result.changes) {
    if (change.id == current) {
      currentChange = &change;
    } else if (!onlyCurrent) {
      add(change);
    }
  }
  if (currentChange != nullptr) add(*currentChange);
  return out;
}

}  // namespace quenlo
