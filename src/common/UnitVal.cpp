/*
 * Defines the process-wide view, drawing-extent, document, file and text-variable globals with
 * their start-up values, and ResetUnitVal, which restores those values; it leaves the document
 * pointers, ExeFileName and AppPath as they are.
 */
#include "common/UnitVal.h"

namespace quenlo {

double WinXmin = -160, WinYmin = -120, WinXmax = 160, WinYmax = 120, WinScale = 1;
double ScrW = 320, ScrH = 240;
double DrawXmin = -200, DrawYmin = -200, DrawXmax = 200, DrawYmax = 200;

TgraAttribute* GAtt = nullptr;
TGraph* GGra = nullptr;
TJwwData* JwwDoc1 = nullptr;
TJwwData* JwwDoc2 = nullptr;

std::u16string ExeFileName;
std::u16string AppPath;
std::u16string CurFileName;
double CurFileTime = 0;

std::vector<TStr2List> RefList;
int RefListN = 0;

double TextScale = 1, TextScaleDiv = 1;
std::u16string TextVarT, TextVarM1, TextVarM2;

void ResetUnitVal() {
  ScrW = 320;
  ScrH = 240;
  WinScale = 1;
  // The window is worked out from the screen size so it stays centred on the origin: 320 by 240
  // gives -160..160 by -120..120, the same as the initialisers.
  WinXmin = -ScrW / 2;
  WinYmin = -ScrH / 2;
  WinXmax = ScrW / 2;
  WinYmax = ScrH / 2;
  DrawXmin = -200;
  DrawYmin = -200;
  DrawXmax = 200;
  DrawYmax = 200;
  CurFileName.clear();
  CurFileTime = 0;
  RefList.clear();
  RefListN = 0;
  TextScale = 1;
  TextScaleDiv = 1;
  TextVarT.clear();
  TextVarM1.clear();
  TextVarM2.clear();
}

}  // namespace quenlo
