#pragma once

// What the window (or quenlo-cli) holds while it runs: the shared view, the
// two slots, each with its own document, attribute set, text-variable
// sources and extents, and what the UI thread knows of each slot. Nothing of
// one slot is seen by the other, so a slot draws the same whatever the other
// slot holds. While drawing jobs run, a slot belongs to its worker
// (viewer/DrawJobs.h); the UI thread reads only View and Facts.

#include <array>
#include <filesystem>
#include <string>

#include "attributes/UnitGraAtt.h"
#include "common/DrawBox.h"
#include "common/Types.h"
#include "jww/JwwUnit.h"
#include "qt/QtImageCache.h"
#include "render/DrawContext.h"
#include "render/ViewState.h"

namespace quenlo {

// The drawing type a slot holds once a drawing passed the format check.
inline constexpr int kJwwDrawingType = 3;

struct TSlot {
  TJwwData Doc;
  TgraAttribute Att;         // the pens, line types and layers Doc is drawn with
  TTextVarSources TextVars;  // Doc's file and the reference list read for it
  int JwType = 0;            // kJwwDrawingType once a drawing was accepted
  TDrawBox Draw;             // Doc's extents; empty before a load and for an empty drawing
  // Doc's image files decoded once across redraws (thread-safe, so drawing
  // a const slot may fill it).
  mutable QtImageCache Images;
};

// What the UI thread keeps of a slot, copied when the slot's load finishes.
struct TSlotFacts {
  int JwType = 0;
  TDrawBox Draw;
  int nZumen = 0;  // paper size code of the drawing
  static TSlotFacts Of(const TSlot& s) { return {s.JwType, s.Draw, s.Doc.Enthd.nZumen}; }
};

class TSession {
 public:
  // Start-up: a view of one pixel per mm centred on the origin at scrW x scrH
  // pixels, extents -200 .. 200, each slot's attribute set with its defaults
  // and display settings (display mode on, background colback, auxiliary and
  // reference marks shown, grey 0xFF808080), documents writing bound images
  // into bindRoot/"TEMP1"/ and bindRoot/"TEMP2"/ (created here; a failure is
  // ignored), text variables reading no file yet (the time is now).
  TSession(double scrW, double scrH, const std::filesystem::path& bindRoot, int colback = 0);
  // Close: empties both documents with their extracted images and removes
  // their folders (failures ignored).
  ~TSession();
  TSession(const TSession&) = delete;
  TSession& operator=(const TSession&) = delete;

  TViewState View;
  // The extents fitted while neither slot has any.
  TDrawBox Draw = TDrawBox::Of(-200, -200, 200, 200);
  std::array<TSlot, 2> Slots;
  std::array<TSlotFacts, 2> Facts;
  std::u16string ExeFileName;
  std::u16string AppPath;  // with a trailing '/'

  // Slot 1 or 2.
  TSlot& Slot(int n) { return Slots[n == 2 ? 1 : 0]; }
  const TSlot& Slot(int n) const { return Slots[n == 2 ? 1 : 0]; }
  TSlotFacts& Fact(int n) { return Facts[n == 2 ? 1 : 0]; }
  const TSlotFacts& Fact(int n) const { return Facts[n == 2 ? 1 : 0]; }

  // What fitting the whole drawing fits: both slots' extents together, or
  // Draw while neither has any.
  TDrawBox FitBox() const;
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

// A fresh attribute set as a slot starts with (see TSession).
void SetUpSlotAttributes(TgraAttribute& att, int colback);

// Now as local days since 1899-12-30.
double LocalNowDateTime();

}  // namespace quenlo
