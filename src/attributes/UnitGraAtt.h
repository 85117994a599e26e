#pragma once

// The attribute set consulted for every stroke: layer states and scales, pen
// colours with widths and point radii, line-type patterns, and the
// background / gray / single-colour settings. Getters are plain lookups and
// never allocate; setters ignore numbers and rows they do not know.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace quenlo {

// Layer draw states.
enum : int32_t {
  kLayerNormal = 1,
  kLayerGray = 2,    // drawn in the gray colour
  kLayerHidden = 3,  // drawn in the background colour, or not at all
};

struct TjwvLayer {
  int32_t sta = kLayerNormal;
  double sca = 1.0;
  std::u16string gna;  // "[G] " + group name
  std::u16string nam;  // "(L) " + layer name
};

struct TjwvColor {
  uint32_t color = 0xFF000000;  // ARGB
  double width = 0;             // mm
  double ten_r = 0;             // point marker radius, mm
};

inline constexpr int32_t kTypPatMax = 32;

struct TjwvLtype {
  int32_t seg = 0;                      // elements in use, 0 = solid
  double amp = 0;                       // random-line amplitude, mm
  std::array<double, kTypPatMax> pa{};  // > 0 dash, < 0 gap, mm
  double pit = 0;                       // sum of |pa[i]| for i < seg
};

// Pen number to pen row: 1..9 -> 0..8, 101..356 -> 9..264; -1 when invalid.
constexpr int32_t ColNoToIndex(int32_t jn) {
  if (jn >= 1 && jn <= 9) return jn - 1;
  if (jn >= 101 && jn <= 356) return jn - 92;
  return -1;
}

// Line-type number to row: 1..9 -> 0..8, 11..19 -> 9..17, 31..62 -> 18..49;
// -1 when invalid (10 and 20..30 included).
constexpr int32_t TypNoToIndex(int32_t jn) {
  if (jn >= 1 && jn <= 9) return jn - 1;
  if (jn >= 11 && jn <= 19) return jn - 2;
  if (jn >= 31 && jn <= 62) return jn - 13;
  return -1;
}

class TgraAttribute {
 public:
  // Sizes the tables (256 layers, 265 pens, 50 line types) and calls DataInit.
  TgraAttribute();
  ~TgraAttribute() = default;

  // Resets the modes and colours and refills every table with the defaults.
  void DataInit();

  // Default fillers (DefaultTables.cpp).
  void SetDefaultLayer();
  void SetDefaultColor();  // reads BkColor and ForeColor at call time
  void SetDefaultWidth();
  void SetDefaultTenR();
  void SetDefaultLtype();

  // ---- modes and colours
  void SetDisplayMode(bool m) { DispMode = m; }
  bool GetDisplayMode() const { return DispMode; }
  void SetPrintMode(bool m, int32_t sk0, int32_t sk1, int32_t sk2);
  bool GetPrintMode(int32_t& sk0, int32_t& sk1, int32_t& sk2) const;

  // 0 white background, 1 black; anything else is ignored. Pens stay as they are.
  void SetBackColor(int32_t n);
  int32_t GetBackColorNo() const { return BkColor; }
  uint32_t GetBackColor() const { return BackColor; }
  uint32_t GetForeColor() const { return ForeColor; }
  void SetGrayColor(uint32_t c) { GrayColor = c; }
  uint32_t GetGrayColor() const { return GrayColor; }

  void SetDispHojo(int32_t n) { DispHojo = (n != 0); }
  void SetDispKijun(int32_t n) { DispKijun = (n != 0); }
  int32_t GetDispHojo() const { return DispHojo ? 1 : 0; }
  int32_t GetDispKijun() const { return DispKijun ? 1 : 0; }

  void SetAll1Color(bool f, uint32_t c) {
    All1ColorFlag = f;
    All1Color = c;
  }
  void SetAll1Color(bool f) { All1ColorFlag = f; }
  bool GetAll1ColorState() const { return All1ColorFlag; }
  uint32_t GetAll1Color() const { return All1Color; }

  // ---- layers (n = group * 16 + layer, 0..255)
  // st outside 1..3 stores 1, sc <= 0 stores 1.
  void SetAttrLayer(int32_t n, int32_t st, double sc, const std::u16string& glayname,
                    const std::u16string& layname);
  void SetAttrLayer(int32_t n, int32_t st, double sc);
  void SetAttrLayer(int32_t n, int32_t st);
  bool GetAttrLayer(int32_t n, int32_t& st, double& sc, std::u16string& glayname,
                    std::u16string& layname) const;
  int32_t GetAttrLayerState(int32_t n) const {
    return ValidLayer(n) ? jwvLay[static_cast<size_t>(n)].sta : kLayerNormal;
  }
  double GetAttrLayerScale(int32_t n) const {
    return ValidLayer(n) ? jwvLay[static_cast<size_t>(n)].sca : 1.0;
  }
  std::u16string GetAttrLayerGName(int32_t n) const;
  // What a stroke of colour own shows on layer n: the gray colour on a gray
  // layer, the background on a hidden one, else own.
  uint32_t GetLayerColor(int32_t n, uint32_t own) const {
    switch (GetAttrLayerState(n)) {
      case kLayerGray:
        return GrayColor;
      case kLayerHidden:
        return BackColor;
      default:
        return own;
    }
  }
  // The same for pen number col.
  uint32_t GetLayerPenColor(int32_t n, int32_t col) const {
    return GetLayerColor(n, GetAttrColcol(col));
  }
  std::u16string GetAttrLayerName(int32_t n) const;

  // ---- pens (jn = pen number; the underscore forms take the row)
  void SetAttrCol(int32_t jn, uint32_t col, double wid, double ten) {
    SetAttrCol_(ColNoToIndex(jn), col, wid, ten);
  }
  void SetAttrCol(int32_t jn, uint32_t col, double wid) { SetAttrCol_(ColNoToIndex(jn), col, wid); }
  void SetAttrCol(int32_t jn, uint32_t col) { SetAttrCol_(ColNoToIndex(jn), col); }
  void SetAttrCol(int32_t jn, double wid, double ten) { SetAttrCol_(ColNoToIndex(jn), wid, ten); }
  void SetAttrCol(int32_t jn, double wid) { SetAttrCol_(ColNoToIndex(jn), wid); }
  void SetAttrCol_(int32_t n, uint32_t col, double wid, double ten);
  void SetAttrCol_(int32_t n, uint32_t col, double wid);
  void SetAttrCol_(int32_t n, uint32_t col);
  void SetAttrCol_(int32_t n, double wid, double ten);
  void SetAttrCol_(int32_t n, double wid);

  // Pen colour after the print-mode rule; the background colour when invalid.
  uint32_t GetAttrColcol(int32_t jn) const { return GetAttrColcol_(ColNoToIndex(jn)); }
  uint32_t GetAttrColcol_(int32_t n) const {
    if (!ValidCol(n)) return BackColor;
    const uint32_t c = jwvCol[static_cast<size_t>(n)].color;
    return PrintMode ? PrintColor(n, c) : c;
  }
  double GetAttrColwid(int32_t jn) const { return GetAttrColwid_(ColNoToIndex(jn)); }
  double GetAttrColwid_(int32_t n) const {
    return ValidCol(n) ? jwvCol[static_cast<size_t>(n)].width : 0.0;
  }
  double GetAttrColten(int32_t jn) const { return GetAttrColten_(ColNoToIndex(jn)); }
  double GetAttrColten_(int32_t n) const {
    return ValidCol(n) ? jwvCol[static_cast<size_t>(n)].ten_r : 0.1;
  }

  // ---- line types (jn = line-type number; the underscore forms take the row)
  // To set a pattern element-wise: SetAttrTypseg_, SetAttrTyppa1_ per element,
  // then SetAttrTypPit_.
  void SetAttrTypseg(int32_t jn, int32_t sn) { SetAttrTypseg_(TypNoToIndex(jn), sn); }
  void SetAttrTypseg_(int32_t n, int32_t sn);
  void SetAttrTypamp(int32_t jn, double am) { SetAttrTypamp_(TypNoToIndex(jn), am); }
  void SetAttrTypamp_(int32_t n, double am);
  // Clears the pattern, then copies the first seg values of pat.
  void SetAttrTyppat(int32_t jn, const double* pat) { SetAttrTyppat_(TypNoToIndex(jn), pat); }
  void SetAttrTyppat_(int32_t n, const double* pat);
  // Element pn, only when 0 <= pn < seg.
  void SetAttrTyppa1(int32_t jn, int32_t pn, double pa) {
    SetAttrTyppa1_(TypNoToIndex(jn), pn, pa);
  }
  void SetAttrTyppa1_(int32_t n, int32_t pn, double pa);
  // pit := sum of |pa[i]| for i < seg.
  void SetAttrTypPit(int32_t jn) { SetAttrTypPit_(TypNoToIndex(jn)); }
  void SetAttrTypPit_(int32_t n);

  int32_t GetAttrTypseg(int32_t jn) const { return GetAttrTypseg_(TypNoToIndex(jn)); }
  int32_t GetAttrTypseg_(int32_t n) const {
    return ValidTyp(n) ? jwvTyp[static_cast<size_t>(n)].seg : 0;
  }
  double GetAttrTypamp(int32_t jn) const { return GetAttrTypamp_(TypNoToIndex(jn)); }
  double GetAttrTypamp_(int32_t n) const {
    return ValidTyp(n) ? jwvTyp[static_cast<size_t>(n)].amp : 0.0;
  }
  // Copies the elements in use into pat (room for 32) and returns their number.
  int32_t GetAttrTyppat(int32_t jn, double* pat) const {
    return GetAttrTyppat_(TypNoToIndex(jn), pat);
  }
  int32_t GetAttrTyppat_(int32_t n, double* pat) const;
  double GetAttrTyppa1(int32_t jn, int32_t pn) const {
    return GetAttrTyppa1_(TypNoToIndex(jn), pn);
  }
  double GetAttrTyppa1_(int32_t n, int32_t pn) const {
    if (!ValidTyp(n)) return 0.0;
    const TjwvLtype& t = jwvTyp[static_cast<size_t>(n)];
    return (pn >= 0 && pn < UsedElements(t)) ? t.pa[static_cast<size_t>(pn)] : 0.0;
  }
  double GetAttrTyppit(int32_t jn) const { return GetAttrTyppit_(TypNoToIndex(jn)); }
  double GetAttrTyppit_(int32_t n) const {
    return ValidTyp(n) ? jwvTyp[static_cast<size_t>(n)].pit : 0.0;
  }
  // Multiplies pit and the elements in use of every line type.
  void SetAttrTypScale(double scale);

 private:
  bool ValidLayer(int32_t n) const { return n >= 0 && n < jwvLayN; }
  bool ValidCol(int32_t n) const { return n >= 0 && n < jwvColN; }
  bool ValidTyp(int32_t n) const { return n >= 0 && n < jwvTypN; }
  // seg bounded to the array, so an out-of-range count never reads past it.
  static int32_t UsedElements(const TjwvLtype& t) {
    return t.seg <= 0 ? 0 : (t.seg > kTypPatMax ? kTypPatMax : t.seg);
  }
  static void RecomputePit(TjwvLtype& t);
  uint32_t PrintColor(int32_t n, uint32_t c) const;

  bool DispMode = false;
  bool PrintMode = false;
  int32_t Sikii0 = -1, Sikii1 = -1, Sikii2 = -1;
  int32_t BkColor = 0;
  uint32_t BackColor = 0xFFFFFFFF;
  uint32_t ForeColor = 0xFF000000;
  uint32_t GrayColor = 0xFF808080;
  bool DispHojo = false;
  bool DispKijun = false;
  bool All1ColorFlag = false;
  uint32_t All1Color = 0xFFFFFFFF;
  std::vector<TjwvLayer> jwvLay;
  int32_t jwvLayN = 0;
  std::vector<TjwvColor> jwvCol;
  int32_t jwvColN = 0;
  std::vector<TjwvLtype> jwvTyp;
  int32_t jwvTypN = 0;
};

}  // namespace quenlo
