#pragma once

// The one description of the drawing header and of every record: the fields
// in file order with the version conditions. The reader, the writer and the
// test builder all walk these, each with its own `io`:
//
//   io.Version()                 version of the layout (read, or the target)
//   io.U8 / U16 / U32 / I32 / F64 (field)
//   io.Str(s)                    a string of the format (cleaned either way)
//   io.Text(s)                   the string of a text entity (image names)
//   io.Memo(s)                   the drawing memo (never cleaned)
//   io.Attr(att, kind)           an entity's attribute block
//   io.BlockNumber(n)            a definition number (renumbered when written)
//   io.Checked(f)                a part whose read must deliver something
//   io.Magic, Ver, Bytes, PrtDpi, BlockTime: the header's and definitions' odd items
//
// Records are passed as T& or const T&, so one description serves reading
// into a document and writing from one.

#include <cstdint>
#include <type_traits>

#include "jww/jwwtype.h"

namespace quenlo::jwwfields {

template <class Io, class L>
void LineImage(Io& io, L& l) {
  io.Attr(l.att, kJwwLine);
  io.F64(l.start_x);
  io.F64(l.start_y);
  io.F64(l.end_x);
  io.F64(l.end_y);
}

template <class Io, class E>
void EnkoImage(Io& io, E& e) {
  io.Attr(e.att, kJwwEnko);
  io.F64(e.start_x);
  io.F64(e.start_y);
  io.F64(e.dHankei);
  io.F64(e.radKaishiKaku);
  io.F64(e.radEnkoKaku);
  io.F64(e.radKatamukiKaku);
  io.F64(e.dHenpeiRitsu);
  io.U32(e.bZenEnFlg);
}

// Up to and including bKariten.
template <class Io, class T>
void TenImage(Io& io, T& t) {
  io.Attr(t.att, kJwwTen);
  io.F64(t.start_x);
  io.F64(t.start_y);
  io.U32(t.bKariten);
}

// A point's marker code, angle and scale: stored only for kMarkerPointStyle.
inline bool TenHasMarker(const TEntJwwTen& t) { return t.att.nPenStyle == kMarkerPointStyle; }

template <class Io, class T>
void TenMarker(Io& io, T& t) {
  io.U32(t.nCode);
  io.F64(t.radKaitenKaku);
  io.F64(t.dBairitsu);
}

// The fixed part before the two strings.
template <class Io, class M>
void MojiImage(Io& io, M& m) {
  io.Attr(m.att, kJwwMoji);
  io.F64(m.start_x);
  io.F64(m.start_y);
  io.F64(m.end_x);
  io.F64(m.end_y);
  io.U32(m.nMojiShu);
  io.F64(m.dSizeX);
  io.F64(m.dSizeY);
  io.F64(m.dKankaku);
  io.F64(m.degKakudo);
}

// Up to DPoint3_y; Color follows only for kOwnColourPen.
template <class Io, class S>
void SolidImage(Io& io, S& s) {
  io.Attr(s.att, kJwwSolid);
  io.F64(s.start_x);
  io.F64(s.start_y);
  io.F64(s.end_x);
  io.F64(s.end_y);
  io.F64(s.DPoint2_x);
  io.F64(s.DPoint2_y);
  io.F64(s.DPoint3_x);
  io.F64(s.DPoint3_y);
}

inline bool SolidHasColor(const TEntJwwSolid& s) { return s.att.nPenColor == kOwnColourPen; }

template <class Io, class B>
void BlockImage(Io& io, B& b) {
  io.Attr(b.att, kJwwBlock);
  io.F64(b.DPKijunTen_x);
  io.F64(b.DPKijunTen_y);
  io.F64(b.dBairitsuX);
  io.F64(b.dBairitsuY);
  io.F64(b.radKaitenKaku);
  io.BlockNumber(b.nNumber);
}

// ---- whole records: the image (a checked read) and what follows it

template <class Io, class L>
void LineRecord(Io& io, L& l) {
  io.Checked([&] { LineImage(io, l); });
}

template <class Io, class E>
void EnkoRecord(Io& io, E& e) {
  io.Checked([&] { EnkoImage(io, e); });
}

template <class Io, class T>
void TenRecord(Io& io, T& t) {
  io.Checked([&] { TenImage(io, t); });
  if (TenHasMarker(t)) TenMarker(io, t);
}

template <class Io, class M>
void MojiRecord(Io& io, M& m) {
  io.Checked([&] { MojiImage(io, m); });
  io.Str(m.strFontName);
  io.Text(m.str);
}

template <class Io, class S>
void SolidRecord(Io& io, S& s) {
  io.Checked([&] { SolidImage(io, s); });
  if (SolidHasColor(s)) io.U32(s.Color);
}

template <class Io, class B>
void BlockRecord(Io& io, B& b) {
  io.Checked([&] { BlockImage(io, b); });
}

// Only the text part and, from 420, the last point's image are checked. The
// dimension's own text is never an image reference.
template <class Io, class D>
void SunpoRecord(Io& io, D& d) {
  io.Attr(d.att, kJwwSunpo);
  LineImage(io, d.Sen);
  io.Checked([&] { MojiImage(io, d.Moji); });
  io.Str(d.Moji.strFontName);
  io.Str(d.Moji.str);
  if (io.Version() < 420) return;
  io.U16(d.bSxfMode);
  LineImage(io, d.Ho1);
  LineImage(io, d.Ho2);
  for (auto* t : {&d.Te1, &d.Te2, &d.Kt1}) {
    TenImage(io, *t);
    if (TenHasMarker(*t)) TenMarker(io, *t);
  }
  io.Checked([&] { TenImage(io, d.Kt2); });
  if (TenHasMarker(d.Kt2)) TenMarker(io, d.Kt2);
}

// Any entity record, by its type.
template <class Io, class R>
void Record(Io& io, R& r) {
  using T = std::remove_const_t<R>;
  if constexpr (std::is_same_v<T, TEntJwwLine>) LineRecord(io, r);
  if constexpr (std::is_same_v<T, TEntJwwEnko>) EnkoRecord(io, r);
  if constexpr (std::is_same_v<T, TEntJwwTen>) TenRecord(io, r);
  if constexpr (std::is_same_v<T, TEntJwwMoji>) MojiRecord(io, r);
  if constexpr (std::is_same_v<T, TEntJwwSunpo>) SunpoRecord(io, r);
  if constexpr (std::is_same_v<T, TEntJwwSolid>) SolidRecord(io, r);
  if constexpr (std::is_same_v<T, TEntJwwBlock>) BlockRecord(io, r);
}

// A block definition's fixed part (checked), its time and its name.
template <class Io, class B>
void BlockDefHead(Io& io, B& d) {
  io.Checked([&] {
    io.Attr(d.att, kBlockDefKind);
    io.BlockNumber(d.nNumber);
    io.U32(d.bRefferd);
    io.BlockTime(d);
  });
  io.Str(d.strName);
}

// ---- the header

template <class Io, class T>
void LineTypeRow(Io& io, T& t) {
  io.I32(t.alLType);
  io.I32(t.anTokushuSenUintDot);
  io.I32(t.anTokushuSenPich);
  io.I32(t.anPrtTokushuSenPich);
}

// The extended (SXF) colour and line-type tables, stored from version 420 on.
template <class Io, class Doc>
void ExtendedTables(Io& io, Doc& d) {
  for (auto& c : d.EntColS) {
    io.I32(c.aPenColor);
    io.I32(c.anPenWidth);
  }
  for (auto& c : d.EntColS) {
    io.Str(c.astrUDColorName);
    io.I32(c.aPrtPenColor);
    io.I32(c.anPrtPenWidth);
    io.F64(c.adPrtTenHankei);
  }
  for (auto& t : d.EntLtpS) LineTypeRow(io, t);
  for (auto& t : d.EntLtpS) {
    io.Str(t.astrUDLTypeName);
    io.I32(t.anUDLTypeSegment);
    for (int k = 1; k <= 10; ++k) io.F64(t.aadUDLTypePitch[k]);
  }
}

// `d` has the document's header and tables (Enthd, EntLgrp, EntLay, EntCol,
// EntLtp1..3, EntColS, EntLtpS, EntMoj), every table at its full size.
template <class Io, class Doc>
void Header(Io& io, Doc& d) {
  auto& h = d.Enthd;
  io.Magic(h.jwID);
  io.Ver(h.jwVer);
  const int32_t v = io.Version();
  io.Memo(h.strMemo);
  io.I32(h.nZumen);
  io.I32(h.nWriteGLay);
  for (int g = 0; g < 16; ++g) {
    auto& lg = d.EntLgrp[g];
    io.I32(lg.anGLay);
    io.I32(lg.anWriteLay);
    io.F64(lg.adScale);
    io.I32(lg.anGLayProtect);
    for (int l = 0; l < 16; ++l) {
      auto& ly = d.EntLay[g * 16 + l];
      io.I32(ly.aanLay);
      io.I32(ly.aanLayProtect);
    }
  }
  io.Bytes(h.abReserved1);
  io.I32(h.lnSunpou1);
  io.I32(h.lnSunpou2);
  io.I32(h.lnSunpou3);
  io.I32(h.lnSunpou4);
  io.I32(h.lnSunpou5);
  io.Bytes(h.abReserved2);
  io.I32(h.nMaxDrawWid);
  io.F64(h.DPPrtGenten_x);
  io.F64(h.DPPrtGenten_y);
  io.F64(h.dPrtBairitsu);
  io.I32(h.nPrtSet);
  io.I32(h.nMemoriMode);
  io.F64(h.dMemoriHyoujiMin);
  io.F64(h.dMemoriX);
  io.F64(h.dMemoriY);
  io.F64(h.DpMemoriKjTen_x);
  io.F64(h.DpMemoriKjTen_y);
  for (auto& ly : d.EntLay) io.Str(ly.aStrLayName);
  for (auto& lg : d.EntLgrp) io.Str(lg.aStrGLayName);
  io.F64(h.dKageLevel);
  io.F64(h.dKageIdo);
  io.I32(h.nKage9_15JiFlg);
  io.F64(h.dKabeKageLevel);
  if (v >= 300) {
    io.F64(h.dTenkuuZuLevel);
    io.F64(h.dTenkuuZuEnkoR);
  }
  io.I32(h.nMMTani3D);
  io.F64(h.dBairitsu);
  io.F64(h.DPGenten_x);
  io.F64(h.DPGenten_y);
  io.F64(h.dHanniBairitsu);
  io.F64(h.DPHanniGenten_x);
  io.F64(h.DPHanniGenten_y);
  const int zoomJumps = v >= 231 ? 8 : 4;
  for (int i = 1; i <= zoomJumps; ++i) {
    io.F64(h.dZoomJumpBairitsu[i]);
    io.F64(h.DPZoomJumpGenten_x[i]);
    io.F64(h.DPZoomJumpGenten_y[i]);
    if (v >= 231) io.I32(h.nZoomJumpGLay[i]);
  }
  if (v >= 231) {
    io.F64(h.dDm11);
    io.F64(h.dDm12);
    io.F64(h.dDm13);
    io.I32(h.lnDm1);
    io.F64(h.dDm21);
    io.F64(h.dDm22);
    io.F64(h.dMojiBG);
    io.I32(h.nMojiBG);
  }
  for (auto& f : h.adFukusenSuuchi) io.F64(f);
  io.F64(h.dRyougawaFukusenTomeDe);
  for (auto& c : d.EntCol) {
    io.I32(c.aPenColor);
    io.I32(c.anPenWidth);
  }
  for (auto& c : d.EntCol) {
    io.I32(c.aPrtPenColor);
    io.I32(c.anPrtPenWidth);
    io.F64(c.adPrtTenHankei);
  }
  for (auto& t : d.EntLtp1) LineTypeRow(io, t);
  for (auto& t : d.EntLtp2) {
    io.I32(t.alLType);
    io.I32(t.anRandSenWide);
    io.I32(t.anTokushuSenPich);
    io.I32(t.anPrtRandSenWide);
    io.I32(t.anPrtTokushuSenPich);
  }
  for (auto& t : d.EntLtp3) LineTypeRow(io, t);
  io.I32(h.nDrawGamenTen);
  io.I32(h.nDrawPrtTen);
  io.I32(h.nBitMapFirstDraw);
  io.I32(h.nGyakuDraw);
  io.I32(h.nGyakuSearch);
  io.I32(h.nColorPrint);
  io.I32(h.nLayJunPrint);
  io.I32(h.nColJunPrint);
  io.I32(h.nPrtRenzoku);
  io.I32(h.nPrtKyoutsuuGray);
  io.PrtDpi(h.nPrtDpi, h.nPrtDispOnlyNonDraw);
  if (v >= 223) {
    io.I32(h.lnDrawTime);
    io.I32(h.nEyeInit);
    io.I32(h.dEye_H_Ichi_1);
    io.I32(h.dEye_H_Ichi_2);
    io.I32(h.dEye_H_Ichi_3);
    io.F64(h.dEye_Z_Ichi_1);
    io.F64(h.dEye_Y_Ichi_1);
    io.F64(h.dEye_Z_Ichi_2);
    io.F64(h.dEye_Y_Ichi_2);
    io.F64(h.dEye_V_Ichi_3);
  }
  if (v >= 225) {
    io.F64(h.dSenNagasaSnpou);
    io.F64(h.dBoxSunpouX);
    io.F64(h.dBoxSunpouY);
    io.F64(h.dEnHankeiSnpou);
  }
  if (v >= 230) {
    io.I32(h.nSolidNinniColor);
    io.I32(h.SolidColor);
  }
  if (v >= 420) ExtendedTables(io, d);
  for (auto& m : d.EntMoj) {
    io.F64(m.adMojiX);
    io.F64(m.adMojiY);
    io.F64(m.adMojiD);
    io.I32(m.anMojiCol);
  }
  io.F64(h.dMojiSizeX);
  io.F64(h.dMojiSizeY);
  io.F64(h.dMojiKankaku);
  io.I32(h.nMojiColor);
  io.I32(h.nMojiShu);
  io.F64(h.dMojiSeiriGyouKan);
  io.F64(h.dMojiSeiriSuu);
  io.I32(h.nMojiKijunZureOn);
  io.F64(h.adMojiKijunZureX0);
  io.F64(h.adMojiKijunZureX1);
  io.F64(h.adMojiKijunZureX2);
  io.F64(h.adMojiKijunZureY0);
  io.F64(h.adMojiKijunZureY1);
  io.F64(h.adMojiKijunZureY2);  // the reader checks that this last read delivered
}

}  // namespace quenlo::jwwfields
