#pragma once

// Everything one draw of one layer reads besides the document: the view, the
// drawing's own attribute set (with this draw's single-colour override), the
// sources of its text variables and the text state the renderers pass along.
// A TGraph carries it down to every renderer and engine call; each draw owns
// its context, so two slots draw at once without sharing anything mutable.

#include <atomic>
#include <cstdint>
#include <string>

#include "attributes/UnitGraAtt.h"
#include "common/Types.h"
#include "render/ViewState.h"

namespace quenlo {

class TEntityColours;  // jww/EntityColours.h

// Entities one draw may draw, at every level of the block tree. A drawing of
// a million entities plus its block contents stays well inside; a small
// hostile file whose blocks multiply past it is cut off in a few seconds.
inline constexpr int64_t kDrawWorkLimit = 4'000'000;
// Pixels one draw may paint: a stroke counts its length times its width, a
// fill or a glyph the area of its box, each within the surface. Entities that
// each cross the view cost far more than their number says; this bounds
// them. A view packed with strokes paints a few million; this is some fifty
// full screens at 1920x1080, painted in a few seconds.
inline constexpr double kDrawPaintLimit = 100'000'000;

struct TDrawContext {
  TViewState View;
  TgraAttribute Att;
  const TTextVarSources* TextVars = nullptr;  // the drawing's own file and reference list
  bool Hairline = false;  // every stroke one pixel wide, whatever the pen and zoom
  // A colour per entity (highlight mode); nullptr: Att's override alone.
  const TEntityColours* Colours = nullptr;
  double TextScale = 1, TextScaleDiv = 1;
  std::u16string TextVarT, TextVarM1, TextVarM2;

  // Bounds of the draw: entities drawn and pixels painted so far against
  // their limits; the draw stops when either limit is reached (WorkCut) or
  // when *Cancel turns true (Cancelled), and what was drawn up to then stays.
  int64_t WorkLimit = kDrawWorkLimit;
  int64_t WorkDone = 0;
  double PaintLimit = kDrawPaintLimit;
  double PaintDone = 0;
  bool WorkCut = false;
  const std::atomic<bool>* Cancel = nullptr;
  bool Cancelled = false;

  // The drawing may pass over what cannot reach the view (through its
  // spatial index); what reaches the canvas is the same either way.
  bool SkipOffscreen = true;
  // Pixels a curve's chords may stray from it: a small figure on screen is
  // drawn with fewer than the full 72 chords, and one whose whole length is
  // within the dot rule becomes its dot without being tessellated. Zero
  // keeps the full 72 chords everywhere.
  double CurveTolerance = 0.1;
};

}  // namespace quenlo
