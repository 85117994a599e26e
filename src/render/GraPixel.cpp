#include <algorithm>
#include <cmath>

#include "render/GraUnit.h"

// The pixel primitives: straight to the canvas in the current pen. Figures
// no more than 2 pixels across collapse to a dot or a line.

namespace quenlo {

namespace {

CanvasPoint Pt(double x, double y) { return {static_cast<float>(x), static_cast<float>(y)}; }

CanvasRect Rect(double x1, double y1, double x2, double y2) {
  return {static_cast<float>(std::min(x1, x2)), static_cast<float>(std::min(y1, y2)),
          static_cast<float>(std::max(x1, x2)), static_cast<float>(std::max(y1, y2))};
}

}  // namespace

void TGraph::GLine(double x1, double y1, double x2, double y2) {
  C.DrawLine(Pt(x1, y1), Pt(x2, y2), Stroke);
}

void TGraph::GTen(double x, double y) { C.DrawLine(Pt(x, y), Pt(x + 1, y), br0); }

void TGraph::GBox(double x1, double y1, double x2, double y2) { GRBox(x1, y1, x2, y2, 0, 0); }

bool TGraph::GThinFigure(double x1, double y1, double x2, double y2) {
  const bool thinX = std::fabs(x1 - x2) <= 2;
  const bool thinY = std::fabs(y1 - y2) <= 2;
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
  C.DrawRect(Rect(x1, y1, x2, y2), static_cast<float>(rx), static_cast<float>(ry), Stroke);
}

void TGraph::GEllipse(double x1, double y1, double x2, double y2) {
  if (GThinFigure(x1, y1, x2, y2)) return;
  C.DrawEllipse(Rect(x1, y1, x2, y2), Stroke);
}

void TGraph::GCircle(double x, double y, double r) {
  if (r <= 2) {
    GTen(x, y);
    return;
  }
  C.DrawEllipse(Rect(x - r, y - r, x + r, y + r), Stroke);
}

void TGraph::GArc(double x, double y, double r, double sa, double da) {
  GEllipseArc(x, y, r, r, sa, da);
}

void TGraph::GEllipseArc(double x, double y, double rx, double ry, double sa, double da) {
  const bool thinX = rx <= 2;
  const bool thinY = ry <= 2;
  if (thinX && thinY) {
    GTen(x, y);
  } else if (thinX) {
    GLine(x, y - ry, x, y + ry);
  } else if (thinY) {
    GLine(x - rx, y, x + rx, y);
  } else {
    // Pixel y points down, so counter-clockwise drawing angles turn negative.
    C.DrawArc(Pt(x, y), static_cast<float>(rx), static_cast<float>(ry), static_cast<float>(-sa),
              static_cast<float>(-da), Stroke);
  }
}

namespace {

// Points of GPt in use: GPtN, bounded by what the array really holds.
size_t UsedPoints(int32_t n, size_t held) {
  return n <= 0 ? 0 : std::min(static_cast<size_t>(n), held);
}

}  // namespace

void TGraph::GPolyline() {
  const size_t n = UsedPoints(GPtN, GPt.size());
  if (n < 2) return;
  C.DrawPolyline(GPt.data(), n, Stroke);
}

void TGraph::GPolygon() {
  size_t n = UsedPoints(GPtN, GPt.size());
  if (n < 3) return;
  const CanvasPoint first = GPt[0];
  const CanvasPoint last = GPt[n - 1];
  if (std::fabs(last.x - first.x) > 1e-6 || std::fabs(last.y - first.y) > 1e-6) {
    GPt.resize(n);
    GPt.push_back(first);
    ++n;
    GPtN = static_cast<int32_t>(n);
  }
  C.DrawPolyline(GPt.data(), n, Stroke);
}

void TGraph::GSolid() {
  const size_t n = UsedPoints(GPtN, GPt.size());
  if (n < 3) return;
  C.FillPolygon(GPt.data(), n, FillColor);
}

void TGraph::PushGPt(double px, double py) {
  GPt.push_back(Pt(px, py));
  GPtN = static_cast<int32_t>(GPt.size());
}

}  // namespace quenlo
