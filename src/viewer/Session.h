#pragma once

// What the window (or quenlo-cli) holds while it runs: the shared view and
// the two slots, each a loaded drawing of its own (attribute set,
// text-variable sources, extents). Nothing of one slot is seen by the other,
// so a slot draws the same whatever the other slot holds. A slot's drawing
// never changes once published: a load publishes a new one, and the jobs
// still drawing or comparing the old one keep it until they let go.

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "common/DrawBox.h"
#include "jww/LoadedDrawing.h"
#include "qt/QtImageCache.h"
#include "render/DrawContext.h"
#include "render/ViewState.h"
#include "session/DrawingLoad.h"

namespace quenlo {

// A loaded drawing with its image files decoded once across redraws (the
// cache is thread-safe, so drawing a const slot may fill it).
struct TSlot : LoadedDrawing {
  using LoadedDrawing::LoadedDrawing;
  mutable QtImageCache Images;
};
using SharedSlot = std::shared_ptr<const TSlot>;

// What the UI thread tells of a slot.
struct TSlotFacts {
  int JwType = 0;
  TDrawBox Draw;
  int nZumen = 0;  // paper size code of the drawing
  static TSlotFacts Of(const TSlot& s) { return {s.JwType, s.Draw, s.Doc.Enthd.nZumen}; }
};

class TSession {
 public:
  // Start-up: a view of one pixel per mm centred on the origin at scrW x scrH
  // pixels, extents -200 .. 200, each slot empty with its attribute set's
  // defaults and display settings (display mode on, background colback,
  // auxiliary and reference marks shown, grey 0xFF808080), text variables
  // reading no file yet (the time is now).
  TSession(double scrW, double scrH, int colback = 0);
  TSession(const TSession&) = delete;
  TSession& operator=(const TSession&) = delete;

  TViewState View;
  // The extents fitted while neither slot has any.
  TDrawBox Draw = TDrawBox::Of(-200, -200, 200, 200);
  std::u16string ExeFileName;
  std::u16string AppPath;  // with a trailing '/'

  // Slot 1 or 2.
  const TSlot& Slot(int n) const { return *slots_[Index(n)]; }
  const SharedSlot& Shared(int n) const { return slots_[Index(n)]; }
  TSlotFacts Fact(int n) const { return TSlotFacts::Of(Slot(n)); }
  // Shows drawing in slot n from now on (null leaves the slot as it is).
  void Publish(int n, SharedSlot drawing);
  // Slot 1 shows what slot 2 showed and the other way round.
  void SwapSlots() { std::swap(slots_[0], slots_[1]); }
  // Both empty start slots read their text variables through read (only
  // before the first load).
  void ReadStartTextVariables(const std::function<void(TTextVarSources&)>& read);

  // What fitting the whole drawing fits: both slots' extents together, or
  // Draw while neither has any.
  TDrawBox FitBox() const;

  static size_t Index(int n) { return n == 2 ? 1 : 0; }

 private:
  std::shared_ptr<TSlot> EmptySlot() const;

  int colback_ = 0;
  double startTime_ = 0;
  std::array<SharedSlot, 2> slots_;
};

// A draw of slot through view: the slot's own attribute set (a copy the draw
// may change) and text variables.
inline TDrawContext DrawContextOf(const TSlot& slot, const TViewState& view) {
  TDrawContext dc;
  dc.View = view;
  dc.Att = slot.Att;
  dc.TextVars = &slot.TextVars;
  return dc;
}

// Now as local days since 1899-12-30.
double LocalNowDateTime();

}  // namespace quenlo
