#include "jww/BlockMojiTrans.h"
#include "jww/JwwTextStyle.h"
#include "jww/JwwUnit.h"
#include "jww/SunpoValueText.h"

// Dimensions: extension lines and end points when stored with extended
// parts, the dimension line, the value text. In a block that changes the
// measured length the value can be computed anew from the mapped line.

namespace quenlo {

namespace {

constexpr uint16_t kAuxPen = 9;

// Hidden with auxiliary display off.
bool AuxLine(const TEntJwwLine& l) {
  return l.att.nPenStyle == kAuxPen || l.att.nPenColor == kAuxPen;
}
bool AuxPen(const TEntJwwAttr& a) { return a.nPenColor == kAuxPen; }

}  // namespace

void TJwwData::GLDrawSunpo(TGraph& Gra, bool dispmode, bool hojof, uint32_t dcol,
                           const TEntJwwSunpo& e) const {
  if (e.bSxfMode != 0) {
    if (!(hojof && AuxLine(e.Ho1))) GLDrawLine(Gra, dispmode, dcol, e.Ho1);
    if (!(hojof && AuxLine(e.Ho2))) GLDrawLine(Gra, dispmode, dcol, e.Ho2);
    if (!(hojof && AuxPen(e.Te1.att))) GLDrawTen(Gra, dispmode, dcol, e.Te1);
    if (!(hojof && AuxPen(e.Te2.att))) GLDrawTen(Gra, dispmode, dcol, e.Te2);
  }
  if (!(hojof && AuxLine(e.Sen))) GLDrawLine(Gra, dispmode, dcol, e.Sen);
  if (!(hojof && AuxPen(e.Moji.att))) GLDrawMoji(Gra, dispmode, dcol, e.Moji);
}

void TJwwData::GLDrawSunpo2(TGraph& Gra, bool dispmode, bool hojof, uint32_t dcol,
                            const TEntJwwSunpo& e, bool lf, const TBlockTrans& b) const {
  if (e.bSxfMode != 0) {
    if (!(hojof && AuxLine(e.Ho1))) GLDrawLine2(Gra, dispmode, dcol, e.Ho1, lf, b);
    if (!(hojof && AuxLine(e.Ho2))) GLDrawLine2(Gra, dispmode, dcol, e.Ho2, lf, b);
    if (!(hojof && AuxPen(e.Te1.att))) GLDrawTen2(Gra, dispmode, dcol, e.Te1, lf, b);
    if (!(hojof && AuxPen(e.Te2.att))) GLDrawTen2(Gra, dispmode, dcol, e.Te2, lf, b);
  }
  if (!(hojof && AuxLine(e.Sen))) GLDrawLine2(Gra, dispmode, dcol, e.Sen, lf, b);
  if (hojof && AuxPen(e.Moji.att)) return;
  if (IsIdentityBlock(b) || (e.Moji.att.nPenWidth & kSunpoRecompute) == 0) {
    GLDrawMoji2(Gra, dispmode, dcol, e.Moji, lf, b);
    return;
  }
  const std::u16string sm =
      SunpoValueText(e.Sen.start_x, e.Sen.start_y, e.Sen.end_x, e.Sen.end_y, e.Moji.att.nPenWidth,
                     e.Moji.att.sFlg, GroupScale(EntLgrp, e.Sen.att.nGLayer), b);
  GLDrawMoji3(Gra, dispmode, dcol, sm, e.Moji, lf, b);
}

}  // namespace quenlo
