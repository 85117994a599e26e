#pragma once

// Handy entity records beyond MakeAttr and MakeLine, for drawings built in
// tests and benchmarks.

#include <string>

#include "jww/jwwtype.h"
#include "support/JwwBuilder.h"

namespace quenlo::test {

inline TEntJwwEnko MakeArc(double cx, double cy, double r, double start, double sweep,
                           bool full = false) {
  TEntJwwEnko e;
  e.att = MakeAttr();
  e.start_x = cx;
  e.start_y = cy;
  e.dHankei = r;
  e.radKaishiKaku = start;
  e.radEnkoKaku = sweep;
  e.dHenpeiRitsu = 1;
  e.bZenEnFlg = full ? 1 : 0;
  return e;
}

inline TEntJwwTen MakePoint(double x, double y) {
  TEntJwwTen t;
  t.att = MakeAttr();
  t.start_x = x;
  t.start_y = y;
  t.dBairitsu = 1;
  return t;
}

// A text of characters `size` wide and high; its base line runs one size
// times `scale` per character (sizes are paper mm, a drawing at 1:scale).
inline TEntJwwMoji MakeText(double x, double y, const std::u16string& str, double size = 4,
                            double scale = 1) {
  TEntJwwMoji m;
  m.att = MakeAttr();
  m.start_x = x;
  m.start_y = y;
  m.end_x = x + size * scale * static_cast<double>(str.size());
  m.end_y = y;
  m.dSizeX = m.dSizeY = size;
  m.nMojiShu = 1;
  m.strFontName = u"ＭＳ ゴシック";
  m.str = str;
  return m;
}

inline TEntJwwSunpo MakeDimension(double x1, double x2, double y, const std::u16string& value) {
  TEntJwwSunpo s;
  s.att = MakeAttr();
  s.Sen = MakeLine(x1, y, x2, y);
  s.Moji = MakeText((x1 + x2) / 2, y + 1, value);
  return s;
}

// A square of side a from (x, y), corners counter-clockwise.
inline TEntJwwSolid MakeSolid(double x, double y, double a) {
  TEntJwwSolid s;
  s.att = MakeAttr();
  s.start_x = x;
  s.start_y = y;
  s.end_x = x + a;
  s.end_y = y;
  s.DPoint2_x = x + a;
  s.DPoint2_y = y + a;
  s.DPoint3_x = x;
  s.DPoint3_y = y + a;
  return s;
}

inline TEntJwwBlock MakeInsert(uint32_t number, double x, double y, double angle = 0) {
  TEntJwwBlock b;
  b.att = MakeAttr();
  b.nNumber = number;
  b.DPKijunTen_x = x;
  b.DPKijunTen_y = y;
  b.dBairitsuX = b.dBairitsuY = 1;
  b.radKaitenKaku = angle;
  return b;
}

}  // namespace quenlo::test
