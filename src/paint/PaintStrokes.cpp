/*
 * Draws lines, arcs, points and solids on the TGraph. Each renderer first sets a pen from the
 * entity's attributes, then maps its geometry. Straight geometry is mapped point by point through
 * TDrawTransform::Map. Curves and filled arcs instead hand the drawn block transform to the
 * engine's block forms, so the engine samples them itself. Display mode, read once when the
 * painter is built, chooses the dashed operations.
 */
#include <numbers>

#include "attributes/UnitGraAtt.h"
#include "common/Numeric.h"
#include "jww/JwwRecordFields.h"
#include "jww/JwwUnit.h"
#include "paint/EntityPainter.h"
#include "render/GraUnit.h"

// Lines, arcs, points and solids.

namespace quenlo {

namespace {

// Stored width in 0.01 mm, or the pen's width when none is stored.
double PenWidthMm(const TgraAttribute& att, const TEntJwwAttr& a) {
  // For example, a stored width of 35 gives 0.35 mm. Zero falls back to the width the attribute
  // set gives the pen colour.
  return a.nPenWidth != 0 ? a.nPenWidth * 0.01 : att.GetAttrColwid(a.nPenColor);
}

// Solids are filled without an outline: only the fill colour matters.
void SolidPen(TGraph& g, const TEntJwwSolid& e) {
  const int32_t lay = LayerIndex(e.att);
  // A solid without its own colour takes the ordinary pen of its pen colour.
  if (!jwwfields::SolidHasColor(e)) {
    g.GLPenSet(lay, e.att.nPenColor, 1, 0);
    return;
  }
  const TgraAttribute& att = g.Dc.Att;
  // The stored Windows colour is converted and passed through the layer's colour rule. An
  // all-one-colour override, such as the one Tint sets for each entity, replaces it.
  uint32_t col = att.GetLayerColor(lay, WinColorToColor(static_cast<int32_t>(e.Color)));
  if (att.GetAll1ColorState()) col = att.GetAll1Color();
  g.GPenSet(col, 0, 1);
}

}  // namespace

// Display mode and the auxiliary setting are captured here. A later change to the attribute set
// does not reach this painter.
TEntityPainter::TEntityPainter(TGraph& g, const TJwwData& doc)
    : g_(g),
      doc_(doc),
      dispMode_(g.Dc.Att.GetDisplayMode()),
      hideAux_(g.Dc.Att.GetDispHojo() == 0) {}

void TEntityPainter::StrokePen(const TEntJwwAttr& a) const {
  // The dash is reset before the pen is set, so each entity starts its dash afresh.
  if (dispMode_) g_.GLSetDT();
  g_.GLPenSet(LayerIndex(a), a.nPenColor, a.nPenStyle, PenWidthMm(g_.Dc.Att, a));
}

void TEntityPainter::StrokeSegment(const TEntJwwAttr& a, const TGraph_Point& p1,
                                   const TGraph_Point& p2) const {
  // The dashed form takes layer and style itself. Otherwise the pen StrokePen set draws a plain
  // line.
  if (dispMode_) {
    g_.GLLineDT(LayerIndex(a), a.nPenStyle, p1.x, p1.y, p2.x, p2.y);
  } else {
    g_.GLLine(p1.x, p1.y, p2.x, p2.y);
  }
}

void TEntityPainter::DrawLine(const TEntJwwLine& e, const TDrawTransform& at) const {
  StrokePen(e.att);
  StrokeSegment(e.att, at.Map(e.start_x, e.start_y), at.Map(e.end_x, e.end_y));
}

void TEntityPainter::DrawArc(const TEntJwwEnko& e, const TDrawTransform& at) const {
  StrokePen(e.att);
  // A full ellipse ignores its stored start and sweep angles.
  const bool full = e.bZenEnFlg != 0;
  const double cx = e.start_x, cy = e.start_y, r = e.dHankei, h = e.dHenpeiRitsu,
               tilt = e.radKatamukiKaku;
  // This is null on the main list, which selects the plain operations. Otherwise the engine
  // samples the curve in block coordinates through *b.
  const TBlockTrans* b = at.Block();
  if (dispMode_) {
    const int32_t lay = LayerIndex(e.att);
    // In display mode a full ellipse becomes an arc from 0 sweeping 2π, so one dashed call serves
    // both cases.
    const double sa = full ? 0 : e.radKaishiKaku;
    const double da = full ? 2 * std::numbers::pi : e.radEnkoKaku;
    if (b != nullptr) {
      g_.GLEllipseArcBLDT(lay, e.att.nPenStyle, cx, cy, r, h, tilt, sa, da, *b);
    } else {
      g_.GLEllipseArcDT(lay, e.att.nPenStyle, cx, cy, r, h, tilt, sa, da);
    }
  } else if (full) {
    if (b != nullptr) {
      g_.GLEllipseBL(cx, cy, r, h, tilt, *b);
    } else {
      g_.GLEllipse(cx, cy, r, h, tilt);
    }
  } else if (b != nullptr) {
    g_.GLEllipseArcBL(cx, cy, r, h, tilt, e.radKaishiKaku, e.radEnkoKaku, *b);
  } else {
    g_.GLEllipseArc(cx, cy, r, h, tilt, e.radKaishiKaku, e.radEnkoKaku);
  }
}

void TEntityPainter::DrawPoint(const TEntJwwTen& e, const TDrawTransform& at) const {
  // A plain point gets code 0, angle 0 and scale 1. bKariten passes through unchanged.
  const TPointMarker m =
      PlacePointMarker(e.start_x, e.start_y, e.radKaitenKaku, e.dBairitsu,
                       jwwfields::TenHasMarker(e), static_cast<int32_t>(e.nCode), at);
  g_.GLTenMarker(m.at.x, m.at.y, static_cast<int32_t>(e.bKariten), m.code, m.angle, m.scale,
                 LayerIndex(e.att), e.att.nPenColor, e.att.nPenWidth);
}

void TEntityPainter::DrawSolid(const TEntJwwSolid& e, const TDrawTransform& at) const {
  SolidPen(g_, e);
  // A filled arc keeps its four stored points unmapped and gives the block transform to the
  // engine, as curves do.
  if (e.IsArc()) {
    const TBlockTrans* b = at.Block();
    if (b != nullptr) {
      g_.GLSolidArcBL(e.att.nPenStyle, e.start_x, e.start_y, e.end_x, e.end_y, e.DPoint2_x,
                      e.DPoint2_y, e.DPoint3_x, e.DPoint3_y, *b);
    } else {
      g_.GLSolidArc(e.att.nPenStyle, e.start_x, e.start_y, e.end_x, e.end_y, e.DPoint2_x,
                    e.DPoint2_y, e.DPoint3_x, e.DPoint3_y);
    }
    return;
  }
  // A quadrilateral's four corners are mapped here instead, in stored order.
  const TGraph_Point quad[] = {at.Map(e.start_x, e.start_y), at.Map(e.end_x, e.end_y),
                               at.Map(e.DPoint2_x, e.DPoint2_y), at.Map(e.DPoint3_x, e.DPoint3_y)};
  g_.GLSolid(quad);
}

}  // namespace quenlo
