/*
 * Pixel-space primitives of TGraph that draw on the canvas C with the current Stroke or FillColor,
 * each first charging an estimate of the pixels it paints to Dc.PaintDone through PaintArea.
 * Strokes are charged as length times pen width (PaintStroke) and fills as the area of their
 * bounding box. GThinFigure is the shared test that lets boxes and ellipses draw a dot or line in
 * place of the figure. GPt is a scratch point buffer that PushGPt appends to and GPolygon
 * overwrites when it must close a ring.
 */
#include <algorithm>
#include <cmath>

#include "common/Numeric.h"
#include "render/GraUnit.h"

// The pixel primitives: straight to the canvas in the current pen, each
// counted against the draw's paint bound. Figures no more than kDotPixels
// across collapse to a dot or a line.

namespace quenlo {

namespace {

CanvasPoint Pt(double x, double y) { return {static_cast<float>(x), static_cast<float>(y)}; }

CanvasRect Rect(double x1, double y1, double x2, double y2) {
  return {static_cast<float>(std::min(x1, x2)), static_cast<float>(std::min(y1, y2)),
          static_cast<float>(std::max(x1, x2)), static_cast<float>(std::max(y1, y2))};
}

// Area of the box around n points: what a fill of them may cover.
double BoxArea(const CanvasPoint* pts, size_t n) {
  // Reads pts[0] unguarded, so n must be at least 1; GSolid only calls it with three or more
  // points.
  float x1 = pts[0].x, y1 = pts[0].y, x2 = x1, y2 = y1;
  for (size_t i = 1; i < n; ++i) {
    x1 = std::min(x1, pts[i].x), x2 = std::max(x2, pts[i].x);
    y1 = std::min(y1, pts[i].y), y2 = std::max(y2, pts[i].y);
  }
  return (static_cast<double>(x2) - x1) * (static_cast<double>(y2) - y1);
}

// An ellipse's perimeter, from above (what the canvas strokes, not less).
double EllipsePerimeter(double rx, double ry) {
  // kFullTurn / 2 times the summed radii: a circle of radius 10 gives about 62.8, its
  // circumference.
  return kFullTurn / 2 * (std::fabs(rx) + std::fabs(ry));
}

}  // namespace

// Whatever the figure's size, the canvas paints no more than its surface.
void TGraph::PaintArea(double area) {
  // The floor of 1 keeps the clamp range valid on a zero-sized canvas, where std::clamp(area, 1,
  // 0) would break its precondition.
  const double surface = std::max(1.0, static_cast<double>(C.Width()) * C.Height());
  // A NaN or infinite area is charged as the whole surface; an area of 0.2 is charged as 1.
  Dc.PaintDone += std::isfinite(area) ? std::clamp(area, 1.0, surface) : surface;
}

void TGraph::PaintStroke(double length) {
  // A NaN or sub-pixel pen counts as 1 pixel wide: a 10-pixel line with a 0.5 pen adds 10.
  const double width = std::isfinite(Stroke.thickness) ? std::max(1.0f, Stroke.thickness) : 1.0;
  PaintArea(length * width);
}

void TGraph::GLine(double x1, double y1, double x2, double y2) {
  PaintStroke(GetLength(x1, y1, x2, y2));
  C.DrawLine(Pt(x1, y1), Pt(x2, y2), Stroke);
}

void TGraph::GTen(double x, double y) {
  PaintArea(1);
  // The dot is a one-pixel line in the br0 pen, not in Stroke.
  C.DrawLine(Pt(x, y), Pt(x + 1, y), br0);
}

void TGraph::GBox(double x1, double y1, double x2, double y2) { GRBox(x1, y1, x2, y2, 0, 0); }

bool TGraph::GThinFigure(double x1, double y1, double x2, double y2) {
  const bool thinX = std::fabs(x1 - x2) <= kDotPixels;
  const bool thinY = std::fabs(y1 - y2) <= kDotPixels;
  if (thinX && thinY) {
    GTen(x1, y1);
  } else if (thinX) {
    GLine(x1, y1, x1, y2);
  } else if (thinY) {
    GLine(x1, y1, x2, y1);
  } else {
    return false;
  }
  return true;
}

void TGraph::GRBox(double x1, double y1, double x2, double y2, double rx, double ry) {
  if (GThinFigure(x1, y1, x2, y2)) return;
  // Charged by the box's perimeter, whatever the corner radii.
  PaintStroke(2 * (std::fabs(x2 - x1) + std::fabs(y2 - y1)));
  C.DrawRect(Rect(x1, y1, x2, y2), static_cast<float>(rx), static_cast<float>(ry), Stroke);
}

void TGraph::GEllipse(double x1, double y1, double x2, double y2) {
  if (GThinFigure(x1, y1, x2, y2)) return;
  PaintStroke(EllipsePerimeter((x2 - x1) / 2, (y2 - y1) / 2));
  C.DrawEllipse(Rect(x1, y1, x2, y2), Stroke);
}

void TGraph::GCircle(double x, double y, double r) {
  if (r <= kDotPixels) {
    GTen(x, y);
    return;
  }
  PaintStroke(EllipsePerimeter(r, r));
  C.DrawEllipse(Rect(x - r, y - r, x + r, y + r), Stroke);
}

void TGraph::GArc(double x, double y, double r, double sa, double da) {
  GEllipseArc(x, y, r, r, sa, da);
}

void TGraph::GEllipseArc(double x, double y, double rx, double ry, double sa, double da) {
  // Radii are not made absolute, so a negative radius counts as thin.
  const bool thinX = rx <= kDotPixels;
  const bool thinY = ry <= kDotPixels;
  if (thinX && thinY) {
    GTen(x, y);
  } else if (thinX) {
    GLine(x, y - ry, x, y + ry);
  } else if (thinY) {
    GLine(x - rx, y, x + rx, y);
  } else {
    // Charged by the swept fraction, capped at one turn: da of 90 charges a quarter of the
    // perimeter.
    PaintStroke(EllipsePerimeter(rx, ry) * std::min(std::fabs(da) / 360, 1.0));
    // Pixel y points down, so counter-clockwise drawing angles turn negative.
    C.DrawArc(Pt(x, y), static_cast<float>(rx), static_cast<float>(ry), static_cast<float>(-sa),
              static_cast<float>(-da), Stroke);
  }
}

void TGraph::GPolyline(std::span<const CanvasPoint> pts) {
  if (pts.size() < 2) return;
  PaintStroke(PathLength(pts.data(), pts.size()));
  C.DrawPolyline(pts.data(), pts.size(), Stroke);
}

void TGraph::GPolygon(std::span<const CanvasPoint> pts) {
  if (pts.size() < 3) return;
  const CanvasPoint first = pts.front();
  const CanvasPoint last = pts.back();
  // An open ring is copied into GPt with its first point appended, and pts then views GPt.
  if (std::fabs(last.x - first.x) > 1e-6 || std::fabs(last.y - first.y) > 1e-6) {
    GPt.assign(pts.begin(), pts.end());
    GPt.push_back(first);
    pts = GPt;
  }
  PaintStroke(PathLength(pts.data(), pts.size()));
  C.DrawPolyline(pts.data(), pts.size(), Stroke);
}

void TGraph::GSolid(std::span<const CanvasPoint> pts) {
  if (pts.size() < 3) return;
  // The bounding box over-counts concave or slanted fills, never under-counts.
  PaintArea(BoxArea(pts.data(), pts.size()));
  C.FillPolygon(pts.data(), pts.size(), FillColor);
}

void TGraph::PushGPt(double px, double py) { GPt.push_back(Pt(px, py)); }

}  // namespace quenlo
