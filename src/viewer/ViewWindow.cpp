/*
 * Pure arithmetic on a TViewState. Each navigation step rewrites the bounds WinXmin..WinYmax, and
 * zooms also rewrite WinScale, with CentreOn deriving the bounds from the scale and the screen
 * size. Every new scale passes UsableScale before it is stored, so a zero-sized screen or a
 * degenerate range leaves the view as it was. Pixels map to drawing mm through PixelToDrawing,
 * which flips pixel y against drawing y.
 */
#include "viewer/ViewWindow.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace quenlo {

namespace {

// Degenerate sizes must not divide by zero.
double AtLeast(double v, double floor) { return v > floor ? v : floor; }

// An empty drawing area (minimised window) gives no usable scale; the view
// then stays as it was rather than turning into NaN.
bool UsableScale(double s) { return s > 0 && std::isfinite(s); }

// WinScale must be set first: the half-sizes come from it, so the bounds written keep width ScrW /
// WinScale.
void CentreOn(TViewState& v, double cx, double cy) {
  const double hw = v.ScrW * 0.5 / v.WinScale;
  const double hh = v.ScrH * 0.5 / v.WinScale;
  v.WinXmin = cx - hw;
  v.WinXmax = cx + hw;
  v.WinYmin = cy - hh;
  v.WinYmax = cy + hh;
}

// Fits a range with a margin factor applied to its size.
void FitRange(TViewState& v, double xmin, double ymin, double xmax, double ymax, double margin,
              double floor) {
  // The floor keeps a zero-width box, such as a click, from dividing by zero; such a box gets the
  // finite scale ScrW / 0.001 instead.
  const double rw = AtLeast(std::fabs(xmax - xmin) * margin, floor);
  const double rh = AtLeast(std::fabs(ymax - ymin) * margin, floor);
  // The tighter direction wins: a 100 x 10 mm range on 800 x 600 pixels gives min(8, 60) = 8
  // pixels per mm.
  const double s = std::min(v.ScrW / rw, v.ScrH / rh);
  if (!UsableScale(s)) return;
  v.WinScale = s;
  CentreOn(v, (xmin + xmax) / 2, (ymin + ymax) / 2);
}

}  // namespace

TGraph_Point PixelToDrawing(const TViewState& v, double px, double py) {
  // Pixel y counts down from WinYmax: at scale 4, pixel (40, 20) is the drawing point (WinXmin +
  // 10, WinYmax - 5).
  return {v.WinXmin + px / v.WinScale, v.WinYmax - py / v.WinScale};
}

void ViewFit(TViewState& v, const TDrawBox& ext, double px, double py, double bai) {
  const double ew = AtLeast(std::fabs(ext.DrawXmax - ext.DrawXmin), 1e-12);
  const double eh = AtLeast(std::fabs(ext.DrawYmax - ext.DrawYmin), 1e-12);
  const double s = std::min(v.ScrW / ew * 0.9, v.ScrH / eh * 0.9) * bai;
  if (!UsableScale(s)) return;
  v.WinScale = s;
  CentreOn(v, (ext.DrawXmin + ext.DrawXmax) / 2 + px / v.WinScale,
           (ext.DrawYmin + ext.DrawYmax) / 2 + py / v.WinScale);
}

void ViewZoomBox(TViewState& v, double x1, double y1, double x2, double y2) {
  FitRange(v, x1, y1, x2, y2, 1.0, 0.001);
}

void ViewZoomOut(TViewState& v, double x1, double y1, double x2, double y2) {
  const double w = v.WinXmax - v.WinXmin;
  const double h = v.WinYmax - v.WinYmin;
  // Since w = ScrW / WinScale, this halves the scale (4 becomes 2); a zero-width view gives
  // infinity and is refused.
  const double s = std::min(v.ScrW / (2 * w), v.ScrH / (2 * h));
  if (!UsableScale(s)) return;
  v.WinScale = s;
  CentreOn(v, (x1 + x2) / 2, (y1 + y2) / 2);
}

TGraph_Point PaperSize(int nZumen) {
  static constexpr TGraph_Point kPaper[] = {
      {1189, 841},  {841, 594},   {594, 420},    {420, 297},     {297, 210},
      {1189, 841},  {1189, 841},  {1189, 841},   {1682, 1189},   {2378, 1682},
      {3364, 2378}, {4756, 3364}, {10000, 7073}, {50000, 35366}, {100000, 70732},
  };
  if (nZumen < 0 || nZumen >= static_cast<int>(std::size(kPaper))) return kPaper[0];
  return kPaper[nZumen];
}

void ViewFitPaper(TViewState& v, const TDrawBox& ext, bool loaded, int nZumen) {
  if (loaded) {
    const TGraph_Point p = PaperSize(nZumen);
    FitRange(v, -p.x / 2, -p.y / 2, p.x / 2, p.y / 2, 1.05, 0.001);
  } else {
    FitRange(v, ext.DrawXmin, ext.DrawYmin, ext.DrawXmax, ext.DrawYmax, 1.05, 0.001);
  }
}

void ViewMove(TViewState& v, double x, double y) {
  const double dx = x - (v.WinXmin + v.WinXmax) / 2;
  const double dy = y - (v.WinYmin + v.WinYmax) / 2;
  v.WinXmin += dx;
  v.WinXmax += dx;
  v.WinYmin += dy;
  v.WinYmax += dy;
}

void ViewZoomAbout(TViewState& v, double px, double py, double r) {
  if (!UsableScale(v.WinScale * r)) return;
  const double s = v.WinScale;
  const double fx = (v.WinXmin + v.WinXmax) / 2;
  const double fy = (v.WinYmin + v.WinYmax) / 2;
  const double hw = (v.WinXmax - v.WinXmin) / 2;
  const double hh = (v.WinYmax - v.WinYmin) / 2;
  // cx and cy are the drawing point under the pixel, relative to the view's centre, and the bounds
  // move so that this point keeps its pixel. For example, with bounds 0..100 at scale 2, pixel 50
  // lies over point 25; with r = 2 the bounds become 12.5..62.5 at scale 4, and 12.5 + 50 / 4 is
  // again 25.
  const double cx = v.WinXmin + px / s - fx;
  const double cy = v.WinYmax - py / s - fy;
  v.WinScale = s * r;
  v.WinXmin = fx - hw / r - cx / r + cx;
  v.WinXmax = fx + hw / r - cx / r + cx;
  v.WinYmin = fy - hh / r - cy / r + cy;
  v.WinYmax = fy + hh / r - cy / r + cy;
}

void ViewCentreOnExtents(TViewState& v, const TDrawBox& ext) {
  CentreOn(v, (ext.DrawXmin + ext.DrawXmax) / 2, (ext.DrawYmin + ext.DrawYmax) / 2);
}

void ViewPanKey(TViewState& v, ArrowKey key, bool shift) {
  const bool horizontal = key == ArrowKey::Left || key == ArrowKey::Right;
  double step =
      horizontal ? std::fabs(v.WinXmax - v.WinXmin) / 2 : std::fabs(v.WinYmax - v.WinYmin) / 2;
  if (shift) step /= 5;
  if (key == ArrowKey::Left || key == ArrowKey::Down) step = -step;
  if (horizontal) {
    v.WinXmin += step;
    v.WinXmax += step;
  } else {
    v.WinYmin += step;
    v.WinYmax += step;
  }
}

void ViewDrag(TViewState& v, double fromX, double fromY, double toX, double toY) {
  const TGraph_Point a = PixelToDrawing(v, fromX, fromY);
  const TGraph_Point b = PixelToDrawing(v, toX, toY);
  // Shifting the window by a - b brings the drawing point that was under the start pixel under the
  // end pixel.
  v.WinXmin += a.x - b.x;
  v.WinXmax += a.x - b.x;
  v.WinYmin += a.y - b.y;
  v.WinYmax += a.y - b.y;
}

void ViewResize(TViewState& v, double newScrW, double newScrH) {
  v.ScrW = newScrW;
  v.ScrH = newScrH;
  // WinXmin and WinYmax stay fixed, so only the right and bottom edges follow the new size.
  v.WinXmax = v.WinXmin + v.ScrW / v.WinScale;
  v.WinYmin = v.WinYmax - v.ScrH / v.WinScale;
}

double WheelFactor(bool zoomIn, int mwheel1, double mwheel2) {
  const bool usual = mwheel1 != 0;
  // zoomIn with mwheel1 1 gives mwheel2; with mwheel1 0 the same step gives 1 / mwheel2.
  return zoomIn == usual ? mwheel2 : 1 / mwheel2;
}

BandAction BandActionOfPixels(double x1, double y1, double x2, double y2) {
  if (std::fabs(x2 - x1) <= 5 || std::fabs(y2 - y1) <= 5) return BandAction::Move;
  if (x2 > x1 && y2 > y1) return BandAction::ZoomIn;
  if (x2 < x1 && y2 < y1) return BandAction::ZoomOut;
  if (x2 > x1 && y2 < y1) return BandAction::Fit;
  return BandAction::Paper;
}

BandAction BandActionOfDrawing(double x1, double y1, double x2, double y2, double scale) {
  // These are the 5 pixels expressed in mm: at 2 pixels per mm, 2.5 mm. Drawing y grows upwards,
  // so a band dragged down and right has y1 > y2 here and still zooms in.
  const double thin = 5 / scale;
  if (std::fabs(x2 - x1) <= thin || std::fabs(y2 - y1) <= thin) return BandAction::Move;
  if (x1 < x2 && y1 > y2) return BandAction::ZoomIn;
  if (x1 > x2 && y1 < y2) return BandAction::ZoomOut;
  if (x1 < x2 && y1 < y2) return BandAction::Fit;
  return BandAction::Paper;
}

std::u16string FormatCoordinate(double v) {
  // Rounding is half-up on the magnitude: 1.23456 gives trunc(12346.1) / 10000 = 1.2346, and
  // -0.00004 rounds to 0 and so loses its sign.
  double a = std::trunc(std::fabs(v) * 10000 + 0.5) / 10000;
  // A magnitude rounded to nothing keeps no sign.
  if (v < 0 && a != 0) a = -a;
  char buf[64];
  const auto res = std::to_chars(buf, buf + sizeof buf, a, std::chars_format::general, 15);
  return std::u16string(buf, res.ptr);
}

}  // namespace quenlo
