/*
 * Scans the text once to find which markers end it, then strips them and rescales spacing or
 * width. A final half-width dot, or a run of full-width dots, becomes extra spacing spread over
 * the gaps. A caret and a digit shrink width and spacing in proportion.
 */
#include "render/TextMarkers.h"

#include <string_view>

#include "common/SjisWidth.h"

namespace quenlo {

namespace {

constexpr char16_t kHalfDot = u'\uFF65';  // ･
constexpr char16_t kFullDot = u'\u30FB';  // ・

// Half-width units of s without its last character.
int32_t UnitsBeforeLast(const std::u16string& s) {
  if (s.empty()) return 0;
  return HalfWidthUnits(std::u16string_view(s).substr(0, s.size() - 1));
}

void DropLast(std::u16string& s, size_t n) { s.resize(n < s.size() ? s.size() - n : 0); }

}  // namespace

void ApplySpacingMarkers(std::u16string& s, double& w, double& sp) {
  const size_t n = s.size();
  double sumsp = 0;
  bool dotEnd = false;
  bool caret = false;
  size_t dots = 0;
  int32_t num = 0;
  for (size_t i = 0; i < n; ++i) {
    const char16_t c = s[i];
    // sumsp totals the current gaps: sp after each full-width character, sp / 2 after each
    // half-width one, and none after the last.
    if (i + 1 < n) sumsp += IsFullWidthChar(c) ? sp : sp / 2;
    if (c == kHalfDot && i + 1 == n) {
      dotEnd = true;
      caret = false;
    } else if (c == kFullDot) {
      ++dots;
      caret = false;
    } else if (c == u'^') {
      num = 0;
      caret = true;
    } else if (caret && c >= u'1' && c <= u'9') {
      num = c - u'0';
      caret = false;
    } else {
      dots = 0;
      num = 0;
      caret = false;
    }
  }
  if (dotEnd) {
    DropLast(s, 1);
    const int32_t u = UnitsBeforeLast(s);
    if (u > 0) {
      // For example, 'AB･' with w 2 and sp 0: u is 1, so sp becomes 2 and the dot's w / 2 goes
      // into the one gap.
      sp = (sumsp + w / 2) / u * 2;
      sumsp += w / 2;
    }
  }
  if (dots > 0) {
    DropLast(s, dots);
    const int32_t u = UnitsBeforeLast(s);
    if (u > 0) sp = (sumsp + static_cast<double>(dots) * w) / u * 2;
  }
  if (num > 0) {
    DropLast(s, 2);
    const double L = static_cast<double>(s.size());
    // Squeezing needs at least two characters left: 'ABCDE^1' scales w and sp by 4/5, while 'AB^1'
    // leaves them as they are.
    if (L - num >= 2) {
      const double k = (L - num) / L;
      w *= k;
      sp *= k;
    }
  }
}

}  // namespace quenlo
