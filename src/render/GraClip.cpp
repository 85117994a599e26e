#include <algorithm>
#include <cmath>

#include "common/ClipUnit.h"
#include "common/Numeric.h"
#include "render/GraUnit.h"

// Clipped straight strokes in drawing millimetres. Clipping happens before
// anything is mapped, so only clipped coordinates reach the canvas.

namespace quenlo {

// Non-finite ends (a damaged drawing) pass every out-code test as inside;
// they count as invisible instead of reaching the canvas. Ends so far apart
// that their difference overflows clip to NaN, and count the same way.
int TGraph::ClipToView(double& x1, double& y1, double& x2, double& y2) const {
  if (!std::isfinite(x1 + y1 + x2 + y2)) return 2;
  const int r =
      ClipLine(x1, y1, x2, y2, Dc.View.WinXmin, Dc.View.WinYmin, Dc.View.WinXmax, Dc.View.WinYmax);
  if (r == 1 && !std::isfinite(x1 + y1 + x2 + y2)) return 2;
  return r;
}

bool TGraph::GLTransSegOrDot(double x1, double y1, double x2, double y2, double& px1, double& py1,
                             double& px2, double& py2) {
  GLTransPt(x1, y1, px1, py1);
  GLTransPt(x2, y2, px2, py2);
  if (std::fabs(px2 - px1) + std::fabs(py2 - py1) <= kDotPixels) {
    GTen(px1, py1);
    return false;
  }
  return true;
}

int32_t TGraph::GLLine(double x1, double y1, double x2, double y2) {
  if (ClipToView(x1, y1, x2, y2) == 2) return kInvisible;
  double px1, py1, px2, py2;
  if (!GLTransSegOrDot(x1, y1, x2, y2, px1, py1, px2, py2)) return kDot;
  GLine(px1, py1, px2, py2);
  return kDrawn;
}

int32_t TGraph::GLPolyline(std::span<const TGraph_Point> pts) {
  const size_t n = pts.size();
  if (n <= 1) return kInvalid;

  if (AllBeyondOneViewEdge(Dc.View, pts.data(), n)) return kInvisible;

  size_t invisible = 0;
  double total = 0;
  double lastX = 0, lastY = 0;
  for (size_t i = 1; i < n; ++i) {
    double x1 = pts[i - 1].x, y1 = pts[i - 1].y, x2 = pts[i].x, y2 = pts[i].y;
    if (ClipToView(x1, y1, x2, y2) == 2) {
      ++invisible;
      continue;
    }
    double px1, py1;
    GLTransPt(x1, y1, px1, py1);
    GLTransPt(x2, y2, lastX, lastY);
    total += GetLength(px1, py1, lastX, lastY);
  }
  if (invisible == n - 1) return kInvisible;
  if (total <= kDotPixels) {
    GTen(lastX, lastY);
    return kDot;
  }

  // One open run per stretch the clipper left whole; a run ends after every
  // shortened or dropped segment, so nothing is drawn along the window edge.
  GPt.clear();
  for (size_t i = 1; i < n; ++i) {
    double x1 = pts[i - 1].x, y1 = pts[i - 1].y, x2 = pts[i].x, y2 = pts[i].y;
    const int r = ClipToView(x1, y1, x2, y2);
    if (r != 2) {
      double px, py;
      if (GPt.empty()) {
        GLTransPt(x1, y1, px, py);
        PushGPt(px, py);
      }
      GLTransPt(x2, y2, px, py);
      PushGPt(px, py);
    }
    if ((r != 0) && GPt.size() >= 2) {
      GPolyline(GPt);
      GPt.clear();
    }
  }
  if (GPt.size() >= 2) GPolyline(GPt);
  GPt.clear();
  return kDrawn;
}

int32_t TGraph::GLBox(double x1, double y1, double x2, double y2) {
  double cx1 = x1, cy1 = y1, cx2 = x2, cy2 = y2;
  if (ClipToView(cx1, cy1, cx2, cy2) != 0) {
    const TGraph_Point outline[] = {{x1, y1}, {x2, y1}, {x2, y2}, {x1, y2}, {x1, y1}};
    return GLPolyline(outline);
  }
  double px1, py1, px2, py2;
  if (!GLTransSegOrDot(x1, y1, x2, y2, px1, py1, px2, py2)) return kDot;
  GBox(px1, py1, px2, py2);
  return kDrawn;
}

int32_t TGraph::GLBoxA(double x1, double y1, double x2, double y2, double a) {
  TGraph_Point p2, p3, p4;
  RotPoint(p2.x, p2.y, x2, y1, x1, y1, a);
  RotPoint(p3.x, p3.y, x2, y2, x1, y1, a);
  RotPoint(p4.x, p4.y, x1, y2, x1, y1, a);
  const TGraph_Point outline[] = {{x1, y1}, p2, p3, p4, {x1, y1}};
  return GLPolyline(outline);
}

}  // namespace quenlo
