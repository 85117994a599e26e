#include "render/GraUnit.h"

#include <cmath>

#include "attributes/UnitGraAtt.h"
#include "common/UnitVal.h"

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
  if (frac > 0.5 || (frac == 0.5 && std::fmod(down, 2) != 0)) r = down + 1;
  return static_cast<uint32_t>(r);
}

}  // namespace

TGraph::TGraph(Canvas& Ca) : C(Ca) {
  br0 = CanvasStroke{0xFF000000, 1, DashStyle::Solid};
  GLPt.reserve(kPointReserve);
  GPt.reserve(kPointReserve);
  GLPtN = 0;
  GPtN = 0;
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
  uint32_t c = 0xFF000000;
  uint32_t w = 1;
  if (GAtt != nullptr) {
    const int32_t st = GAtt->GetAttrLayerState(lay);
    if (st == 2) {
      c = GAtt->GetGrayColor();
    } else if (st == 3) {
      c = GAtt->GetBackColor();
    } else {
      c = GAtt->GetAttrColcol(col);
    }
    if (GAtt->GetAll1ColorState()) c = GAtt->GetAll1Color();
    if (GAtt->GetDisplayMode()) w = DisplayPenPixels(wid * WinScale);
  }
  GPenSet(c, 0, w);
}

void TGraph::GLPenSet(int32_t lay, int32_t col, int32_t typ, double wid, uint32_t dcol) {
  GLPenSet(lay, col, typ, wid);
  if (dcol != 0) {
    Stroke.color = dcol;
    FillColor = dcol;
    // Dots of tiny figures belong to the same stroke, so they follow too.
    br0.color = dcol;
  }
}

void TGraph::GLTransPt(double x1, double y1, double& x2, double& y2) const {
  x2 = (x1 - WinXmin) * WinScale;
  y2 = ScrH - (y1 - WinYmin) * WinScale;
}

}  // namespace quenlo
