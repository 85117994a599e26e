#include "support/JwwBuilder.h"

#include <cstring>

#include "common/ShiftJis.h"
#include "jww/JwwUnit.h"

namespace quenlo::test {

namespace {

// Row i of a document's table, or a zero row when there is no such row.
template <typename T>
T RowOr(const TJwwData* doc, std::vector<T> TJwwData::*table, size_t i) {
  if (!doc) return T{};
  const std::vector<T>& v = doc->*table;
  return i < v.size() ? v[i] : T{};
}

}  // namespace

JwwBuilder& JwwBuilder::U8(uint8_t v) {
  buf_.push_back(v);
  return *this;
}

JwwBuilder& JwwBuilder::U16(uint16_t v) {
  buf_.push_back(static_cast<uint8_t>(v));
  buf_.push_back(static_cast<uint8_t>(v >> 8));
  return *this;
}

JwwBuilder& JwwBuilder::U32(uint32_t v) {
  for (int i = 0; i < 4; ++i) buf_.push_back(static_cast<uint8_t>(v >> (8 * i)));
  return *this;
}

JwwBuilder& JwwBuilder::F64(double v) {
  uint64_t u;
  std::memcpy(&u, &v, 8);
  for (int i = 0; i < 8; ++i) buf_.push_back(static_cast<uint8_t>(u >> (8 * i)));
  return *this;
}

JwwBuilder& JwwBuilder::Raw(const std::vector<uint8_t>& b) {
  buf_.insert(buf_.end(), b.begin(), b.end());
  return *this;
}

JwwBuilder& JwwBuilder::StrBytes(const std::string& b) {
  if (b.size() < 255) {
    U8(static_cast<uint8_t>(b.size()));
  } else {
    U8(0xFF).U16(static_cast<uint16_t>(b.size()));
  }
  buf_.insert(buf_.end(), b.begin(), b.end());
  return *this;
}

JwwBuilder& JwwBuilder::WStr(const std::u16string& s) {
  U8(0xFF).U16(0xFFFE);
  if (s.size() < 255) {
    U8(static_cast<uint8_t>(s.size()));
  } else {
    U8(0xFF).U16(static_cast<uint16_t>(s.size()));
  }
  for (char16_t c : s) U16(static_cast<uint16_t>(c));
  return *this;
}

JwwBuilder& JwwBuilder::Str(const std::u16string& s) {
  if (unicode_) return WStr(s);
  std::vector<uint8_t> b = StrToSjisBytes(s);
  return StrBytes(std::string(b.begin(), b.end()));
}

JwwBuilder& JwwBuilder::Header() {
  TEntJwwHeader h;
  h.dPrtBairitsu = h.dMemoriHyoujiMin = h.dMemoriX = h.dMemoriY = 1.0;
  h.dBairitsu = h.dHanniBairitsu = 1.0;
  for (int i = 1; i <= 8; ++i) {
    h.dZoomJumpBairitsu[i] = 1.0;
    h.nZoomJumpGLay[i] = -1;
  }
  return WriteHeader(h, nullptr);
}

JwwBuilder& JwwBuilder::Header(const TJwwData& doc) { return WriteHeader(doc.Enthd, &doc); }

JwwBuilder& JwwBuilder::WriteHeader(const TEntJwwHeader& h, const TJwwData* doc) {
  const int32_t v = ver_;
  Raw({'J', 'w', 'w', 'D', 'a', 't', 'a', '.'});
  I32(v);
  Str(h.strMemo);
  I32(h.nZumen).I32(h.nWriteGLay);
  for (size_t g = 0; g < 16; ++g) {
    TEntJwwLayerGroup lg = RowOr(doc, &TJwwData::EntLgrp, g);
    I32(lg.anGLay).I32(lg.anWriteLay).F64(lg.adScale).I32(lg.anGLayProtect);
    for (size_t l = 0; l < 16; ++l) {
      TEntJwwLayer ly = RowOr(doc, &TJwwData::EntLay, g * 16 + l);
      I32(ly.aanLay).I32(ly.aanLayProtect);
    }
  }
  Zeros(56);
  I32(h.lnSunpou1).I32(h.lnSunpou2).I32(h.lnSunpou3).I32(h.lnSunpou4).I32(h.lnSunpou5);
  Zeros(4);
  I32(h.nMaxDrawWid);
  F64(h.DPPrtGenten_x).F64(h.DPPrtGenten_y).F64(h.dPrtBairitsu);
  I32(h.nPrtSet).I32(h.nMemoriMode);
  F64(h.dMemoriHyoujiMin)
      .F64(h.dMemoriX)
      .F64(h.dMemoriY)
      .F64(h.DpMemoriKjTen_x)
      .F64(h.DpMemoriKjTen_y);
  for (size_t i = 0; i < 256; ++i) Str(RowOr(doc, &TJwwData::EntLay, i).aStrLayName);
  for (size_t i = 0; i < 16; ++i) Str(RowOr(doc, &TJwwData::EntLgrp, i).aStrGLayName);
  F64(h.dKageLevel).F64(h.dKageIdo).I32(h.nKage9_15JiFlg).F64(h.dKabeKageLevel);
  if (v >= 300) F64(h.dTenkuuZuLevel).F64(h.dTenkuuZuEnkoR);
  I32(h.nMMTani3D);
  F64(h.dBairitsu).F64(h.DPGenten_x).F64(h.DPGenten_y);
  F64(h.dHanniBairitsu).F64(h.DPHanniGenten_x).F64(h.DPHanniGenten_y);
  if (v >= 231) {
    for (int i = 1; i <= 8; ++i) {
      F64(h.dZoomJumpBairitsu[i]).F64(h.DPZoomJumpGenten_x[i]).F64(h.DPZoomJumpGenten_y[i]);
      I32(h.nZoomJumpGLay[i]);
    }
    F64(h.dDm11).F64(h.dDm12).F64(h.dDm13).I32(h.lnDm1).F64(h.dDm21).F64(h.dDm22);
    F64(h.dMojiBG).I32(h.nMojiBG);
  } else {
    for (int i = 1; i <= 4; ++i) {
      F64(h.dZoomJumpBairitsu[i]).F64(h.DPZoomJumpGenten_x[i]).F64(h.DPZoomJumpGenten_y[i]);
    }
  }
  for (double d : h.adFukusenSuuchi) F64(d);
  F64(h.dRyougawaFukusenTomeDe);
  for (size_t i = 0; i < 10; ++i) {
    TEntJwwColorNo c = RowOr(doc, &TJwwData::EntCol, i);
    I32(c.aPenColor).I32(c.anPenWidth);
  }
  for (size_t i = 0; i < 10; ++i) {
    TEntJwwColorNo c = RowOr(doc, &TJwwData::EntCol, i);
    I32(c.aPrtPenColor).I32(c.anPrtPenWidth).F64(c.adPrtTenHankei);
  }
  for (size_t i = 0; i < 8; ++i) {
    TEntJwwLineTypeNo t = RowOr(doc, &TJwwData::EntLtp1, i);
    I32(t.alLType).I32(t.anTokushuSenUintDot).I32(t.anTokushuSenPich).I32(t.anPrtTokushuSenPich);
  }
  for (size_t i = 0; i < 5; ++i) {
    TEntJwwRandomLineNo t = RowOr(doc, &TJwwData::EntLtp2, i);
    I32(t.alLType).I32(t.anRandSenWide).I32(t.anTokushuSenPich).I32(t.anPrtRandSenWide);
    I32(t.anPrtTokushuSenPich);
  }
  for (size_t i = 0; i < 4; ++i) {
    TEntJwwLineTypeNo t = RowOr(doc, &TJwwData::EntLtp3, i);
    I32(t.alLType).I32(t.anTokushuSenUintDot).I32(t.anTokushuSenPich).I32(t.anPrtTokushuSenPich);
  }
  I32(h.nDrawGamenTen).I32(h.nDrawPrtTen).I32(h.nBitMapFirstDraw).I32(h.nGyakuDraw);
  I32(h.nGyakuSearch).I32(h.nColorPrint).I32(h.nLayJunPrint).I32(h.nColJunPrint);
  I32(h.nPrtRenzoku).I32(h.nPrtKyoutsuuGray);
  I32(h.nPrtDpi * 10 + h.nPrtDispOnlyNonDraw);
  if (v >= 223) {
    I32(h.lnDrawTime)
        .I32(h.nEyeInit)
        .I32(h.dEye_H_Ichi_1)
        .I32(h.dEye_H_Ichi_2)
        .I32(h.dEye_H_Ichi_3);
    F64(h.dEye_Z_Ichi_1).F64(h.dEye_Y_Ichi_1).F64(h.dEye_Z_Ichi_2).F64(h.dEye_Y_Ichi_2);
    F64(h.dEye_V_Ichi_3);
  }
  if (v >= 225) F64(h.dSenNagasaSnpou).F64(h.dBoxSunpouX).F64(h.dBoxSunpouY).F64(h.dEnHankeiSnpou);
  if (v >= 230) I32(h.nSolidNinniColor).I32(h.SolidColor);
  if (v >= 420) {
    for (size_t i = 0; i < 257; ++i) {
      TEntJwwColorExNo c = RowOr(doc, &TJwwData::EntColS, i);
      I32(c.aPenColor).I32(c.anPenWidth);
    }
    for (size_t i = 0; i < 257; ++i) {
      TEntJwwColorExNo c = RowOr(doc, &TJwwData::EntColS, i);
      Str(c.astrUDColorName).I32(c.aPrtPenColor).I32(c.anPrtPenWidth).F64(c.adPrtTenHankei);
    }
    for (size_t i = 0; i < 33; ++i) {
      TEntJwwLineTypeExNo t = RowOr(doc, &TJwwData::EntLtpS, i);
      I32(t.alLType).I32(t.anTokushuSenUintDot).I32(t.anTokushuSenPich).I32(t.anPrtTokushuSenPich);
    }
    for (size_t i = 0; i < 33; ++i) {
      TEntJwwLineTypeExNo t = RowOr(doc, &TJwwData::EntLtpS, i);
      Str(t.astrUDLTypeName).I32(t.anUDLTypeSegment);
      for (int k = 1; k <= 10; ++k) F64(t.aadUDLTypePitch[k]);
    }
  }
  for (size_t i = 0; i < 10; ++i) {
    TEntJwwMojiType m = RowOr(doc, &TJwwData::EntMoj, i);
    F64(m.adMojiX).F64(m.adMojiY).F64(m.adMojiD).I32(m.anMojiCol);
  }
  F64(h.dMojiSizeX).F64(h.dMojiSizeY).F64(h.dMojiKankaku).I32(h.nMojiColor).I32(h.nMojiShu);
  F64(h.dMojiSeiriGyouKan).F64(h.dMojiSeiriSuu).I32(h.nMojiKijunZureOn);
  F64(h.adMojiKijunZureX0).F64(h.adMojiKijunZureX1).F64(h.adMojiKijunZureX2);
  F64(h.adMojiKijunZureY0).F64(h.adMojiKijunZureY1).F64(h.adMojiKijunZureY2);
  return *this;
}

JwwBuilder& JwwBuilder::Count(int32_t n) {
  if (n >= 0 && n < 0xFFFF) return U16(static_cast<uint16_t>(n));
  return U16(0xFFFF).I32(n);
}

JwwBuilder& JwwBuilder::Declare(const std::string& className, uint16_t schema) {
  U16(0xFFFF).U16(schema).U16(static_cast<uint16_t>(className.size()));
  buf_.insert(buf_.end(), className.begin(), className.end());
  classes_[className] = counter_++;
  return *this;
}

JwwBuilder& JwwBuilder::BackRef(uint32_t index, bool big) {
  if (!big && index < 0x7FFF) return U16(static_cast<uint16_t>(0x8000 + index));
  return U16(0x7FFF).U32(index | 0x80000000u);
}

JwwBuilder& JwwBuilder::Tag(const std::string& className) {
  auto it = classes_.find(className);
  if (it == classes_.end()) return Declare(className);
  return BackRef(it->second);
}

uint32_t JwwBuilder::ClassIndex(const std::string& className) const {
  auto it = classes_.find(className);
  return it == classes_.end() ? 0 : it->second;
}

JwwBuilder& JwwBuilder::Attr(const TEntJwwAttr& a) {
  U32(a.lGroup).U8(a.nPenStyle).U16(a.nPenColor);
  if (ver_ >= 351) U16(a.nPenWidth);
  return U16(a.nLayer).U16(a.nGLayer).U16(a.sFlg);
}

JwwBuilder& JwwBuilder::LineImage(const TEntJwwLine& l) {
  return Attr(l.att).F64(l.start_x).F64(l.start_y).F64(l.end_x).F64(l.end_y);
}

JwwBuilder& JwwBuilder::EnkoImage(const TEntJwwEnko& e) {
  Attr(e.att).F64(e.start_x).F64(e.start_y).F64(e.dHankei).F64(e.radKaishiKaku);
  return F64(e.radEnkoKaku).F64(e.radKatamukiKaku).F64(e.dHenpeiRitsu).U32(e.bZenEnFlg);
}

JwwBuilder& JwwBuilder::TenImage(const TEntJwwTen& t) {
  Attr(t.att).F64(t.start_x).F64(t.start_y).U32(t.bKariten);
  if (t.att.nPenStyle == 100) U32(t.nCode).F64(t.radKaitenKaku).F64(t.dBairitsu);
  return *this;
}

JwwBuilder& JwwBuilder::MojiImage(const TEntJwwMoji& m) {
  Attr(m.att).F64(m.start_x).F64(m.start_y).F64(m.end_x).F64(m.end_y).U32(m.nMojiShu);
  F64(m.dSizeX).F64(m.dSizeY).F64(m.dKankaku).F64(m.degKakudo);
  return Str(m.strFontName).Str(m.str);
}

JwwBuilder& JwwBuilder::SunpoImage(const TEntJwwSunpo& s) {
  Attr(s.att).LineImage(s.Sen).MojiImage(s.Moji);
  if (ver_ < 420) return *this;
  U16(s.bSxfMode).LineImage(s.Ho1).LineImage(s.Ho2);
  return TenImage(s.Te1).TenImage(s.Te2).TenImage(s.Kt1).TenImage(s.Kt2);
}

JwwBuilder& JwwBuilder::SolidImage(const TEntJwwSolid& s) {
  Attr(s.att).F64(s.start_x).F64(s.start_y).F64(s.end_x).F64(s.end_y);
  F64(s.DPoint2_x).F64(s.DPoint2_y).F64(s.DPoint3_x).F64(s.DPoint3_y);
  if (s.att.nPenColor == 10) U32(s.Color);
  return *this;
}

JwwBuilder& JwwBuilder::BlockImage(const TEntJwwBlock& b) {
  Attr(b.att).F64(b.DPKijunTen_x).F64(b.DPKijunTen_y).F64(b.dBairitsuX).F64(b.dBairitsuY);
  return F64(b.radKaitenKaku).U32(b.nNumber);
}

JwwBuilder& JwwBuilder::BlockDefHead(const TEntJwwBlockDef& d) {
  Tag("CDataList").Attr(d.att).U32(d.nNumber).U32(d.bRefferd).U32(d.dtime);
  if (d.dtime & 0x80000000u) Zeros(8);
  return Str(d.strName).Advance();
}

JwwBuilder& JwwBuilder::BindImages(
    const std::vector<std::pair<std::string, std::vector<uint8_t>>>& images) {
  I32(static_cast<int32_t>(images.size()));
  for (const auto& [name, data] : images) {
    StrBytes(name).I32(static_cast<int32_t>(data.size()));
    if (!name.empty() && !data.empty()) Raw(data);
  }
  return *this;
}

TEntJwwAttr MakeAttr(uint8_t style, uint16_t color, uint16_t layer, uint16_t group) {
  TEntJwwAttr a;
  a.nPenStyle = style;
  a.nPenColor = color;
  a.nLayer = layer;
  a.nGLayer = group;
  return a;
}

TEntJwwLine MakeLine(double x1, double y1, double x2, double y2, uint16_t color) {
  TEntJwwLine l;
  l.att = MakeAttr(1, color);
  l.start_x = x1;
  l.start_y = y1;
  l.end_x = x2;
  l.end_y = y2;
  return l;
}

void ShowAllLayers(TJwwData& d, double scale) {
  d.EntLgrp.resize(16);
  d.EntLay.resize(256);
  for (auto& g : d.EntLgrp) {
    g.anGLay = 2;
    g.adScale = scale;
  }
  for (auto& l : d.EntLay) l.aanLay = 2;
}

}  // namespace quenlo::test
