#include <numbers>

#include "attributes/UnitGraAtt.h"
#include "common/Numeric.h"
#include "common/UnitVal.h"
#include "jww/JwwDrawBlockTrans.h"
#include "jww/JwwUnit.h"
#include "render/GraUnit.h"

namespace quenlo {

namespace {

constexpr int32_t kOwnColourPen = 10;  // a solid carrying its colour in Color
constexpr int32_t kMarkerStyle = 100;  // a point carrying code, angle and scale
constexpr int32_t kArcSolidStyle = 100;

// Stored width in 0.01 mm, or the pen's width when none is stored.
double PenWidthMm(const TEntJwwAttr& a) {
  return a.nPenWidth != 0 ? a.nPenWidth * 0.01 : GAtt->GetAttrColwid(a.nPenColor);
}

// Pen of a line or arc; in display mode every entity starts its dash afresh.
void StrokePen(bool dispmode, uint32_t dcol, const TEntJwwAttr& a) {
  if (dispmode) GGra->GLSetDT();
  GGra->GLPenSet(LayerIndex(a), a.nPenColor, a.nPenStyle, PenWidthMm(a), dcol);
}

void StrokeSegment(bool dispmode, const TEntJwwAttr& a, double x1, double y1, double x2,
                   double y2) {
  if (dispmode) {
    GGra->GLLineDT(LayerIndex(a), a.nPenStyle, x1, y1, x2, y2);
  } else {
    GGra->GLLine(x1, y1, x2, y2);
  }
}

// Solids are filled without an outline: only the fill colour matters.
void SolidPen(uint32_t dcol, const TEntJwwSolid& e) {
  const int32_t lay = LayerIndex(e.att);
  if (e.att.nPenColor != kOwnColourPen) {
    GGra->GLPenSet(lay, e.att.nPenColor, 1, 0, dcol);
    return;
  }
  uint32_t col = 0;
  switch (GAtt->GetAttrLayerState(lay)) {
    case 2:
      col = GAtt->GetGrayColor();
      break;
    case 3:
      col = GAtt->GetBackColor();
      break;
    default:
      col = WinColorToColor(static_cast<int32_t>(e.Color));
  }
  if (GAtt->GetAll1ColorState()) {
    col = GAtt->GetAll1Color();
  } else if (dcol != 0) {
    col = dcol;
  }
  GGra->GPenSet(col, 0, 1);
}

void FillQuad(const double (&p)[8]) {
  std::vector<TGraph_Point>& pts = GGra->GLPt;
  pts.clear();
  for (int i = 0; i < 8; i += 2) pts.push_back({p[i], p[i + 1]});
  GGra->GLPtN = 4;
  GGra->GLSolid();
  pts.clear();
  GGra->GLPtN = 0;
}

void DrawMarker(uint32_t dcol, const TEntJwwTen& e, double x, double y, int32_t code, double ang,
                double bai) {
  GGra->GLTenMarker(x, y, static_cast<int32_t>(e.bKariten), code, ang, bai, LayerIndex(e.att),
                    e.att.nPenColor, e.att.nPenWidth, dcol);
}

}  // namespace

void TJwwData::GLDrawLine(bool dispmode, uint32_t dcol, const TEntJwwLine& e) const {
  StrokePen(dispmode, dcol, e.att);
  StrokeSegment(dispmode, e.att, e.start_x, e.start_y, e.end_x, e.end_y);
}

void TJwwData::GLDrawLine2(bool dispmode, uint32_t dcol, const TEntJwwLine& e, bool lf, double sc,
                           double bx, double by, double b1, double b2, double b3, double b4) const {
  if (lf) sc = 1;
  StrokePen(dispmode, dcol, e.att);
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  BlockTransLine(e.start_x, e.start_y, e.end_x, e.end_y, sc, bx, by, b1, b2, b3, b4, x1, y1, x2,
                 y2);
  StrokeSegment(dispmode, e.att, x1, y1, x2, y2);
}

void TJwwData::GLDrawEnko(bool dispmode, uint32_t dcol, const TEntJwwEnko& e) const {
  StrokePen(dispmode, dcol, e.att);
  const bool full = e.bZenEnFlg != 0;
  if (dispmode) {
    GGra->GLEllipseArcDT(LayerIndex(e.att), e.att.nPenStyle, e.start_x, e.start_y, e.dHankei,
                         e.dHenpeiRitsu, e.radKatamukiKaku, full ? 0 : e.radKaishiKaku,
                         full ? 2 * std::numbers::pi : e.radEnkoKaku);
  } else if (full) {
    GGra->GLEllipse(e.start_x, e.start_y, e.dHankei, e.dHenpeiRitsu, e.radKatamukiKaku);
  } else {
    GGra->GLEllipseArc(e.start_x, e.start_y, e.dHankei, e.dHenpeiRitsu, e.radKatamukiKaku,
                       e.radKaishiKaku, e.radEnkoKaku);
  }
}

void TJwwData::GLDrawEnko2(bool dispmode, uint32_t dcol, const TEntJwwEnko& e, bool lf, double sc,
                           double bx, double by, double b1, double b2, double b3, double b4) const {
  if (lf) sc = 1;
  StrokePen(dispmode, dcol, e.att);
  const bool full = e.bZenEnFlg != 0;
  if (dispmode) {
    GGra->GLEllipseArcBLDT(LayerIndex(e.att), e.att.nPenStyle, e.start_x, e.start_y, e.dHankei,
                           e.dHenpeiRitsu, e.radKatamukiKaku, full ? 0 : e.radKaishiKaku,
                           full ? 2 * std::numbers::pi : e.radEnkoKaku, bx, by, b1, b2, b3, b4, sc);
  } else if (full) {
    GGra->GLEllipseBL(e.start_x, e.start_y, e.dHankei, e.dHenpeiRitsu, e.radKatamukiKaku, bx, by,
                      b1, b2, b3, b4, sc);
  } else {
    GGra->GLEllipseArcBL(e.start_x, e.start_y, e.dHankei, e.dHenpeiRitsu, e.radKatamukiKaku,
                         e.radKaishiKaku, e.radEnkoKaku, bx, by, b1, b2, b3, b4, sc);
  }
}

void TJwwData::GLDrawTen(bool, uint32_t dcol, const TEntJwwTen& e) const {
  if (e.att.nPenStyle == kMarkerStyle) {
    DrawMarker(dcol, e, e.start_x, e.start_y, static_cast<int32_t>(e.nCode), e.radKaitenKaku,
               e.dBairitsu);
  } else {
    DrawMarker(dcol, e, e.start_x, e.start_y, 0, 0, 1);
  }
}

void TJwwData::GLDrawTen2(bool, uint32_t dcol, const TEntJwwTen& e, bool lf, double sc, double bx,
                          double by, double b1, double b2, double b3, double b4) const {
  if (lf) sc = 1;
  double x = 0, y = 0, ang = 0, bai = 1;
  int32_t code = 0;
  BlockTransTen(e.start_x, e.start_y, e.radKaitenKaku, e.dBairitsu, e.att.nPenStyle,
                static_cast<int32_t>(e.nCode), sc, bx, by, b1, b2, b3, b4, x, y, ang, bai, code);
  DrawMarker(dcol, e, x, y, code, ang, bai);
}

void TJwwData::GLDrawSolid(bool, uint32_t dcol, const TEntJwwSolid& e) const {
  SolidPen(dcol, e);
  if (e.att.nPenStyle > kArcSolidStyle) {
    GGra->GLSolidArc(e.att.nPenStyle, e.start_x, e.start_y, e.end_x, e.end_y, e.DPoint2_x,
                     e.DPoint2_y, e.DPoint3_x, e.DPoint3_y);
    return;
  }
  FillQuad(
      {e.start_x, e.start_y, e.end_x, e.end_y, e.DPoint2_x, e.DPoint2_y, e.DPoint3_x, e.DPoint3_y});
}

void TJwwData::GLDrawSolid2(bool, uint32_t dcol, const TEntJwwSolid& e, bool lf, double sc,
                            double bx, double by, double b1, double b2, double b3,
                            double b4) const {
  if (lf) sc = 1;
  SolidPen(dcol, e);
  if (e.att.nPenStyle > kArcSolidStyle) {
    GGra->GLSolidArcBL(e.att.nPenStyle, e.start_x, e.start_y, e.end_x, e.end_y, e.DPoint2_x,
                       e.DPoint2_y, e.DPoint3_x, e.DPoint3_y, bx, by, b1, b2, b3, b4, sc);
    return;
  }
  double p[8];
  BlockTransPt(e.start_x, e.start_y, sc, bx, by, b1, b2, b3, b4, p[0], p[1]);
  BlockTransPt(e.end_x, e.end_y, sc, bx, by, b1, b2, b3, b4, p[2], p[3]);
  BlockTransPt(e.DPoint2_x, e.DPoint2_y, sc, bx, by, b1, b2, b3, b4, p[4], p[5]);
  BlockTransPt(e.DPoint3_x, e.DPoint3_y, sc, bx, by, b1, b2, b3, b4, p[6], p[7]);
  FillQuad(p);
}

}  // namespace quenlo
