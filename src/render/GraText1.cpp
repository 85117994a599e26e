#include <algorithm>
#include <cmath>

#include "common/ClipUnit.h"
#include "common/Numeric.h"
#include "common/SjisWidth.h"
#include "render/GraUnit.h"

// One character in its cell. The cell is placed by its anchor and tested
// against the view in drawing mm; the glyph is queued with the transform
// that fits it to the cell, mirrors it and turns it to the text direction.

namespace quenlo {

namespace {

constexpr double kQuarterTurn = 1.5707963267948966;
constexpr double kMinCellPixels = 2;
// A glyph costs the canvas about as much as painting this many pixels of a
// stroke, however small it is drawn (shaping, lookup, placing).
constexpr double kGlyphPaintFloor = 32;

bool IsBlank(std::u16string_view s) { return s.empty() || s == u" " || s == u"\u3000"; }

// Offset of the cell's top-left corner from the anchor, in the cell's frame
// (along the text, then to its left).
void AnchorOffset(int32_t Fm, double cw, double h, double& dx, double& dy) {
  const int32_t col = Fm % 3;  // 0 left, 1 centre, 2 right
  const int32_t row = Fm / 3;  // 0 bottom, 1 middle, 2 top
  dx = col == 0 ? 0 : col == 1 ? -cw / 2 : -cw;
  dy = row == 0 ? h : row == 1 ? h / 2 : 0;
}

}  // namespace

int32_t TGraph::TextCell(double x, double y, double h, double w, double a, int32_t Fm,
                         std::u16string_view s) {
  if (IsBlank(s)) return kDot;
  if (Fm < 0 || Fm > 8) Fm = 0;
  const bool mirrored = h < 0;
  if (mirrored) {
    h = -h;
    if (Fm <= 2) {
      Fm += 6;
    } else if (Fm >= 6) {
      Fm -= 6;
    }
  }
  const bool full = IsFullWidthChar(s);
  const double cw = full ? std::fabs(w) : std::fabs(w) / 2;
  double dx, dy;
  AnchorOffset(Fm, cw, h, dx, dy);
  const double ca = std::cos(a), sa = std::sin(a);
  const double px0 = x + dx * ca - dy * sa;
  const double py0 = y + dx * sa + dy * ca;
  // Along the text by cw, and down across it by h.
  const double ax = cw * ca, ay = cw * sa;
  const double bx = h * std::cos(a - kQuarterTurn), by = h * std::sin(a - kQuarterTurn);
  const double cx[4] = {px0, px0 + ax, px0 + bx, px0 + ax + bx};
  const double cy[4] = {py0, py0 + ay, py0 + by, py0 + ay + by};
  const TViewState& v = Dc.View;
  bool inside = false;
  for (int i = 0; i < 4 && !inside; ++i) {
    inside = ClipPointTest(cx[i], cy[i], v.WinXmin, v.WinYmin, v.WinXmax, v.WinYmax) == 0;
  }
  if (!inside) return kInvisible;

  double px, py;
  GLTransPt(px0, py0, px, py);
  const double U = cw * v.WinScale;
  const double H = h * v.WinScale;
  if (U <= kMinCellPixels || H <= kMinCellPixels) {
    GTen(px, py);
    return kDot;
  }
  Font.pixelSize = static_cast<float>(H);
  // The glyph of size H is squeezed by |w| / h across; its box is made as
  // much wider first, so that it still spans the cell and centres in it.
  const double k = std::fabs(w) / h;
  CanvasMatrix m = CanvasMatrix::Compose(CanvasMatrix::Translation(-px, -py),
                                         CanvasMatrix::Scaling(k, mirrored ? -1 : 1));
  if (mirrored) m = CanvasMatrix::Compose(m, CanvasMatrix::Translation(0, H));
  m = CanvasMatrix::Compose(m, CanvasMatrix::Rotation(-a));
  m = CanvasMatrix::Compose(m, CanvasMatrix::Translation(px, py));
  const CanvasRect cell{static_cast<float>(px), static_cast<float>(py),
                        static_cast<float>(px + U / k), static_cast<float>(py + H)};
  PaintArea(std::max(U * H, kGlyphPaintFloor * static_cast<double>(s.size())));
  if (s.size() == 1) {
    Glyphs.push_back({s[0], cell, m});
  } else {
    C.SaveTransform();
    C.MultiplyTransform(m);
    C.DrawText(cell, s, Font, FillColor);
    C.RestoreTransform();
  }
  return kDrawn;
}

void TGraph::DrawGlyphs() {
  if (!Glyphs.empty()) C.DrawGlyphRun(Glyphs.data(), Glyphs.size(), Font, FillColor);
  Glyphs.clear();
}

int32_t TGraph::GLAText1(double x, double y, double h, double w, double a, int32_t Fm,
                         const std::u16string& s) {
  const int32_t r = TextCell(x, y, h, w, a, Fm, s);
  DrawGlyphs();
  return r;
}

}  // namespace quenlo
