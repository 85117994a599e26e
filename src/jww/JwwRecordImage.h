#pragma once

// Decoders of the packed record images, in the layout with the 15-byte
// attribute block (files of version 351 on; older images are widened to it
// first). Each reads its fields at their byte offsets, little-endian.

#include <cstddef>
#include <cstdint>

#include "jww/JwwStream.h"
#include "jww/jwwtype.h"

namespace quenlo::jwwimage {

// Image sizes with the full attribute block; older files store 2 bytes less.
constexpr size_t kAttr = 15;
constexpr size_t kLine = 47;
constexpr size_t kEnko = 75;
constexpr size_t kTen = 35;  // up to and including bKariten
constexpr size_t kMoji = 83;
constexpr size_t kSolid = 79;  // up to DPoint3_y
constexpr size_t kBlock = 59;
constexpr size_t kBlockDef = 27;
constexpr size_t kLargest = kMoji;

// The attribute block of older files lacks nPenWidth (bytes 7 and 8).
constexpr size_t kOldAttrGap = 2;
constexpr size_t kOldAttrSplit = 7;

template <typename T>
inline T At(const uint8_t* p, size_t off) {
  return JwwStream::DecodeLE<T>(p + off);
}

inline void Attr(const uint8_t* p, TEntJwwAttr& a) {
  a.lGroup = At<uint32_t>(p, 0);
  a.nPenStyle = p[4];
  a.nPenColor = At<uint16_t>(p, 5);
  a.nPenWidth = At<uint16_t>(p, 7);
  a.nLayer = At<uint16_t>(p, 9);
  a.nGLayer = At<uint16_t>(p, 11);
  a.sFlg = At<uint16_t>(p, 13);
}

inline void Line(const uint8_t* p, TEntJwwLine& l) {
  Attr(p, l.att);
  l.start_x = At<double>(p, 15);
  l.start_y = At<double>(p, 23);
  l.end_x = At<double>(p, 31);
  l.end_y = At<double>(p, 39);
}

inline void Enko(const uint8_t* p, TEntJwwEnko& e) {
  Attr(p, e.att);
  e.start_x = At<double>(p, 15);
  e.start_y = At<double>(p, 23);
  e.dHankei = At<double>(p, 31);
  e.radKaishiKaku = At<double>(p, 39);
  e.radEnkoKaku = At<double>(p, 47);
  e.radKatamukiKaku = At<double>(p, 55);
  e.dHenpeiRitsu = At<double>(p, 63);
  e.bZenEnFlg = At<uint32_t>(p, 71);
}

inline void Ten(const uint8_t* p, TEntJwwTen& t) {
  Attr(p, t.att);
  t.start_x = At<double>(p, 15);
  t.start_y = At<double>(p, 23);
  t.bKariten = At<uint32_t>(p, 31);
}

inline void MojiFixed(const uint8_t* p, TEntJwwMoji& m) {
  Attr(p, m.att);
  m.start_x = At<double>(p, 15);
  m.start_y = At<double>(p, 23);
  m.end_x = At<double>(p, 31);
  m.end_y = At<double>(p, 39);
  m.nMojiShu = At<uint32_t>(p, 47);
  m.dSizeX = At<double>(p, 51);
  m.dSizeY = At<double>(p, 59);
  m.dKankaku = At<double>(p, 67);
  m.degKakudo = At<double>(p, 75);
}

inline void Solid(const uint8_t* p, TEntJwwSolid& s) {
  Attr(p, s.att);
  s.start_x = At<double>(p, 15);
  s.start_y = At<double>(p, 23);
  s.end_x = At<double>(p, 31);
  s.end_y = At<double>(p, 39);
  s.DPoint2_x = At<double>(p, 47);
  s.DPoint2_y = At<double>(p, 55);
  s.DPoint3_x = At<double>(p, 63);
  s.DPoint3_y = At<double>(p, 71);
}

inline void Block(const uint8_t* p, TEntJwwBlock& b) {
  Attr(p, b.att);
  b.DPKijunTen_x = At<double>(p, 15);
  b.DPKijunTen_y = At<double>(p, 23);
  b.dBairitsuX = At<double>(p, 31);
  b.dBairitsuY = At<double>(p, 39);
  b.radKaitenKaku = At<double>(p, 47);
  b.nNumber = At<uint32_t>(p, 55);
}

inline void BlockDefFixed(const uint8_t* p, TEntJwwBlockDef& d) {
  Attr(p, d.att);
  d.nNumber = At<uint32_t>(p, 15);
  d.bRefferd = At<uint32_t>(p, 19);
  d.dtime = At<uint32_t>(p, 23);
}

}  // namespace quenlo::jwwimage
