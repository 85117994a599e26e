#include "attributes/UnitGraAtt.h"
#include "jww/BlockMojiTrans.h"
#include "jww/JwwTextStyle.h"
#include "jww/JwwUnit.h"
#include "render/GraUnit.h"

// Texts of the drawing and of block definitions, drawn in their pen colour
// through GLAText3; a text's variables show its own layer group's scale.

namespace quenlo {

namespace {

void TextPen(TGraph& g, uint32_t dcol, const TEntJwwMoji& e) {
  g.GLPenSet(LayerIndex(e.att), e.att.nPenColor, 1, 0, dcol);
}

// In a block the insert's group scale stands unless lf asks for the text's own.
TBlockTrans BlockScale(TGraph& g, bool lf, const TBlockTrans& b,
                       const std::vector<TEntJwwLayerGroup>& groups, const TEntJwwMoji& e) {
  TBlockTrans t = b;
  if (!lf) return t;
  g.Dc.TextScale = GroupScale(groups, e.att.nGLayer);
  t.sc = 1;
  return t;
}

}  // namespace

void TJwwData::GLDrawMoji(TGraph& Gra, bool, uint32_t dcol, const TEntJwwMoji& e) const {
  if (IsImageReference(e.str)) return;
  Gra.Dc.TextScale = GroupScale(EntLgrp, e.att.nGLayer);
  TextPen(Gra, dcol, e);
  const TMojiStyle st = MojiStyle(e, 1);
  Gra.GLAText3(e.start_x, e.start_y, e.end_x, e.end_y, st.h, st.w, st.sp, st.Ftyp, st.font, e.str);
}

void TJwwData::GLDrawMoji2(TGraph& Gra, bool, uint32_t dcol, const TEntJwwMoji& e, bool lf,
                           const TBlockTrans& b) const {
  if (IsImageReference(e.str)) return;
  const TBlockTrans t = BlockScale(Gra, lf, b, EntLgrp, e);
  TextPen(Gra, dcol, e);
  const TMojiStyle st = MojiStyle(e, t.sc);
  const TMojiPlace p = BlockMojiTrans(e.start_x, e.start_y, e.end_x, e.end_y, st.w, st.h, st.sp, t);
  Gra.GLAText3(p.x1, p.y1, p.x2, p.y2, p.h, p.w, p.sp, st.Ftyp, st.font, e.str);
}

void TJwwData::GLDrawMoji3(TGraph& Gra, bool, uint32_t dcol, const std::u16string& sm,
                           const TEntJwwMoji& e, bool lf, const TBlockTrans& b) const {
  if (IsImageReference(e.str)) return;
  const TBlockTrans t = BlockScale(Gra, lf, b, EntLgrp, e);
  TextPen(Gra, dcol, e);
  const TMojiStyle st = MojiStyle(e, t.sc);
  const TMojiPlace p =
      BlockSunpoMojiTrans(e.start_x, e.start_y, e.end_x, e.end_y, st.w, st.h, st.sp, sm, t);
  Gra.GLAText3(p.x1, p.y1, p.x2, p.y2, p.h, p.w, p.sp, st.Ftyp, st.font, sm);
}

}  // namespace quenlo
