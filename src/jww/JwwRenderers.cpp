/*
 * Draws the drawing's lines, arcs, points and solids onto a TGraph, each kind in a plain form and
 * a block form ending in 2. Each draw first sets the pen through a helper, then strokes or fills.
 * dispmode selects the layer-aware DT calls, which take the layer and pen style; otherwise plain
 * GL calls are used. The block forms build their transform with WithScale(b, lf), then either map
 * the points here with Apply or hand the transform to the BL variants of the GL calls.
 */
#include <numbers>

#include "attributes/UnitGraAtt.h"
#include "common/Numeric.h"
#include "jww/JwwDrawBlockTrans.h"
#include "jww/JwwUnit.h"
#include "render/GraUnit.h"

namespace quenlo {

namespace {

constexpr int32_t kOwnColourPen = 10;  // a solid carrying its colour in Color
constexpr int32_t kMarkerStyle = 100;  // a point carrying code, angle and scale

// Stored width in 0.01 mm, or the pen's width when none is stored.
double PenWidthMm(const TgraAttribute& att, const TEntJwwAttr& a) {
  // Example: nPenWidth 35 gives 0.35 mm; a stored 0 falls back to the width GetAttrColwid gives
  // for the pen colour.
  return a.nPenWidth != 0 ? a.nPenWidth * 0.01 : att.GetAttrColwid(a.nPenColor);
}

// Pen of a line or arc; in display mode every entity starts its dash afresh.
void StrokePen(TGraph& g, bool dispmode, uint32_t dcol, const TEntJwwAttr& a) {
  if (dispmode) g.GLSetDT();
  g.GLPenSet(LayerIndex(a), a.nPenColor, a.nPenStyle, PenWidthMm(g.Dc.Att, a), dcol);
}

// The plain GLLine takes no layer or style, so it relies on the pen StrokePen has just set; call
// StrokePen first.
void StrokeSegment(TGraph& g, bool dispmode, const TEntJwwAttr& a, double x1, double y1, double x2,
                   double y2) {
  if (dispmode) {
    g.GLLineDT(LayerIndex(a), a.nPenStyle, x1, y1, x2, y2);
  } else {
    g.GLLine(x1, y1, x2, y2);
  }
}

// Solids are filled without an outline: only the fill colour matters.
void SolidPen(TGraph& g, uint32_t dcol, const TEntJwwSolid& e) {
  const int32_t lay = LayerIndex(e.att);
  // Any colour other than 10 uses the indexed pen with style 1 and width 0.
  if (e.att.nPenColor != kOwnColourPen) {
    g.GLPenSet(lay, e.att.nPenColor, 1, 0, dcol);
    return;
  }
  const TgraAttribute& att = g.Dc.Att;
  // For colour 10 the stored Windows colour is converted and passed through the layer's colour
  // rule. The all-one-colour setting then overrides everything, and a nonzero dcol overrides the
  // layer colour.
  uint32_t col = att.GetLayerColor(lay, WinColorToColor(static_cast<int32_t>(e.Color)));
  if (att.GetAll1ColorState()) {
    col = att.GetAll1Color();
  } else if (dcol != 0) {
    col = dcol;
  }
  // GPenSet takes the resolved colour directly instead of a pen index.
  g.GPenSet(col, 0, 1);
}

// The four corners are read as x,y pairs in the order start, end, DPoint2, DPoint3.
void FillQuad(TGraph& g, const double (&p)[8]) {
  const TGraph_Point quad[] = {{p[0], p[1]}, {p[2], p[3]}, {p[4], p[5]}, {p[6], p[7]}};
  g.GLSolid(quad);
}

// bKariten is passed as a flag. The width is the raw nPenWidth, not the millimetre value from
// PenWidthMm.
void DrawMarker(TGraph& g, uint32_t dcol, const TEntJwwTen& e, double x, double y, int32_t code,
                double ang, double bai) {
  g.GLTenMarker(x, y, static_cast<int32_t>(e.bKariten), code, ang, bai, LayerIndex(e.att),
                e.att.nPenColor, e.att.nPenWidth, dcol);
}

}  // namespace

void TJwwData::GLDrawLine(TGraph& g, bool dispmode, uint32_t dcol, const TEntJwwLine& e) const {
  StrokePen(g, dispmode, dcol, e.att);
  StrokeSegment(g, dispmode, e.att, e.start_x, e.start_y, e.end_x, e.end_y);
}

void TJwwData::GLDrawLine2(TGraph& g, bool dispmode, uint32_t dcol, const TEntJwwLine& e, bool lf,
                           const TBlockTrans& b) const {
  // Both end points are mapped through the scaled transform before the segment is drawn, so a
  // rotated or scaled insert moves the line with it.
  const TBlockTrans m = WithScale(b, lf);
  StrokePen(g, dispmode, dcol, e.att);
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  m.Apply(e.start_x, e.start_y, x1, y1);
  m.Apply(e.end_x, e.end_y, x2, y2);
  StrokeSegment(g, dispmode, e.att, x1, y1, x2, y2);
}

void TJwwData::GLDrawEnko(TGraph& g, bool dispmode, uint32_t dcol, const TEntJwwEnko& e) const {
  StrokePen(g, dispmode, dcol, e.att);
  // A nonzero bZenEnFlg marks a full ellipse. Display mode then sweeps from 0 over 2π and ignores
  // the stored start and sweep angles.
  const bool full = e.bZenEnFlg != 0;
  if (dispmode) {
    g.GLEllipseArcDT(LayerIndex(e.att), e.att.nPenStyle, e.start_x, e.start_y, e.dHankei,
                     e.dHenpeiRitsu, e.radKatamukiKaku, full ? 0 : e.radKaishiKaku,
                     full ? 2 * std::numbers::pi : e.radEnkoKaku);
  } else if (full) {
    // Outside display mode a full ellipse uses GLEllipse; a partial one uses GLEllipseArc with its
    // stored angles.
    g.GLEllipse(e.start_x, e.start_y, e.dHankei, e.dHenpeiRitsu, e.radKatamukiKaku);
  } else {
    g.GLEllipseArc(e.start_x, e.start_y, e.dHankei, e.dHenpeiRitsu, e.radKatamukiKaku,
                   e.radKaishiKaku, e.radEnkoKaku);
  }
}

void TJwwData::GLDrawEnko2(TGraph& g, bool dispmode, uint32_t dcol, const TEntJwwEnko& e, bool lf,
                           const TBlockTrans& b) const {
  // The ellipse is not mapped here: m goes to the BL calls, which apply it themselves.
  const TBlockTrans m = WithScale(b, lf);
  StrokePen(g, dispmode, dcol, e.att);
  const bool full = e.bZenEnFlg != 0;
  if (dispmode) {
    g.GLEllipseArcBLDT(LayerIndex(e.att), e.att.nPenStyle, e.start_x, e.start_y, e.dHankei,
                       e.dHenpeiRitsu, e.radKatamukiKaku, full ? 0 : e.radKaishiKaku,
                       full ? 2 * std::numbers::pi : e.radEnkoKaku, m);
  } else if (full) {
    g.GLEllipseBL(e.start_x, e.start_y, e.dHankei, e.dHenpeiRitsu, e.radKatamukiKaku, m);
  } else {
    g.GLEllipseArcBL(e.start_x, e.start_y, e.dHankei, e.dHenpeiRitsu, e.radKatamukiKaku,
                     e.radKaishiKaku, e.radEnkoKaku, m);
  }
}

void TJwwData::GLDrawTen(TGraph& g, bool, uint32_t dcol, const TEntJwwTen& e) const {
  // Style 100 draws the stored code, rotation and scale; any other style draws code 0 at angle 0
  // and scale 1.
  if (e.att.nPenStyle == kMarkerStyle) {
    DrawMarker(g, dcol, e, e.start_x, e.start_y, static_cast<int32_t>(e.nCode), e.radKaitenKaku,
               e.dBairitsu);
  } else {
    DrawMarker(g, dcol, e, e.start_x, e.start_y, 0, 0, 1);
  }
}

void TJwwData::GLDrawTen2(TGraph& g, bool, uint32_t dcol, const TEntJwwTen& e, bool lf,
                          const TBlockTrans& b) const {
  const TBlockTrans m = WithScale(b, lf);
  double x = 0, y = 0, ang = 0, bai = 1;
  int32_t code = 0;
  // BlockTransTen maps the position, angle and scale and sets the code from the style. The
  // defaults 0 and 1 stand unless it writes them.
  BlockTransTen(e.start_x, e.start_y, e.radKaitenKaku, e.dBairitsu, e.att.nPenStyle,
                static_cast<int32_t>(e.nCode), m, x, y, ang, bai, code);
  DrawMarker(g, dcol, e, x, y, code, ang, bai);
}

void TJwwData::GLDrawSolid(TGraph& g, bool, uint32_t dcol, const TEntJwwSolid& e) const {
  SolidPen(g, dcol, e);
  // Arc solids go to GLSolidArc with their style and all four point pairs; every other solid is
  // filled as a quadrilateral.
  if (e.IsArc()) {
    g.GLSolidArc(e.att.nPenStyle, e.start_x, e.start_y, e.end_x, e.end_y, e.DPoint2_x, e.DPoint2_y,
                 e.DPoint3_x, e.DPoint3_y);
    return;
  }
  FillQuad(g, {e.start_x, e.start_y, e.end_x, e.end_y, e.DPoint2_x, e.DPoint2_y, e.DPoint3_x,
               e.DPoint3_y});
}

void TJwwData::GLDrawSolid2(TGraph& g, bool, uint32_t dcol, const TEntJwwSolid& e, bool lf,
                            const TBlockTrans& b) const {
  const TBlockTrans m = WithScale(b, lf);
  SolidPen(g, dcol, e);
  if (e.IsArc()) {
    g.GLSolidArcBL(e.att.nPenStyle, e.start_x, e.start_y, e.end_x, e.end_y, e.DPoint2_x,
                   e.DPoint2_y, e.DPoint3_x, e.DPoint3_y, m);
    return;
  }
  // The points are mapped in the same order FillQuad unpacks them, so the corner order survives
  // the transform.
  double p[8];
  m.Apply(e.start_x, e.start_y, p[0], p[1]);
  m.Apply(e.end_x, e.end_y, p[2], p[3]);
  m.Apply(e.DPoint2_x, e.DPoint2_y, p[4], p[5]);
  m.Apply(e.DPoint3_x, e.DPoint3_y, p[6], p[7]);
  FillQuad(g, p);
}

}  // namespace quenlo
