/*
 * Builds the attribute set and keeps its layer rows within range. The constructor fixes the table
 * sizes before DataInit, which resets the scalar settings and then calls the default fillers. The
 * colour filler reads BkColor and ForeColor, so those are set first. Layer setters check the row,
 * state and scale, and getters give false or an empty name for an unknown row.
 */
#include "attributes/UnitGraAtt.h"

#include <cmath>

#include "attributes/LayerNames.h"

namespace quenlo {

TgraAttribute::TgraAttribute() {
  // The counts must come first, because the resizes and every Valid check use them.
  jwvLayN = 256;
  jwvColN = 265;
  jwvTypN = 50;
  jwvLay.resize(static_cast<size_t>(jwvLayN));
  jwvCol.resize(static_cast<size_t>(jwvColN));
  jwvTyp.resize(static_cast<size_t>(jwvTypN));
  DataInit();
}

void TgraAttribute::DataInit() {
  DispMode = false;
  PrintMode = false;
  Sikii0 = Sikii1 = Sikii2 = -1;
  // These are set before SetDefaultColor, which reads them, so DataInit always yields the
  // white-background pens.
  BkColor = 0;
  BackColor = 0xFFFFFFFF;
  ForeColor = 0xFF000000;
  GrayColor = 0xFF808080;
  DispHojo = false;
  DispKijun = false;
  All1ColorFlag = false;
  All1Color = 0xFFFFFFFF;
  SetDefaultLayer();
  SetDefaultColor();
  SetDefaultWidth();
  SetDefaultTenR();
  SetDefaultLtype();
}

// The thresholds are stored as given, and a negative one turns its rule off. GetAttrColcol applies
// the rule only while PrintMode is on.
void TgraAttribute::SetPrintMode(bool m, int32_t sk0, int32_t sk1, int32_t sk2) {
  PrintMode = m;
  Sikii0 = sk0;
  Sikii1 = sk1;
  Sikii2 = sk2;
}

bool TgraAttribute::GetPrintMode(int32_t& sk0, int32_t& sk1, int32_t& sk2) const {
  sk0 = Sikii0;
  sk1 = Sikii1;
  sk2 = Sikii2;
  return PrintMode;
}

// Pens keep their colours; calling SetDefaultColor afterwards refills them for the new background.
void TgraAttribute::SetBackColor(int32_t n) {
  if (n == 0) {
    BkColor = 0;
    BackColor = 0xFFFFFFFF;
    ForeColor = 0xFF000000;
  } else if (n == 1) {
    BkColor = 1;
    BackColor = 0xFF000000;
    ForeColor = 0xFFFFFFFF;
  }
}

// Row 18 stores "[1] " + glayname and "(2) " + layname, the group being 18 / 16 and the layer 18 %
// 16.
void TgraAttribute::SetAttrLayer(int32_t n, int32_t st, double sc, const std::u16string& glayname,
                                 const std::u16string& layname) {
  if (!ValidLayer(n)) return;
  SetAttrLayer(n, st, sc);
  TjwvLayer& l = jwvLay[static_cast<size_t>(n)];
  l.gna = LayerGroupPrefix(n) + glayname;
  l.nam = LayerPrefix(n) + layname;
}

void TgraAttribute::SetAttrLayer(int32_t n, int32_t st, double sc) {
  if (!ValidLayer(n)) return;
  SetAttrLayer(n, st);
  // A non-finite scale (e.g. the inverse of a missing group scale) is as
  // unusable as a non-positive one.
  jwvLay[static_cast<size_t>(n)].sca = (std::isfinite(sc) && sc > 0) ? sc : 1.0;
}

void TgraAttribute::SetAttrLayer(int32_t n, int32_t st) {
  if (!ValidLayer(n)) return;
  // A state outside 1..3, such as 0 or 4, stores normal.
  jwvLay[static_cast<size_t>(n)].sta =
      (st >= kLayerNormal && st <= kLayerHidden) ? st : kLayerNormal;
}

bool TgraAttribute::GetAttrLayer(int32_t n, int32_t& st, double& sc, std::u16string& glayname,
                                 std::u16string& layname) const {
  // The outputs stay untouched when the row is unknown.
  if (!ValidLayer(n)) return false;
  const TjwvLayer& l = jwvLay[static_cast<size_t>(n)];
  st = l.sta;
  sc = l.sca;
  glayname = l.gna;
  layname = l.nam;
  return true;
}

std::u16string TgraAttribute::GetAttrLayerGName(int32_t n) const {
  return ValidLayer(n) ? jwvLay[static_cast<size_t>(n)].gna : std::u16string();
}

std::u16string TgraAttribute::GetAttrLayerName(int32_t n) const {
  return ValidLayer(n) ? jwvLay[static_cast<size_t>(n)].nam : std::u16string();
}

}  // namespace quenlo
