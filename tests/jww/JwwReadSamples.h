/*
 * Builds entities whose fields are all set to distinct non-default values, so that reading tests
 * can write them and compare what comes back. SampleAttr gives each entity the same attribute
 * block, varied only by the style and colour each sample passes in. The compound dimension sample
 * is assembled from the line, text and point samples.
 */
#pragma once

// Entities with every field set, for reading tests.

#include "jww/EntityLists.h"

namespace quenlo::test {

inline TEntJwwAttr SampleAttr(uint8_t style, uint16_t color) {
  TEntJwwAttr a;
  a.lGroup = 0x01020304;
  a.nPenStyle = style;
  a.nPenColor = color;
  a.nPenWidth = 7;
  a.nLayer = 3;
  a.nGLayer = 2;
  a.sFlg = 0x20;
  return a;
}

// The start x is a parameter, so a caller can give each line its own value, for example its index
// in a long list.
inline TEntJwwLine SampleLine(double x = 1.5) {
  TEntJwwLine l;
  l.att = SampleAttr(2, 3);
  l.start_x = x;
  l.start_y = -2.5;
  l.end_x = 3.25;
  l.end_y = 4.125;
  return l;
}

inline TEntJwwEnko SampleEnko() {
  TEntJwwEnko e;
  e.att = SampleAttr(1, 4);
  e.start_x = 10;
  e.start_y = 20;
  e.dHankei = 5;
  e.radKaishiKaku = 0.5;
  e.radEnkoKaku = 1.5;
  e.radKatamukiKaku = 0.25;
  e.dHenpeiRitsu = 0.75;
  e.bZenEnFlg = 1;
  return e;
}

// Only style 100 sets the code, rotation and scale, so other styles leave those fields at their
// defaults.
inline TEntJwwTen SampleTen(uint8_t style) {
  TEntJwwTen t;
  t.att = SampleAttr(style, 5);
  t.start_x = 7;
  t.start_y = 8;
  t.bKariten = 1;
  if (style == 100) {
    t.nCode = 12;
    t.radKaitenKaku = 0.125;
    t.dBairitsu = 2.5;
  }
  return t;
}

inline TEntJwwMoji SampleMoji() {
  TEntJwwMoji m;
  m.att = SampleAttr(1, 6);
  m.start_x = 1;
  m.start_y = 2;
  m.end_x = 3;
  m.end_y = 4;
  m.nMojiShu = 10005;
  m.dSizeX = 2.5;
  m.dSizeY = 3.5;
  m.dKankaku = 0.5;
  m.degKakudo = 90;
  m.strFontName = u"\uFF2D\uFF33 \u30B4\u30B7\u30C3\u30AF";  // ＭＳ ゴシック
  m.str = u"\u58C1 A-1";
  return m;
}

// The parts start at x = 100, 200 and 300 so that they differ from one another. Te2 and Kt2 take
// style 100, and Kt2's code is changed to 99 so that the two points are not equal.
inline TEntJwwSunpo SampleSunpo() {
  TEntJwwSunpo s;
  s.att = SampleAttr(1, 2);
  s.Sen = SampleLine(100);
  s.Moji = SampleMoji();
  s.Moji.str = u"1,500";
  s.bSxfMode = 1;
  s.Ho1 = SampleLine(200);
  s.Ho2 = SampleLine(300);
  s.Te1 = SampleTen(1);
  s.Te2 = SampleTen(100);
  s.Kt1 = SampleTen(3);
  s.Kt2 = SampleTen(100);
  s.Kt2.nCode = 99;
  return s;
}

// Only colour 10 sets the Color field; every other colour leaves it at its default.
inline TEntJwwSolid SampleSolid(uint16_t color) {
  TEntJwwSolid s;
  s.att = SampleAttr(1, color);
  s.start_x = 1;
  s.start_y = 2;
  s.end_x = 3;
  s.end_y = 4;
  s.DPoint2_x = 5;
  s.DPoint2_y = 6;
  s.DPoint3_x = 7;
  s.DPoint3_y = 8;
  if (color == 10) s.Color = 0x00336699;
  return s;
}

inline TEntJwwBlock SampleBlock(uint32_t number) {
  TEntJwwBlock b;
  b.att = SampleAttr(64, 1);
  b.DPKijunTen_x = 100;
  b.DPKijunTen_y = 50;
  b.dBairitsuX = 2;
  b.dBairitsuY = 3;
  b.radKaitenKaku = 0.5;
  b.nNumber = number;
  return b;
}

inline TEntJwwBlockDef SampleBlockDef(uint32_t number, const char16_t* name, uint32_t dtime = 5) {
  TEntJwwBlockDef d;
  d.att = SampleAttr(64, 2);
  d.nNumber = number;
  d.bRefferd = 1;
  d.dtime = dtime;
  d.strName = name;
  return d;
}

}  // namespace quenlo::test
