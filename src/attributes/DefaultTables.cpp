/*
 * Fills the attribute tables with their defaults: layers get bare prefixes as names, pens get
 * colours from one of two 25-row tables chosen by the background, pens 1..9 get their own widths
 * and point radii, and line types get their dash patterns. The line-type filler writes each row's
 * count and elements first, and works out every pit in a final pass, since the per-row writer
 * leaves pit alone.
 */
#include <initializer_list>
#include <string>

#include "attributes/LayerNames.h"
#include "attributes/UnitGraAtt.h"
#include "common/LenientParse.h"
#include "common/Numeric.h"

namespace quenlo {

namespace {

// One pen colour as the three channels passed to RGBToColor.
struct Rgb {
  int32_t r, g, b;
};

// Pens 1..9 and SXF pens 101..116 (rows 0..24) on a white and a black background.
constexpr Rgb kPenOnWhite[25] = {
    {0, 192, 192},   {0, 0, 0},     {0, 192, 0},    {192, 192, 0},   {192, 0, 192},
    {0, 0, 255},     {0, 128, 128}, {255, 0, 128},  {255, 128, 255}, {0, 0, 0},
    {255, 0, 0},     {0, 255, 0},   {0, 0, 255},    {255, 255, 0},   {255, 0, 255},
    {0, 255, 255},   {0, 0, 0},     {192, 0, 128},  {192, 128, 64},  {255, 128, 0},
    {128, 192, 128}, {0, 128, 255}, {128, 64, 255}, {192, 192, 192}, {128, 128, 128}};
constexpr Rgb kPenOnBlack[25] = {
    {0, 255, 255},   {255, 255, 255}, {0, 255, 0},    {255, 255, 0},   {192, 0, 192},
    {32, 32, 255},   {0, 128, 128},   {160, 0, 0},    {192, 128, 128}, {255, 255, 255},
    {255, 0, 0},     {0, 255, 0},     {0, 0, 255},    {255, 255, 0},   {255, 0, 255},
    {0, 255, 255},   {255, 255, 255}, {192, 0, 128},  {192, 128, 64},  {255, 128, 0},
    {128, 192, 128}, {0, 128, 255},   {128, 64, 255}, {192, 192, 192}, {128, 128, 128}};

// Rows 0..8, that is pens 1..9; every other pen keeps the 0.18 mm that SetDefaultWidth gives
// first.
constexpr double kPenWidth[9] = {0.1, 0.15, 0.2, 0.25, 0.3, 0.35, 0.4, 0.5, 0.01};
// Point radii for rows 0..8; every other pen keeps 0.2 mm.
constexpr double kPenTenR[9] = {0.2, 0.3, 0.4, 0.5, 0.5, 0.5, 0.5, 0.5, 0.2};

// Standard types 2..8 are whole multiples of this unit.
constexpr double kStdUnit = 0.36;

// '2' reads as +k and '0' as -k.
constexpr char16_t kRandomPattern[] = u"22002200202200202022002200202020";

// A random line: its row, the step k that each pattern character turns into, and the amplitude
// stored as amp.
struct RandomRow {
  int32_t row;
  double k;
  double amp;
};
constexpr RandomRow kRandomRows[] = {
    {9, 0.6, 0.3}, {10, 1.2, 0.3}, {11, 1.8, 0.6}, {12, 2.4, 0.6}, {13, 3.0, 0.6}};

// A fixed pattern row; pa lists dashes (> 0) and gaps (< 0) before they are multiplied by the
// unit.
struct PatternRow {
  int32_t row;
  std::initializer_list<double> pa;
};

}  // namespace

// Every layer gets normal state, scale 1 and names that are only the prefixes: layer 42 gets "[2]
// " and "(A) ".
void TgraAttribute::SetDefaultLayer() {
  for (int32_t n = 0; n < jwvLayN; ++n) {
    TjwvLayer& l = jwvLay[static_cast<size_t>(n)];
    l.sta = kLayerNormal;
    l.sca = 1.0;
    l.gna = LayerGroupPrefix(n);
    l.nam = LayerPrefix(n);
  }
}

void TgraAttribute::SetDefaultColor() {
  // Every pen takes ForeColor first, so with a background number other than 0 or 1 all pens end up
  // in that colour. Otherwise rows 0..24 are overwritten from the table and rows 25 onward keep
  // ForeColor.
  for (TjwvColor& p : jwvCol) p.color = ForeColor;
  if (BkColor != 0 && BkColor != 1) return;
  const Rgb* table = BkColor == 0 ? kPenOnWhite : kPenOnBlack;
  // The jwvColN bound keeps the loop inside a table smaller than 25 rows.
  for (int32_t i = 0; i < 25 && i < jwvColN; ++i) {
    jwvCol[static_cast<size_t>(i)].color = RGBToColor(table[i].r, table[i].g, table[i].b);
  }
}

void TgraAttribute::SetDefaultWidth() {
  for (TjwvColor& p : jwvCol) p.width = 0.18;
  for (int32_t i = 0; i < 9 && i < jwvColN; ++i)
    jwvCol[static_cast<size_t>(i)].width = kPenWidth[i];
}

void TgraAttribute::SetDefaultTenR() {
  for (TjwvColor& p : jwvCol) p.ten_r = 0.2;
  for (int32_t i = 0; i < 9 && i < jwvColN; ++i) jwvCol[static_cast<size_t>(i)].ten_r = kPenTenR[i];
}

void TgraAttribute::SetDefaultLtype() {
  // Every row is reset to solid (seg 0, pit 0), so rows not listed below, row 0 among them, stay
  // solid.
  for (TjwvLtype& t : jwvTyp) t = TjwvLtype{};

  // Stores the element count as seg and each value times unit; pit is not touched here.
  auto set = [this](int32_t row, std::initializer_list<double> pa, double unit) {
    TjwvLtype& t = jwvTyp[static_cast<size_t>(row)];
    t.seg = static_cast<int32_t>(pa.size());
    size_t i = 0;
    for (double v : pa) t.pa[i++] = v * unit;
  };

  // Standard types 2..8 in units of 0.36 mm, then type 9 in mm.
  const PatternRow standard[] = {{1, {1, -2, 1}},
                                 {2, {2, -4, 2}},
                                 {3, {3, -2, 3}},
                                 {4, {5, -2, 2, -2, 5}},
                                 {5, {13, -2, 2, -2, 13}},
                                 {6, {4, -2, 1, -2, 1, -2, 4}},
                                 {7, {12, -2, 1, -2, 1, -2, 12}}};
  // Row 1, {1, -2, 1}, becomes {0.36, -0.72, 0.36}, which gets pit 1.44 in the last pass.
  for (const PatternRow& r : standard) set(r.row, r.pa, kStdUnit);

  const PatternRow millimetre[] = {{8, {0.18, -1.08, 0.18}},
                                   {14, {8.4, -1.2, 1.6, -1.2, 8.4}},
                                   {15, {10.6, -1.6, 1.2, -1.6, 1.2, -1.6, 10.6}},
                                   {16, {13.6, -1.6, 13.6}},
                                   {17, {22, -3, 22}},
                                   {19, {6, -1.5}},
                                   {20, {6, -6}},
                                   {21, {12, -1.5, 0.25, -1.5}},
                                   {22, {12, -1.5, 0.25, -1.5, 0.25, -1.5}},
                                   {23, {12, -1.5, 0.25, -1.5, 0.25, -1.5, 0.25, -1.5}},
                                   {24, {0.25, -1.5}},
                                   {25, {12, -1.5, 3.5, -1.5}},
                                   {26, {12, -1.5, 3.5, -1.5, 3.5, -1.5}},
                                   {27, {6, -1.5, 0.25, -1.5}},
                                   {28, {6, -1.5, 6, -1.5, 0.25, -1.5}},
                                   {29, {6, -1.5, 0.25, -1.5, 0.25, -1.5}},
                                   {30, {6, -1.5, 6, -1.5, 0.25, -1.5, 0.25, -1.5}},
                                   {31, {6, -1.5, 0.25, -1.5, 0.25, -1.5, 0.25, -1.5}},
                                   {32, {6, -1.5, 6, -1.5, 0.25, -1.5, 0.25, -1.5, 0.25, -1.5}}};
  for (const PatternRow& r : millimetre) set(r.row, r.pa, 1.0);

  // Rows 9..13 use all 32 elements. Each element is (digit − 1) × k, with the digit parsed from
  // the matching pattern character, so every element is ±k and row 9 (k 0.6) ends with pit 32 ×
  // 0.6 = 19.2.
  for (const RandomRow& r : kRandomRows) {
    TjwvLtype& t = jwvTyp[static_cast<size_t>(r.row)];
    t.seg = kTypPatMax;
    t.amp = r.amp;
    for (int32_t i = 0; i < kTypPatMax; ++i) {
      const int32_t d = StrToIntZ(std::u16string(1, kRandomPattern[i]));
      t.pa[static_cast<size_t>(i)] = (d - 1) * r.k;
    }
  }

  // This pass comes last because set and the random loop only write elements; pit becomes the sum
  // of |pa| over the elements in use.
  for (TjwvLtype& t : jwvTyp) RecomputePit(t);
}

}  // namespace quenlo
