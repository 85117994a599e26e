/*
 * Prepares a drawing's values for writing at a target version. RepairAttr maps SXF line types and
 * colours to standard ones before 420, then resets invalid values by entity kind.
 * ImageTextForOutput rewrites image references according to the output option bits. CombinedPrtDpi
 * packs two settings into one header value. HeaderImageOf copies the header tables into vectors of
 * fixed row counts, and RepairHeaderImage then clamps, renames and resets rows in that copy.
 */
#include "jww/JwwRepair.h"

#include <algorithm>
#include <cmath>

#include "common/TextClean.h"
#include "jww/BindImageName.h"
#include "jww/JwwUnit.h"

namespace quenlo {

namespace {

// Both bounds are inclusive.
bool In(int32_t v, int32_t lo, int32_t hi) { return v >= lo && v <= hi; }

// SXF line types onto the standard ones (targets before 420).
uint8_t StandardLineType(uint8_t t) {
  // Examples: 33 maps to 3, 50 maps to 1 through the 46–62 range, and 20 is returned unchanged.
  switch (t) {
    case 31: return 1;
    case 32: return 4;
    case 33: return 3;
    case 34: case 40: case 41: return 6;
    case 35: case 36: case 42: case 43: return 8;
    case 37: return 2;
    case 38: return 5;
    case 39: return 7;
    case 44: case 45: return 17;
    default: return In(t, 46, 62) ? 1 : t;
  }
}

// SXF colours onto the standard pens (targets before 420).
uint16_t StandardColor(uint16_t c) {
  // Examples: 110 maps to 8, 200 maps to 1 through the 117–356 range, and 5 is returned unchanged.
  switch (c) {
    case 101: case 108: case 115: case 116: return 2;
    case 102: case 110: return 8;
    case 103: case 112: return 3;
    case 104: case 113: return 6;
    case 105: case 111: return 4;
    case 106: case 109: case 114: return 5;
    case 107: return 1;
    default: return In(c, 117, 356) ? 1 : c;
  }
}

// Lines and arcs accept 1–9, 11–19 and 31–62; points accept only 1 or the marker style; texts
// accept 1–9; other kinds accept any value.
bool ValidLineType(uint8_t t, int32_t kind) {
  switch (kind) {
    case kJwwLine:
    case kJwwEnko:
      return In(t, 1, 9) || In(t, 11, 19) || In(t, 31, 62);
    case kJwwTen:
      return t == 1 || t == kMarkerPointStyle;
    case kJwwMoji:
      return In(t, 1, 9);
    default:
      return true;
  }
}

bool ValidColor(uint16_t c, int32_t kind) {
  // The range test comes first, so kJwwSolid reaches its own rule, which adds pen 10, only if it
  // lies outside kJwwLine..kJwwSunpo.
  if (kind >= kJwwLine && kind <= kJwwSunpo) return In(c, 1, 9) || In(c, 101, 356);
  if (kind == kJwwSolid) return In(c, 1, 10) || In(c, 101, 356);
  return true;
}

int32_t HoldWithin(int32_t v, int32_t lo, int32_t hi) { return std::clamp(v, lo, hi); }

// NaN counts as below the range.
double HoldWithin(double v, double lo, double hi) {
  // The comparison is written negated so that NaN fails it and yields lo.
  if (!(v >= lo)) return lo;
  return v > hi ? hi : v;
}

// Anything outside 24-bit RGB, negatives included, becomes 0.
int32_t RgbOrZero(int32_t c) { return In(c, 0, 0xFFFFFF) ? c : 0; }

// Example: prefix u"Color_" and row 20 give "Color_20".
std::u16string Numbered(const char16_t* prefix, size_t row) {
  std::u16string s = prefix;
  for (const char c : std::to_string(row)) s.push_back(static_cast<char16_t>(c));
  return s;
}

}  // namespace

TEntJwwAttr RepairAttr(TEntJwwAttr a, int32_t kind, int32_t ver) {
  // Mapping runs before validation. Below 420, SXF type 33 becomes 3 and then passes the check;
  // from 420 on, 33 is kept and checked as it is.
  if (ver < 420) {
    if (kind == kJwwLine || kind == kJwwEnko) a.nPenStyle = StandardLineType(a.nPenStyle);
    if (kind >= kJwwLine && kind <= kJwwSolid) a.nPenColor = StandardColor(a.nPenColor);
  }
  if (!ValidLineType(a.nPenStyle, kind)) a.nPenStyle = 1;
  if (!ValidColor(a.nPenColor, kind)) a.nPenColor = 1;
  // Layer and group indices above 15 become 0. A width above 30000 becomes 0, which PenWidthMm
  // then reads as the pen's own width.
  if (a.nLayer > 15) a.nLayer = 0;
  if (a.nGLayer > 15) a.nGLayer = 0;
  if (a.nPenWidth > 30000) a.nPenWidth = 0;
  return a;
}

std::u16string ImageTextForOutput(std::u16string s, int32_t fileOutOpt) {
  const std::u16string bm = u"^@BM";
  // Bit 8 erases the six characters after "^@BM", so "^@BM%temp%a.bmp,…" becomes "^@BMa.bmp,…".
  // This runs before the bit-1 step.
  if ((fileOutOpt & 8) && s.starts_with(u"^@BM%temp%")) s.erase(bm.size(), 6);
  if ((fileOutOpt & 1) && s.starts_with(bm)) {
    const size_t comma = s.find(u',', bm.size());
    // The path is the text between "^@BM" and the first comma; with no comma the string is left
    // alone.
    if (comma != std::u16string::npos) {
      const std::u16string name = s.substr(bm.size(), comma - bm.size());
      s.replace(bm.size(), name.size(), FileNamePart(name));
    }
  }
  return s;
}

int32_t CombinedPrtDpi(int32_t dpi, int32_t dispOnlyNonDraw, int32_t ver) {
  int32_t v = dispOnlyNonDraw;
  // Example: switch 1 and dpi 3 at version 600 give 1 + 30 = 31; dpi 0 gives 11; below 600 the
  // result is just the switch.
  if (ver >= 600) v += 10 * (dpi > 0 ? dpi : 1);
  return v;
}

namespace {

template <typename T>
std::vector<T> FullTable(const std::vector<T>& v, size_t rows) {
  // Longer tables are cut to the row count; shorter ones are padded with value-initialized rows.
  std::vector<T> out(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(std::min(rows, v.size())));
  out.resize(rows);
  return out;
}

}  // namespace

JwwHeaderImage HeaderImageOf(const TJwwData& d) {
  return JwwHeaderImage{d.Enthd,
                        FullTable(d.EntLgrp, 16),
                        FullTable(d.EntLay, 256),
                        FullTable(d.EntCol, 10),
                        FullTable(d.EntLtp1, 8),
                        FullTable(d.EntLtp2, 5),
                        FullTable(d.EntLtp3, 4),
                        FullTable(d.EntColS, 257),
                        FullTable(d.EntLtpS, 33),
                        FullTable(d.EntMoj, 10)};
}

void RepairHeaderImage(JwwHeaderImage& img, int32_t ver) {
  TEntJwwHeader& h = img.Enthd;
  if (ver <= 420 && h.nMaxDrawWid < -101) h.nMaxDrawWid = -101;
  for (size_t i = 0; i < img.EntCol.size(); ++i) {
    TEntJwwColorNo& c = img.EntCol[i];
    c.aPenColor = RgbOrZero(c.aPenColor);
    c.anPenWidth = HoldWithin(c.anPenWidth, 1, 16);
    // Row 0's print colour is forced to 0xFFFFFF. Widths are held to 1–16, print widths to 1–500,
    // and point radii to 0.1–10.
    c.aPrtPenColor = i == 0 ? 0xFFFFFF : RgbOrZero(c.aPrtPenColor);
    c.anPrtPenWidth = HoldWithin(c.anPrtPenWidth, 1, 500);
    c.adPrtTenHankei = HoldWithin(c.adPrtTenHankei, 0.1, 10.0);
  }
  for (size_t i = 0; i < img.EntColS.size(); ++i) {
    TEntJwwColorExNo& c = img.EntColS[i];
    // A name that is blank after DelSpace is replaced by its row index, for example "Color_5".
    if (DelSpace(c.astrUDColorName).empty()) c.astrUDColorName = Numbered(u"Color_", i);
    // Rows above 16 print in their display colour.
    if (i > 16) c.aPrtPenColor = c.aPenColor;
  }
  for (size_t i = 0; i < img.EntLtpS.size(); ++i) {
    TEntJwwLineTypeExNo& t = img.EntLtpS[i];
    if (t.alLType == 0) t.alLType = -1;
    const int32_t seg = t.anUDLTypeSegment;
    // Rows above 16 whose segment count is not 2, 4, 6 or 8 are reset to a fixed two-segment type,
    // with pitches 1 and 2 set to 1 and the rest set to 0.
    if (i > 16 && seg != 2 && seg != 4 && seg != 6 && seg != 8) {
      t.alLType = static_cast<int32_t>(0xC3C3C3C3u);
      t.anTokushuSenUintDot = 8;
      t.anTokushuSenPich = 1;
      t.anPrtTokushuSenPich = 8;
      t.astrUDLTypeName = Numbered(u"LType_", i);
      t.anUDLTypeSegment = 2;
      std::fill(std::begin(t.aadUDLTypePitch), std::end(t.aadUDLTypePitch), 0.0);
      t.aadUDLTypePitch[1] = t.aadUDLTypePitch[2] = 1;
    } else if (t.astrUDLTypeName.empty()) {
      t.astrUDLTypeName = Numbered(u"LType_", i);
    }
  }
}

}  // namespace quenlo
