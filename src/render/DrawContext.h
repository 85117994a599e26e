#pragma once

// Everything one draw of one layer reads besides the document: the view, the
// drawing's own attribute set (with this draw's single-colour override), the
// sources of its text variables and the text state the renderers pass along.
// A TGraph carries it down to every renderer and engine call; each draw owns
// its context, so two slots draw at once without sharing anything mutable.

#include <string>

#include "attributes/UnitGraAtt.h"
#include "common/Types.h"
#include "render/ViewState.h"

namespace quenlo {

struct TDrawContext {
  TViewState View;
  TgraAttribute Att;
  const TTextVarSources* TextVars = nullptr;  // the drawing's own file and reference list
  double TextScale = 1, TextScaleDiv = 1;
  std::u16string TextVarT, TextVarM1, TextVarM2;
};

}  // namespace quenlo
