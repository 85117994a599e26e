#pragma once

// Records of a Jw_cad drawing as held in memory. The packed file images are
// decoded field by field (jww/JwwRecordIo.h); these structs carry no layout.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace quenlo {

// Common attribute block of every entity.
struct TEntJwwAttr {
  uint32_t lGroup = 0;
  uint8_t nPenStyle = 0;
  uint16_t nPenColor = 0;
  uint16_t nPenWidth = 0;
  uint16_t nLayer = 0;
  uint16_t nGLayer = 0;
  uint16_t sFlg = 0;

  bool operator==(const TEntJwwAttr&) const = default;
};

// Layer index of an entity, 0 to 255.
inline int LayerIndex(const TEntJwwAttr& a) { return a.nGLayer * 16 + a.nLayer; }

// Attribute values with a meaning of their own in the format.
// Pen colour, and line type of lines and arcs, of auxiliary entities.
inline constexpr uint16_t kAuxiliaryPen = 9;
// Pen colour of a solid that carries its own colour (TEntJwwSolid::Color).
inline constexpr uint16_t kOwnColourPen = 10;
// Line type of a point that carries a marker code, angle and scale.
inline constexpr uint8_t kMarkerPointStyle = 100;
// Line types above it make a solid a filled arc or circle.
inline constexpr int32_t kArcSolidStyle = 100;

struct TEntJwwLine {
  TEntJwwAttr att;
  double start_x = 0, start_y = 0;
  double end_x = 0, end_y = 0;

  bool operator==(const TEntJwwLine&) const = default;
};

// Circle, arc, ellipse or elliptic arc.
struct TEntJwwEnko {
  TEntJwwAttr att;
  double start_x = 0, start_y = 0;
  double dHankei = 0;
  double radKaishiKaku = 0;
  double radEnkoKaku = 0;
  double radKatamukiKaku = 0;
  double dHenpeiRitsu = 0;
  uint32_t bZenEnFlg = 0;

  bool operator==(const TEntJwwEnko&) const = default;
};

// Point; the marker fields are stored only when att.nPenStyle is 100.
struct TEntJwwTen {
  TEntJwwAttr att;
  double start_x = 0, start_y = 0;
  uint32_t bKariten = 0;
  uint32_t nCode = 0;
  double radKaitenKaku = 0;
  double dBairitsu = 0;

  bool operator==(const TEntJwwTen&) const = default;
};

// Text; a str beginning with "^@BM" places an image.
struct TEntJwwMoji {
  TEntJwwAttr att;
  double start_x = 0, start_y = 0;
  double end_x = 0, end_y = 0;
  uint32_t nMojiShu = 0;
  double dSizeX = 0, dSizeY = 0;
  double dKankaku = 0;
  double degKakudo = 0;
  std::u16string strFontName;
  std::u16string str;

  bool operator==(const TEntJwwMoji&) const = default;
};

struct TEntJwwSunpo {
  TEntJwwAttr att;
  TEntJwwLine Sen;
  TEntJwwMoji Moji;
  uint16_t bSxfMode = 0;
  TEntJwwLine Ho1, Ho2;
  TEntJwwTen Te1, Te2;
  TEntJwwTen Kt1, Kt2;

  bool operator==(const TEntJwwSunpo&) const = default;
};

// Filled shape; with att.nPenStyle above kArcSolidStyle a filled arc or
// circle whose corner fields hold centre, radius, flatness, tilt and the arc
// parameters.
struct TEntJwwSolid {
  TEntJwwAttr att;
  double start_x = 0, start_y = 0;
  double end_x = 0, end_y = 0;
  double DPoint2_x = 0, DPoint2_y = 0;
  double DPoint3_x = 0, DPoint3_y = 0;
  uint32_t Color = 0;  // own colour (0x00BBGGRR) when att.nPenColor is kOwnColourPen

  bool IsArc() const { return att.nPenStyle > kArcSolidStyle; }
  bool operator==(const TEntJwwSolid&) const = default;
};

// Block insert.
struct TEntJwwBlock {
  TEntJwwAttr att;
  double DPKijunTen_x = 0, DPKijunTen_y = 0;
  double dBairitsuX = 0, dBairitsuY = 0;
  double radKaitenKaku = 0;
  uint32_t nNumber = 0;

  bool operator==(const TEntJwwBlock&) const = default;
};

// One object of an entity list in file order; EntType 0 when it could not be read.
struct TEntJwwNo {
  int32_t EntType = 0;
  int32_t EntNo = 0;

  bool operator==(const TEntJwwNo&) const = default;
};

// Entity kind codes of TEntJwwNo.EntType.
enum TEntJwwKind : int32_t {
  kJwwNone = 0,
  kJwwLine = 1,
  kJwwEnko = 2,
  kJwwTen = 3,
  kJwwMoji = 4,
  kJwwSunpo = 5,
  kJwwSolid = 6,
  kJwwBlock = 7,
};
// The code of a block definition's attribute block and class, after the kinds.
inline constexpr int32_t kBlockDefKind = 8;

// One node of the flattened block tree: a definition point (u, v) maps to
// (x + r1*u + r2*v, y + r3*u + r4*v). The node refers to its definition by
// defno and copies nothing of it (its name is EntBlockDef[defno].strName),
// so a tree of n nodes takes n times this fixed size however long the names.
struct TEntJwwBlockTree {
  TEntJwwAttr att;
  int32_t level = 0;
  int32_t parent = -1;
  uint32_t no = 0;
  int32_t defno = -1;
  double x = 0, y = 0;
  double r1 = 0, r2 = 0, r3 = 0, r4 = 0;

  bool operator==(const TEntJwwBlockTree&) const = default;
};

struct TEntJwwLayerGroup {
  int32_t anGLay = 0;
  int32_t anWriteLay = 0;
  double adScale = 0;
  int32_t anGLayProtect = 0;
  std::u16string aStrGLayName;

  bool operator==(const TEntJwwLayerGroup&) const = default;
};

struct TEntJwwLayer {
  int32_t aanLay = 0;
  int32_t aanLayProtect = 0;
  std::u16string aStrLayName;

  bool operator==(const TEntJwwLayer&) const = default;
};

struct TEntJwwColorNo {
  int32_t aPenColor = 0;
  int32_t anPenWidth = 0;
  int32_t aPrtPenColor = 0;
  int32_t anPrtPenWidth = 0;
  double adPrtTenHankei = 0;

  bool operator==(const TEntJwwColorNo&) const = default;
};

struct TEntJwwLineTypeNo {
  int32_t alLType = 0;
  int32_t anTokushuSenUintDot = 0;
  int32_t anTokushuSenPich = 0;
  int32_t anPrtTokushuSenPich = 0;

  bool operator==(const TEntJwwLineTypeNo&) const = default;
};

struct TEntJwwRandomLineNo {
  int32_t alLType = 0;
  int32_t anRandSenWide = 0;
  int32_t anTokushuSenPich = 0;
  int32_t anPrtRandSenWide = 0;
  int32_t anPrtTokushuSenPich = 0;

  bool operator==(const TEntJwwRandomLineNo&) const = default;
};

struct TEntJwwColorExNo {
  int32_t aPenColor = 0;
  int32_t anPenWidth = 0;
  std::u16string astrUDColorName;
  int32_t aPrtPenColor = 0;
  int32_t anPrtPenWidth = 0;
  double adPrtTenHankei = 0;

  bool operator==(const TEntJwwColorExNo&) const = default;
};

struct TEntJwwLineTypeExNo {
  int32_t alLType = 0;
  int32_t anTokushuSenUintDot = 0;
  int32_t anTokushuSenPich = 0;
  int32_t anPrtTokushuSenPich = 0;
  std::u16string astrUDLTypeName;
  int32_t anUDLTypeSegment = 0;
  double aadUDLTypePitch[11] = {};  // used: [1..10]

  bool operator==(const TEntJwwLineTypeExNo&) const = default;
};

struct TEntJwwMojiType {
  double adMojiX = 0;
  double adMojiY = 0;
  double adMojiD = 0;
  int32_t anMojiCol = 0;

  bool operator==(const TEntJwwMojiType&) const = default;
};

struct TBindImageType {
  std::u16string Fname;
  int32_t Fsize = 0;
  bool exf = false;
  // The bytes as stored, when the reader kept them (null: not kept).
  std::shared_ptr<const std::vector<uint8_t>> Data;

  bool operator==(const TBindImageType&) const = default;
};

// Drawing header. Arrays keep the format's index ranges: the zoom-jump tables
// use [1..8] (index 0 unused).
struct TEntJwwHeader {
  std::u16string jwID;
  int32_t jwVer = 0;
  std::u16string strMemo;
  int32_t nZumen = 0;
  int32_t nWriteGLay = 0;
  // Header bytes the reader does not interpret (after the layer groups and
  // after lnSunpou5), kept so a drawing is written back as it was read.
  uint8_t abReserved1[56] = {};
  uint8_t abReserved2[4] = {};
  int32_t lnSunpou1 = 0, lnSunpou2 = 0, lnSunpou3 = 0, lnSunpou4 = 0, lnSunpou5 = 0;
  int32_t nMaxDrawWid = 0;
  bool bSenHaba100 = false;
  int32_t nMaxDrawWidBak = 0;
  double DPPrtGenten_x = 0, DPPrtGenten_y = 0;
  double dPrtBairitsu = 0;
  int32_t nPrtSet = 0;
  int32_t nMemoriMode = 0;
  double dMemoriHyoujiMin = 0, dMemoriX = 0, dMemoriY = 0;
  double DpMemoriKjTen_x = 0, DpMemoriKjTen_y = 0;
  double dKageLevel = 0, dKageIdo = 0;
  int32_t nKage9_15JiFlg = 0;
  double dKabeKageLevel = 0, dTenkuuZuLevel = 0, dTenkuuZuEnkoR = 0;
  int32_t nMMTani3D = 0;
  double dBairitsu = 0;
  double DPGenten_x = 0, DPGenten_y = 0;
  double dHanniBairitsu = 0;
  double DPHanniGenten_x = 0, DPHanniGenten_y = 0;
  double dZoomJumpBairitsu[9] = {};
  double DPZoomJumpGenten_x[9] = {};
  double DPZoomJumpGenten_y[9] = {};
  int32_t nZoomJumpGLay[9] = {};
  double dDm11 = 0, dDm12 = 0, dDm13 = 0;
  int32_t lnDm1 = 0;
  double dDm21 = 0, dDm22 = 0;
  double dMojiBG = 0;
  int32_t nMojiBG = 0;
  double adFukusenSuuchi[10] = {};
  double dRyougawaFukusenTomeDe = 0;
  int32_t nDrawGamenTen = 0, nDrawPrtTen = 0, nBitMapFirstDraw = 0, nGyakuDraw = 0,
          nGyakuSearch = 0, nColorPrint = 0, nLayJunPrint = 0, nColJunPrint = 0, nPrtRenzoku = 0,
          nPrtKyoutsuuGray = 0, nPrtDispOnlyNonDraw = 0;
  int32_t nPrtDpi = 0;
  int32_t lnDrawTime = 0;
  int32_t nEyeInit = 0;
  int32_t dEye_H_Ichi_1 = 0, dEye_H_Ichi_2 = 0, dEye_H_Ichi_3 = 0;
  double dEye_Z_Ichi_1 = 0, dEye_Y_Ichi_1 = 0, dEye_Z_Ichi_2 = 0, dEye_Y_Ichi_2 = 0,
         dEye_V_Ichi_3 = 0;
  double dSenNagasaSnpou = 0, dBoxSunpouX = 0, dBoxSunpouY = 0, dEnHankeiSnpou = 0;
  int32_t nSolidNinniColor = 0;
  int32_t SolidColor = 0;
  double dMojiSizeX = 0, dMojiSizeY = 0, dMojiKankaku = 0;
  int32_t nMojiColor = 0, nMojiShu = 0;
  double dMojiSeiriGyouKan = 0, dMojiSeiriSuu = 0;
  int32_t nMojiKijunZureOn = 0;
  double adMojiKijunZureX0 = 0, adMojiKijunZureX1 = 0, adMojiKijunZureX2 = 0;
  double adMojiKijunZureY0 = 0, adMojiKijunZureY1 = 0, adMojiKijunZureY2 = 0;
  int32_t n1 = 0;  // objects declared for the main list
  int32_t n2 = 0;  // block definitions declared

  bool operator==(const TEntJwwHeader&) const = default;
};

}  // namespace quenlo
