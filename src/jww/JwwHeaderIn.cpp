#include <cstring>

#include "common/ShiftJis.h"
#include "jww/JwwStream.h"
#include "jww/JwwUnit.h"

namespace quenlo {

namespace {

// The first 8 bytes decoded as text (up to a NUL), as the magic is compared.
std::u16string ReadMagic(JwwStream& s) {
  uint8_t b[8] = {};
  s.Read(b, sizeof b);
  return SjisBytesToStr(b, sizeof b);
}

void DeriveMaxDrawWid(TEntJwwHeader& h) {
  h.bSenHaba100 = false;
  h.nMaxDrawWidBak = h.nMaxDrawWid;
  const int32_t v = h.nMaxDrawWid;
  if (v >= -100) return;
  h.bSenHaba100 = true;
  if (v >= -500 && v <= -401) {
    h.nMaxDrawWidBak = v + 400;
  } else if (v >= -300 && v <= -201) {
    h.nMaxDrawWidBak = -v - 200;
  } else {
    h.nMaxDrawWidBak = -100;
  }
}

// Reads the 16 group blocks with their layers, and the names that come later.
void ReadLayerStates(JwwStream& s, TJwwData& d) {
  for (int g = 0; g < 16; ++g) {
    TEntJwwLayerGroup& lg = d.EntLgrp[g];
    s.ReadI32(lg.anGLay);
    s.ReadI32(lg.anWriteLay);
    s.ReadDouble(lg.adScale);
    s.ReadI32(lg.anGLayProtect);
    for (int l = 0; l < 16; ++l) {
      TEntJwwLayer& ly = d.EntLay[g * 16 + l];
      s.ReadI32(ly.aanLay);
      s.ReadI32(ly.aanLayProtect);
    }
  }
}

void ReadLineType(JwwStream& s, TEntJwwLineTypeNo& t) {
  s.ReadI32(t.alLType);
  s.ReadI32(t.anTokushuSenUintDot);
  s.ReadI32(t.anTokushuSenPich);
  s.ReadI32(t.anPrtTokushuSenPich);
}

void ReadPenTables(JwwStream& s, TJwwData& d) {
  for (TEntJwwColorNo& c : d.EntCol) {
    s.ReadI32(c.aPenColor);
    s.ReadI32(c.anPenWidth);
  }
  for (TEntJwwColorNo& c : d.EntCol) {
    s.ReadI32(c.aPrtPenColor);
    s.ReadI32(c.anPrtPenWidth);
    s.ReadDouble(c.adPrtTenHankei);
  }
  for (TEntJwwLineTypeNo& t : d.EntLtp1) ReadLineType(s, t);
  for (TEntJwwRandomLineNo& t : d.EntLtp2) {
    s.ReadI32(t.alLType);
    s.ReadI32(t.anRandSenWide);
    s.ReadI32(t.anTokushuSenPich);
    s.ReadI32(t.anPrtRandSenWide);
    s.ReadI32(t.anPrtTokushuSenPich);
  }
  for (TEntJwwLineTypeNo& t : d.EntLtp3) ReadLineType(s, t);
}

// The extended (SXF) colour and line-type tables of version 420 on.
void ReadExtendedTables(JwwStream& s, TJwwData& d) {
  for (TEntJwwColorExNo& c : d.EntColS) {
    s.ReadI32(c.aPenColor);
    s.ReadI32(c.anPenWidth);
  }
  for (TEntJwwColorExNo& c : d.EntColS) {
    s.ReadCleanString(c.astrUDColorName);
    s.ReadI32(c.aPrtPenColor);
    s.ReadI32(c.anPrtPenWidth);
    s.ReadDouble(c.adPrtTenHankei);
  }
  for (TEntJwwLineTypeExNo& t : d.EntLtpS) {
    s.ReadI32(t.alLType);
    s.ReadI32(t.anTokushuSenUintDot);
    s.ReadI32(t.anTokushuSenPich);
    s.ReadI32(t.anPrtTokushuSenPich);
  }
  for (TEntJwwLineTypeExNo& t : d.EntLtpS) {
    s.ReadCleanString(t.astrUDLTypeName);
    s.ReadI32(t.anUDLTypeSegment);
    for (int k = 1; k <= 10; ++k) s.ReadDouble(t.aadUDLTypePitch[k]);
  }
}

// Items after the tables up to the end of the header; returns whether the
// very last read delivered anything.
bool ReadTextSettings(JwwStream& s, TJwwData& d) {
  TEntJwwHeader& h = d.Enthd;
  for (TEntJwwMojiType& m : d.EntMoj) {
    s.ReadDouble(m.adMojiX);
    s.ReadDouble(m.adMojiY);
    s.ReadDouble(m.adMojiD);
    s.ReadI32(m.anMojiCol);
  }
  s.ReadDouble(h.dMojiSizeX);
  s.ReadDouble(h.dMojiSizeY);
  s.ReadDouble(h.dMojiKankaku);
  s.ReadI32(h.nMojiColor);
  s.ReadI32(h.nMojiShu);
  s.ReadDouble(h.dMojiSeiriGyouKan);
  s.ReadDouble(h.dMojiSeiriSuu);
  s.ReadI32(h.nMojiKijunZureOn);
  s.ReadDouble(h.adMojiKijunZureX0);
  s.ReadDouble(h.adMojiKijunZureX1);
  s.ReadDouble(h.adMojiKijunZureX2);
  s.ReadDouble(h.adMojiKijunZureY0);
  s.ReadDouble(h.adMojiKijunZureY1);
  return s.ReadDouble(h.adMojiKijunZureY2) > 0;
}

}  // namespace

bool TJwwData::FileCheckBuffer(const uint8_t* data, size_t size) {
  try {
    JwwStream s(data, size);
    if (ReadMagic(s) != u"JwwData.") return false;
    int32_t ver = 0;
    s.ReadI32(ver);
    return ver >= kJwwLowestVersion && ver <= kJwwHighestVersion;
  } catch (...) {
    return false;
  }
}

bool TJwwData::FileCheck(const std::u16string& FName) const {
  // Only the first 12 bytes matter; never read a whole drawing for this.
  std::vector<uint8_t> head;
  return ReadFileHead(FName, 12, head) && FileCheckBuffer(head.data(), head.size());
}

bool TJwwData::FileHeaderInBuffer(const uint8_t* data, size_t size) {
  DataInit();
  JwwStream s(data, size);
  bool ok = false;
  try {
    ok = HeaderIn(s);
  } catch (...) {
    ok = false;
    if (LastRead.stopReason.empty()) LastRead.stopReason = "out of memory";
  }
  LastRead.fileSize = size;
  LastRead.bytesConsumed = s.Pos();
  LastRead.complete = ok;
  return ok;
}

bool TJwwData::FileHeaderIn(const std::u16string& FName) {
  std::vector<uint8_t> bytes;
  if (ReadWholeFile(FName, bytes)) return FileHeaderInBuffer(bytes.data(), bytes.size());
  DataInit();
  LastRead.stopReason = "cannot open the file";
  return false;
}

bool TJwwData::HeaderIn(JwwStream& s) {
  EntLgrp.assign(16, {});
  EntLay.assign(256, {});
  EntCol.assign(10, {});
  EntLtp1.assign(8, {});
  EntLtp2.assign(5, {});
  EntLtp3.assign(4, {});
  EntMoj.assign(10, {});
  EntColS.assign(257, {});
  EntLtpS.assign(33, {});

  TEntJwwHeader& h = Enthd;
  h.jwID = ReadMagic(s);
  if (h.jwID != u"JwwData.") {
    LastRead.stopReason = "JWW-Header Error";
    return false;
  }
  s.ReadI32(h.jwVer);
  const int32_t v = h.jwVer;
  if (v < kJwwLowestVersion || v > kJwwHighestVersion) {
    LastRead.stopReason = "JWW-Version Error";
    return false;
  }
  s.ReadString(h.strMemo);
  s.ReadI32(h.nZumen);
  s.ReadI32(h.nWriteGLay);
  ReadLayerStates(s, *this);
  s.Skip(56);
  s.ReadI32(h.lnSunpou1);
  s.ReadI32(h.lnSunpou2);
  s.ReadI32(h.lnSunpou3);
  s.ReadI32(h.lnSunpou4);
  s.ReadI32(h.lnSunpou5);
  s.Skip(4);
  s.ReadI32(h.nMaxDrawWid);
  DeriveMaxDrawWid(h);
  s.ReadDouble(h.DPPrtGenten_x);
  s.ReadDouble(h.DPPrtGenten_y);
  s.ReadDouble(h.dPrtBairitsu);
  s.ReadI32(h.nPrtSet);
  s.ReadI32(h.nMemoriMode);
  s.ReadDouble(h.dMemoriHyoujiMin);
  s.ReadDouble(h.dMemoriX);
  s.ReadDouble(h.dMemoriY);
  s.ReadDouble(h.DpMemoriKjTen_x);
  s.ReadDouble(h.DpMemoriKjTen_y);
  for (TEntJwwLayer& ly : EntLay) s.ReadCleanString(ly.aStrLayName);
  for (TEntJwwLayerGroup& lg : EntLgrp) s.ReadCleanString(lg.aStrGLayName);
  s.ReadDouble(h.dKageLevel);
  s.ReadDouble(h.dKageIdo);
  s.ReadI32(h.nKage9_15JiFlg);
  s.ReadDouble(h.dKabeKageLevel);
  if (v >= 300) {
    s.ReadDouble(h.dTenkuuZuLevel);
    s.ReadDouble(h.dTenkuuZuEnkoR);
  }
  s.ReadI32(h.nMMTani3D);
  s.ReadDouble(h.dBairitsu);
  s.ReadDouble(h.DPGenten_x);
  s.ReadDouble(h.DPGenten_y);
  s.ReadDouble(h.dHanniBairitsu);
  s.ReadDouble(h.DPHanniGenten_x);
  s.ReadDouble(h.DPHanniGenten_y);
  if (v >= 231) {
    for (int i = 1; i <= 8; ++i) {
      s.ReadDouble(h.dZoomJumpBairitsu[i]);
      s.ReadDouble(h.DPZoomJumpGenten_x[i]);
      s.ReadDouble(h.DPZoomJumpGenten_y[i]);
      s.ReadI32(h.nZoomJumpGLay[i]);
    }
    s.ReadDouble(h.dDm11);
    s.ReadDouble(h.dDm12);
    s.ReadDouble(h.dDm13);
    s.ReadI32(h.lnDm1);
    s.ReadDouble(h.dDm21);
    s.ReadDouble(h.dDm22);
    s.ReadDouble(h.dMojiBG);
    s.ReadI32(h.nMojiBG);
  } else {
    for (int i = 1; i <= 4; ++i) {
      s.ReadDouble(h.dZoomJumpBairitsu[i]);
      s.ReadDouble(h.DPZoomJumpGenten_x[i]);
      s.ReadDouble(h.DPZoomJumpGenten_y[i]);
    }
  }
  for (double& f : h.adFukusenSuuchi) s.ReadDouble(f);
  s.ReadDouble(h.dRyougawaFukusenTomeDe);
  ReadPenTables(s, *this);
  s.ReadI32(h.nDrawGamenTen);
  s.ReadI32(h.nDrawPrtTen);
  s.ReadI32(h.nBitMapFirstDraw);
  s.ReadI32(h.nGyakuDraw);
  s.ReadI32(h.nGyakuSearch);
  s.ReadI32(h.nColorPrint);
  s.ReadI32(h.nLayJunPrint);
  s.ReadI32(h.nColJunPrint);
  s.ReadI32(h.nPrtRenzoku);
  s.ReadI32(h.nPrtKyoutsuuGray);
  int32_t dpi = 0;
  if (s.ReadI32(dpi) > 0) {
    h.nPrtDpi = dpi / 10;
    h.nPrtDispOnlyNonDraw = dpi % 10;
  }
  if (v >= 223) {
    s.ReadI32(h.lnDrawTime);
    s.ReadI32(h.nEyeInit);
    s.ReadI32(h.dEye_H_Ichi_1);
    s.ReadI32(h.dEye_H_Ichi_2);
    s.ReadI32(h.dEye_H_Ichi_3);
    s.ReadDouble(h.dEye_Z_Ichi_1);
    s.ReadDouble(h.dEye_Y_Ichi_1);
    s.ReadDouble(h.dEye_Z_Ichi_2);
    s.ReadDouble(h.dEye_Y_Ichi_2);
    s.ReadDouble(h.dEye_V_Ichi_3);
  }
  if (v >= 225) {
    s.ReadDouble(h.dSenNagasaSnpou);
    s.ReadDouble(h.dBoxSunpouX);
    s.ReadDouble(h.dBoxSunpouY);
    s.ReadDouble(h.dEnHankeiSnpou);
  }
  if (v >= 230) {
    s.ReadI32(h.nSolidNinniColor);
    s.ReadI32(h.SolidColor);
  }
  if (v >= 420) ReadExtendedTables(s, *this);
  if (!ReadTextSettings(s, *this)) {
    LastRead.stopReason = "File I/O Error: the header is cut short";
    return false;
  }
  return true;
}

}  // namespace quenlo
