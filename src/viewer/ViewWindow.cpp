#include "viewer/ViewWindow.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "common/UnitVal.h"

namespace quenlo {

namespace {

// Degenerate sizes must not divide by zero.
double AtLeast(double v, double floor) { return v > floor ? v : floor; }

// An empty drawing area (minimised window) gives no usable scale; the view
// then stays as it was rather than turning into NaN.
bool UsableScale(double s) { return s > 0 && std::isfinite(s); }

void CentreOn(double cx, double cy) {
  const double hw = ScrW * 0.5 / WinScale;
  const double hh = ScrH * 0.5 / WinScale;
  WinXmin = cx - hw;
  WinXmax = cx + hw;
  WinYmin = cy - hh;
  WinYmax = cy + hh;
}

// Fits a range with a margin factor applied to its size.
void FitRange(double xmin, double ymin, double xmax, double ymax, double margin, double floor) {
  const double rw = AtLeast(std::fabs(xmax - xmin) * margin, floor);
  const double rh = AtLeast(std::fabs(ymax - ymin) * margin, floor);
  const double s = std::min(ScrW / rw, ScrH / rh);
  if (!UsableScale(s)) return;
  WinScale = s;
  CentreOn((xmin + xmax) / 2, (ymin + ymax) / 2);
}

}  // namespace

TGraph_Point PixelToDrawing(double px, double py) {
  return {WinXmin + px / WinScale, WinYmax - py / WinScale};
}

void ViewFit(double px, double py, double bai) {
  const double ew = AtLeast(std::fabs(DrawXmax - DrawXmin), 1e-12);
  const double eh = AtLeast(std::fabs(DrawYmax - DrawYmin), 1e-12);
  const double s = std::min(ScrW / ew * 0.9, ScrH / eh * 0.9) * bai;
  if (!UsableScale(s)) return;
  WinScale = s;
  CentreOn((DrawXmin + DrawXmax) / 2 + px / WinScale, (DrawYmin + DrawYmax) / 2 + py / WinScale);
}

void ViewZoomBox(double x1, double y1, double x2, double y2) {
  FitRange(x1, y1, x2, y2, 1.0, 0.001);
}

void ViewZoomOut(double x1, double y1, double x2, double y2) {
  const double w = WinXmax - WinXmin;
  const double h = WinYmax - WinYmin;
  const double s = std::min(ScrW / (2 * w), ScrH / (2 * h));
  if (!UsableScale(s)) return;
  WinScale = s;
  CentreOn((x1 + x2) / 2, (y1 + y2) / 2);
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

void ViewFitPaper(bool loaded, int nZumen) {
  if (loaded) {
    const TGraph_Point p = PaperSize(nZumen);
    FitRange(-p.x / 2, -p.y / 2, p.x / 2, p.y / 2, 1.05, 0.001);
  } else {
    FitRange(DrawXmin, DrawYmin, DrawXmax, DrawYmax, 1.05, 0.001);
  }
}

void ViewMove(double x, double y) {
  const double dx = x - (WinXmin + WinXmax) / 2;
  const double dy = y - (WinYmin + WinYmax) / 2;
  WinXmin += dx;
  WinXmax += dx;
  WinYmin += dy;
  WinYmax += dy;
}

void ViewZoomAbout(double px, double py, double r) {
  if (!UsableScale(WinScale * r)) return;
  const double s = WinScale;
  const double fx = (WinXmin + WinXmax) / 2;
  const double fy = (WinYmin + WinYmax) / 2;
  const double hw = (WinXmax - WinXmin) / 2;
  const double hh = (WinYmax - WinYmin) / 2;
  const double cx = WinXmin + px / s - fx;
  const double cy = WinYmax - py / s - fy;
  WinScale = s * r;
  WinXmin = fx - hw / r - cx / r + cx;
  WinXmax = fx + hw / r - cx / r + cx;
  WinYmin = fy - hh / r - cy / r + cy;
  WinYmax = fy + hh / r - cy / r + cy;
}

void ViewCentreOnExtents() { CentreOn((DrawXmin + DrawXmax) / 2, (DrawYmin + DrawYmax) / 2); }

void ViewPanKey(ArrowKey key, bool shift) {
  const bool horizontal = key == ArrowKey::Left || key == ArrowKey::Right;
  double step = horizontal ? std::fabs(WinXmax - WinXmin) / 2 : std::fabs(WinYmax - WinYmin) / 2;
  if (shift) step /= 5;
  if (key == ArrowKey::Left || key == ArrowKey::Down) step = -step;
  if (horizontal) {
    WinXmin += step;
    WinXmax += step;
  } else {
    WinYmin += step;
    WinYmax += step;
  }
}

void ViewDrag(double fromX, double fromY, double toX, double toY) {
  const TGraph_Point a = PixelToDrawing(fromX, fromY);
  const TGraph_Point b = PixelToDrawing(toX, toY);
  WinXmin += a.x - b.x;
  WinXmax += a.x - b.x;
  WinYmin += a.y - b.y;
  WinYmax += a.y - b.y;
}

void ViewResize(double newScrW, double newScrH) {
  ScrW = newScrW;
  ScrH = newScrH;
  WinXmax = WinXmin + ScrW / WinScale;
  WinYmin = WinYmax - ScrH / WinScale;
}

double WheelFactor(bool zoomIn, int mwheel1, double mwheel2) {
  const bool usual = mwheel1 != 0;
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
  const double thin = 5 / scale;
  if (std::fabs(x2 - x1) <= thin || std::fabs(y2 - y1) <= thin) return BandAction::Move;
  if (x1 < x2 && y1 > y2) return BandAction::ZoomIn;
  if (x1 > x2 && y1 < y2) return BandAction::ZoomOut;
  if (x1 < x2 && y1 < y2) return BandAction::Fit;
  return BandAction::Paper;
}

std::u16string BandActionLabel(BandAction a) {
  switch (a) {
    case BandAction::Move:
      return u"[画面移動]";
    case BandAction::ZoomIn:
      return u"[画面拡大]";
    case BandAction::ZoomOut:
      return u"[画面縮小]";
    case BandAction::Fit:
      return u"[全体表示]";
    case BandAction::Paper:
      break;
  }
  return u"[用紙範囲表示]";
}

std::u16string FormatCoordinate(double v) {
  double a = std::trunc(std::fabs(v) * 10000 + 0.5) / 10000;
  // A magnitude rounded to nothing keeps no sign.
  if (v < 0 && a != 0) a = -a;
  char buf[64];
  const auto res = std::to_chars(buf, buf + sizeof buf, a, std::chars_format::general, 15);
  return std::u16string(buf, res.ptr);
}

std::u16string CoordinateReadout(double px, double py) {
  const TGraph_Point p = PixelToDrawing(px, py);
  return u"X:" + FormatCoordinate(p.x) + u"，Y:" + FormatCoordinate(p.y);
}

}  // namespace quenlo
