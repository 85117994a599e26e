/*
 * Draws texts and dimensions. Each text first sets the text scale its variables show and takes its
 * pen colour. It then gets its size and spacing from MojiStyle at the drawn scale, and is placed
 * as stored on the main list or through BlockMojiTrans in a block. A dimension draws its parts
 * through DrawLine, DrawPoint and DrawText, hiding auxiliary parts itself.
 */
#include "jww/BlockMojiTrans.h"
#include "jww/JwwTextStyle.h"
#include "jww/JwwUnit.h"
#include "jww/SunpoValueText.h"
#include "paint/EntityPainter.h"
#include "render/GraUnit.h"

// Texts, drawn in their pen colour through GLAText3 (a text's variables
// show its layer group's scale), and dimensions. In a block that changes
// the length a dimension measures, its value can be computed anew from the
// mapped line.

namespace quenlo {

void TEntityPainter::TextPen(const TEntJwwMoji& e) const {
  g_.GLPenSet(LayerIndex(e.att), e.att.nPenColor, 1, 0);
}

void TEntityPainter::SetTextScale(const TEntJwwMoji& e, const TDrawTransform& at) const {
  // Without the own-scale rule, TextScale stays as PaintDrawing set it for the node: the insert's
  // layer group scale.
  if (at.OwnScale()) g_.Dc.TextScale = GroupScale(doc_.EntLgrp, e.att.nGLayer);
}

void TEntityPainter::DrawText(const TEntJwwMoji& e, const TDrawTransform& at) const {
  // Image references are drawn by DrawImage beneath everything. Skipping them here keeps them from
  // also appearing as text.
  if (IsImageReference(e.str)) return;
  SetTextScale(e, at);
  TextPen(e);
  // The drawn scale sizes the text, and it is 1 under an own-scale insert.
  const TMojiStyle st = MojiStyle(e, at.Drawn().sc);
  const TMojiPlace p =
      at.IsIdentity()
          ? TMojiPlace{e.start_x, e.start_y, e.end_x, e.end_y, st.w, st.h, st.sp}
          : BlockMojiTrans(e.start_x, e.start_y, e.end_x, e.end_y, st.w, st.h, st.sp, at.Drawn());
  g_.GLAText3(p.x1, p.y1, p.x2, p.y2, p.h, p.w, p.sp, st.Ftyp, st.font, e.str);
}

void TEntityPainter::DrawDimensionValue(const std::u16string& value, const TEntJwwMoji& e,
                                        const TDrawTransform& at) const {
  if (IsImageReference(e.str)) return;
  SetTextScale(e, at);
  TextPen(e);
  const TMojiStyle st = MojiStyle(e, at.Drawn().sc);
  // The recomputed string is passed to the placement as well as drawn.
  const TMojiPlace p = BlockSunpoMojiTrans(e.start_x, e.start_y, e.end_x, e.end_y, st.w, st.h,
                                           st.sp, value, at.Drawn());
  g_.GLAText3(p.x1, p.y1, p.x2, p.y2, p.h, p.w, p.sp, st.Ftyp, st.font, value);
}

bool TEntityPainter::HiddenAux(const TEntJwwLine& l) const {
  // Lines count as auxiliary by colour or by style. Other parts count only by colour.
  return hideAux_ && (l.att.nPenStyle == kAuxiliaryPen || l.att.nPenColor == kAuxiliaryPen);
}

bool TEntityPainter::HiddenAux(const TEntJwwAttr& a) const {
  return hideAux_ && a.nPenColor == kAuxiliaryPen;
}

void TEntityPainter::DrawDimension(const TEntJwwSunpo& e, const TDrawTransform& at) const {
  // Extension lines and end points draw only when the dimension stores them, that is, when
  // bSxfMode is nonzero.
  if (e.bSxfMode != 0) {
    if (!HiddenAux(e.Ho1)) DrawLine(e.Ho1, at);
    if (!HiddenAux(e.Ho2)) DrawLine(e.Ho2, at);
    if (!HiddenAux(e.Te1.att)) DrawPoint(e.Te1, at);
    if (!HiddenAux(e.Te2.att)) DrawPoint(e.Te2, at);
  }
  if (!HiddenAux(e.Sen)) DrawLine(e.Sen, at);
  if (HiddenAux(e.Moji.att)) return;
  // The stored text stands when the drawn transform is the identity, including the main list. It
  // also stands when the text's width field lacks the recompute bit.
  if (IsIdentityBlock(at.Drawn()) || (e.Moji.att.nPenWidth & kSunpoRecompute) == 0) {
    DrawText(e.Moji, at);
    return;
  }
  // This measures through Stored(), which keeps the insert's scale even when the contents draw at
  // scale 1. The dimension line's layer group scale also enters.
  const std::u16string value =
      SunpoValueText(e.Sen.start_x, e.Sen.start_y, e.Sen.end_x, e.Sen.end_y, e.Moji.att.nPenWidth,
                     e.Moji.att.sFlg, GroupScale(doc_.EntLgrp, e.Sen.att.nGLayer), at.Stored());
  DrawDimensionValue(value, e.Moji, at);
}

}  // namespace quenlo
