/*
 * Copies a JWW drawing's own pen colours, pen widths and line-type patterns into a TgraAttribute,
 * guided by ImportSwitches that pick screen values, printer values or none. JwwFileColorSet fills
 * pens 1 to 8 and extended pens from 101 and may switch the background; JwwFileLtypeSet rebuilds
 * line-type rows from bit patterns or from millimetre lists. PenWidthStep and LineTypeDot turn the
 * file's integer units into millimetres from the header. ImportBackground writes sw.colback, so
 * the caller sees the switched background afterwards.
 */
#include "session/PenImport.h"

#include <algorithm>

#include "attributes/UnitGraAtt.h"
#include "common/Numeric.h"
#include "jww/JwwUnit.h"

namespace quenlo {

namespace {

// A printer dot rounded to whole micrometres: 300 dpi and 600 dpi.
constexpr double kDot300 = 0.085;
// When the header records a resolution, RecordedDot picks between these: nPrtDpi 1 gives the 300
// dpi dot, any other positive value the 600 dpi one.
constexpr double kDot600 = 0.042;

// Drawings after version 420 record their printer resolution.
bool HasPrinterDpi(const TEntJwwHeader& hd) { return hd.jwVer > 420 && hd.nPrtDpi > 0; }

double RecordedDot(const TEntJwwHeader& hd) { return hd.nPrtDpi == 1 ? kDot300 : kDot600; }

// Returns null past the end, so callers can stop or skip when a file has fewer rows than the
// attribute table.
template <typename Row>
const Row* RowAt(const std::vector<Row>& rows, size_t i) {
  return i < rows.size() ? &rows[i] : nullptr;
}

bool InRange(int32_t v, int32_t lo, int32_t hi) { return v >= lo && v <= hi; }

// Near black or near white switches the background; anything between keeps it.
void ImportBackground(const TJwwData& JW, TgraAttribute& att, ImportSwitches& sw) {
  const TEntJwwColorNo* bg = RowAt(JW.EntCol, 0);
  if (bg == nullptr) return;
  const int32_t c = sw.coljww == 1 ? bg->aPenColor : bg->aPrtPenColor;
  // Red is taken from the low byte, then green, then blue; row 0 with every channel at most 20
  // counts as black, and with every channel at least 235 as white.
  const int32_t r = c & 0xFF, g = (c >> 8) & 0xFF, b = (c >> 16) & 0xFF;
  if (InRange(r, 0, 20) && InRange(g, 0, 20) && InRange(b, 0, 20)) {
    sw.colback = 1;
    att.SetBackColor(1);
  } else if (InRange(r, 235, 255) && InRange(g, 235, 255) && InRange(b, 235, 255)) {
    sw.colback = 0;
    att.SetBackColor(0);
  }
}

// Row of a pattern-based type (standard, random or double length).
void ImportPatternRow(TgraAttribute& att, int32_t row, int32_t bits, double amp, int32_t pitch,
                      double d) {
  att.SetAttrTypamp_(row, amp);
  SetTypeFromBits(att, row, static_cast<uint32_t>(bits), pitch * d);
}

constexpr int32_t kStandardRow = 1;  // types 2..9
constexpr int32_t kRandomRow = 9;    // types 11..15
constexpr int32_t kDoubleRow = 14;   // types 16..19
constexpr int32_t kSxfRow = 18;      // types 31..62
constexpr int32_t kSxfPitchMax = 10;

}  // namespace

double PenWidthStep(const TEntJwwHeader& hd, const ImportSwitches& sw) {
  const int32_t w = hd.nMaxDrawWid;
  // A negative width names the step itself: -2 gives 0.5 mm and -100 gives 0.01 mm per unit;
  // anything below -100 is held at 0.01.
  if (w >= -100 && w <= -1) return -1.0 / w;
  if (w < -100) return 0.01;
  if (HasPrinterDpi(hd)) return RecordedDot(hd);
  return sw.c300dpi != 0 ? kDot300 : kDot600;
}

double LineTypeDot(const TEntJwwHeader& hd, const ImportSwitches& sw) {
  double d = sw.ltypmmdot;
  // A negative nMaxDrawWid keeps the switch's ltypmmdot even when the header records a resolution.
  if (hd.nMaxDrawWid >= 0) {
    if (HasPrinterDpi(hd)) {
      d = RecordedDot(hd);
    } else if (sw.c300dpi != 0) {
      d = kDot300;
    }
  }
  return d;
}

void SetTypeFromBits(TgraAttribute& att, int32_t n, uint32_t bits, double u) {
  double runs[32];
  int32_t count = 0;
  int bit = 31;
  // Each pass of the outer loop consumes one run of equal bits from the top: a pattern with the
  // eight high bits set and the rest clear gives 8u then -24u with count 2, and one word yields at
  // most 32 runs.
  while (bit >= 0) {
    const bool ink = ((bits >> bit) & 1u) != 0;
    int32_t k = 0;
    while (bit >= 0 && (((bits >> bit) & 1u) != 0) == ink) {
      ++k;
      --bit;
    }
    runs[count++] = ink ? k * u : -k * u;
  }
  // The count goes first so that no run is dropped by a shorter old row.
  att.SetAttrTypseg_(n, count);
  for (int32_t i = 0; i < count; ++i) att.SetAttrTyppa1_(n, i, runs[i]);
  att.SetAttrTypPit_(n);
}

void JwwFileColorSet(const TJwwData& JW, TgraAttribute& att, ImportSwitches& sw) {
  if (JW.EntCol.empty()) return;
  if (sw.coljww == 1 || sw.coljww == 2) {
    const bool screen = sw.coljww == 1;
    const double x = PenWidthStep(JW.Enthd, sw);
    for (int32_t jn = 1; jn <= 8; ++jn) {
      const TEntJwwColorNo* r = RowAt(JW.EntCol, static_cast<size_t>(jn));
      // Pens stop at the first missing row; a pen width is its integer step times x.
      if (r == nullptr) break;
      const int32_t col = screen ? r->aPenColor : r->aPrtPenColor;
      const int32_t wid = screen ? r->anPenWidth : r->anPrtPenWidth;
      att.SetAttrCol(jn, WinColorToColor(col), wid * x, r->adPrtTenHankei);
    }
    // Extended pens always count their widths in 0.01 mm steps.
    for (int32_t i = 1; i <= 256; ++i) {
      const TEntJwwColorExNo* r = RowAt(JW.EntColS, static_cast<size_t>(i));
      if (r == nullptr) break;
      const int32_t col = screen ? r->aPenColor : r->aPrtPenColor;
      const int32_t wid = screen ? r->anPenWidth : r->anPrtPenWidth;
      att.SetAttrCol(100 + i, WinColorToColor(col), wid * 0.01, r->adPrtTenHankei);
    }
  }
  // Any positive coljww checks the background, and only 1 reads the screen colour.
  if (sw.coljww > 0) ImportBackground(JW, att, sw);
}

void JwwFileLtypeSet(const TJwwData& JW, TgraAttribute& att, const ImportSwitches& sw) {
  if (JW.EntLtp1.empty()) return;
  if (sw.ltypjww != 1 && sw.ltypjww != 2) return;
  const bool screen = sw.ltypjww == 1;
  const double d = LineTypeDot(JW.Enthd, sw);

  // Row 0 is reset to no amplitude and no segments before the imported rows are written.
  att.SetAttrTypamp_(0, 0);
  att.SetAttrTypseg_(0, 0);
  att.SetAttrTypPit_(0);

  for (size_t k = 0; k < 8; ++k) {
    if (const TEntJwwLineTypeNo* r = RowAt(JW.EntLtp1, k)) {
      const int32_t pitch = screen ? r->anTokushuSenPich : r->anPrtTokushuSenPich;
      ImportPatternRow(att, kStandardRow + static_cast<int32_t>(k), r->alLType, 0, pitch, d);
    }
  }
  for (size_t k = 0; k < 5; ++k) {
    if (const TEntJwwRandomLineNo* r = RowAt(JW.EntLtp2, k)) {
      const int32_t wide = screen ? r->anRandSenWide : r->anPrtRandSenWide;
      const int32_t pitch = screen ? r->anTokushuSenPich : r->anPrtTokushuSenPich;
      ImportPatternRow(att, kRandomRow + static_cast<int32_t>(k), r->alLType, wide * d, pitch, d);
    }
  }
  for (size_t k = 0; k < 4; ++k) {
    if (const TEntJwwLineTypeNo* r = RowAt(JW.EntLtp3, k)) {
      const int32_t pitch = screen ? r->anTokushuSenPich : r->anPrtTokushuSenPich;
      ImportPatternRow(att, kDoubleRow + static_cast<int32_t>(k), r->alLType, 0, pitch, d);
    }
  }
  // Extended types hold millimetres already: dash, gap, dash, ...
  for (size_t k = 0; k < 32; ++k) {
    const TEntJwwLineTypeExNo* r = RowAt(JW.EntLtpS, k + 1);
    if (r == nullptr) break;
    const int32_t row = kSxfRow + static_cast<int32_t>(k);
    // The count is clamped to 0..10; pitches are read from index 1, so segment i takes
    // aadUDLTypePitch[i + 1], with odd segments made negative as gaps.
    const int32_t n = std::clamp(r->anUDLTypeSegment, 0, kSxfPitchMax);
    att.SetAttrTypamp_(row, 0);
    att.SetAttrTypseg_(row, n);
    for (int32_t i = 0; i < n; ++i) {
      const double v = r->aadUDLTypePitch[i + 1];
      att.SetAttrTyppa1_(row, i, (i % 2 == 0) ? v : -v);
    }
    att.SetAttrTypPit_(row);
  }
}

}  // namespace quenlo
