#pragma once

// Process-wide state shared by the window, the loaders and the engine.
// Everything runs on the user-interface thread; nothing here is locked.

#include <string>
#include <vector>

#include "common/Types.h"

namespace quenlo {

class TgraAttribute;
class TGraph;
class TJwwData;

// View window in drawing mm, pixels per mm, view size in pixels.
extern double WinXmin, WinYmin, WinXmax, WinYmax, WinScale;
extern double ScrW, ScrH;

// Extents of the drawing passed last through GetMinMaxZahyo.
extern double DrawXmin, DrawYmin, DrawXmax, DrawYmax;

extern TgraAttribute* GAtt;
extern TGraph* GGra;
extern TJwwData* JwwDoc1;
extern TJwwData* JwwDoc2;

extern std::u16string ExeFileName;
extern std::u16string AppPath;  // with a trailing '/'

// The drawing loaded last; its time is local days since 1899-12-30 (the
// Delphi TDateTime the text variables are defined on).
extern std::u16string CurFileName;
extern double CurFileTime;

extern std::vector<TStr2List> RefList;
extern int RefListN;

extern double TextScale, TextScaleDiv;
extern std::u16string TextVarT, TextVarM1, TextVarM2;

// Puts every global back to its start-up value (tests use it between cases).
void ResetUnitVal();

}  // namespace quenlo
