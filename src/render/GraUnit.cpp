/*
 * Sets up TGraph's pen and maps drawing millimetres to pixels. GPenSet is the one place that
 * writes the stroke, the fill colour and the dot pen (br0) together. GLPenSet works out colour and
 * width from the attribute set and then passes them through GPenSet.
 */
#include "render/GraUnit.h"

#include <cmath>

#include "attributes/UnitGraAtt.h"

namespace quenlo {

namespace {

// Room for the largest figure the engine builds itself (a ring sector).
constexpr size_t kPointReserve = 160;
constexpr double kMaxPenPixels = 400;

DashStyle DashOf(uint32_t typ) {
  switch (typ) {
    case 1:
      return DashStyle::Dash;
    case 2:
      return DashStyle::Dot;
    case 3:
      return DashStyle::DashDot;
    case 4:
      return DashStyle::DashDotDot;
    default:
      return DashStyle::Solid;
  }
}

// Pen width in display mode: at least 1, at most 400 pixels, halves to even.
uint32_t DisplayPenPixels(double p) {
  if (!(p > 1)) return 1;
  if (p > kMaxPenPixels) return static_cast<uint32_t>(kMaxPenPixels);
  const double down = std::floor(p);
  const double frac = p - down;
  double r = down;
  // Halves round to even: 2.5 gives 2 and 3.5 gives 4. NaN and anything up to 1 have already given
  // 1.
  if (frac > 0.5 || (frac == 0.5 && std::fmod(down, 2) != 0)) r = down + 1;
  return static_cast<uint32_t>(r);
}

}  // namespace

TGraph::TGraph(Canvas& Ca, TDrawContext& Ctx) : C(Ca), Dc(Ctx) {
  br0 = CanvasStroke{0xFF000000, 1, DashStyle::Solid};
  GPt.reserve(kPointReserve);
}

TGraph::~TGraph() = default;

void TGraph::GCls(uint32_t col) { C.Clear(col); }

void TGraph::GPenSet(uint32_t col, uint32_t typ, uint32_t wid) {
  Stroke.color = col;
  Stroke.thickness = static_cast<float>(wid);
  Stroke.dash = DashOf(typ);
  FillColor = col;
  br0.color = col;
}

void TGraph::GLPenSet(int32_t lay, int32_t col, int32_t /*typ*/, double wid) {
  const TgraAttribute& att = Dc.Att;
  uint32_t w = 1;
  uint32_t c = att.GetLayerPenColor(lay, col);
  if (att.GetAll1ColorState()) c = att.GetAll1Color();
  // Outside display mode, or for hairlines, the width stays 1 pixel whatever wid is.
  if (att.GetDisplayMode() && !Dc.Hairline) w = DisplayPenPixels(wid * Dc.View.WinScale);
  GPenSet(c, 0, w);
}

void TGraph::GLTransPt(double x1, double y1, double& x2, double& y2) const {
  x2 = (x1 - Dc.View.WinXmin) * Dc.View.WinScale;
  // y is flipped: with WinYmin -120, scale 1 and ScrH 240, y -120 maps to 240 and y 120 maps to 0.
  y2 = Dc.View.ScrH - (y1 - Dc.View.WinYmin) * Dc.View.WinScale;
}

}  // namespace quenlo
