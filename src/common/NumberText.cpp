/*
 * Writes doubles as decimal text in general, fixed and grouped fixed forms, and maps ASCII and
 * half-width katakana to full-width forms. The number formatters work on narrow ASCII from
 * snprintf and widen each byte into a UTF-16 unit at the end. NaN and infinities skip formatting
 * in both the general and the fixed forms.
 */
#include "common/NumberText.h"

#include <cmath>
#include <cstdio>
#include <string>

namespace quenlo {

namespace {

std::u16string Widen(const std::string& s) { return std::u16string(s.begin(), s.end()); }

// Non-finite values in the general form's spelling.
bool NonFinite(double v, std::u16string& out) {
  if (std::isnan(v)) {
    out = u"NAN";
  } else if (std::isinf(v)) {
    out = v < 0 ? u"-INF" : u"INF";
  } else {
    return false;
  }
  return true;
}

std::u16string Fixed(double v, int32_t d, bool groups) {
  std::u16string special;
  if (NonFinite(v, special)) return special;
  if (d < 0) d = 0;
  if (d > 18) d = 18;
  // Half away from zero on the decimal value the digits show; printf alone
  // would round half to even on the binary value.
  const double f = std::pow(10.0, d);
  double r = std::fabs(v) * f;
  // Past 1e17 a double has no fractional digits left to round, so v is printed as it is.
  if (r < 1e17)
    r = std::floor(r + 0.5 + 1e-9) / f;
  else
    r = std::fabs(v);
  char buf[400];
  std::snprintf(buf, sizeof buf, "%.*f", static_cast<int>(d), r);
  std::string digits(buf);
  const size_t dot = digits.find('.');
  std::string intPart = digits.substr(0, dot);
  const std::string frac = dot == std::string::npos ? std::string() : digits.substr(dot);
  if (groups) {
    // Commas go in from the right, so 1234567 becomes 1,234,567.
    for (size_t i = intPart.size(); i > 3; i -= 3) intPart.insert(i - 3, ",");
  }
  // The sign follows the rounded value, so -0.004 with d = 2 gives "0.00".
  const bool negative = v < 0 && r != 0;
  return Widen((negative ? "-" : "") + intPart + frac);
}

}  // namespace

std::u16string FloatToStrG(double v) {
  std::u16string special;
  if (NonFinite(v, special)) return special;
  if (v == 0) return u"0";
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.15G", v);
  std::string t(buf);
  const size_t e = t.find('E');
  if (e == std::string::npos) return Widen(t);
  // "1E+20" -> "1E20", "1E-05" -> "1E-5".
  std::string mant = t.substr(0, e);
  const std::string expo = t.substr(e + 1);
  const bool neg = !expo.empty() && expo[0] == '-';
  size_t k = (!expo.empty() && (expo[0] == '-' || expo[0] == '+')) ? 1 : 0;
  while (k + 1 < expo.size() && expo[k] == '0') ++k;
  return Widen(mant + "E" + (neg ? "-" : "") + expo.substr(k));
}

std::u16string FormatFix(double v, int32_t d) { return Fixed(v, d, false); }

std::u16string FormatFixSep(double v, int32_t d) { return Fixed(v, d, true); }

std::u16string ToFullWidth(const std::u16string& s) {
  static constexpr char16_t kKana[] =
      u"。「」、・ヲァィゥェォャュョッーアイウエオカキクケコサシスセソタチツテトナニヌネノハヒフヘ"
      u"ホ"
      u"マミムメモヤユヨラリルレロワン゛°";
  static_assert(sizeof(kKana) / sizeof(char16_t) == 0xFF9F - 0xFF61 + 2);
  std::u16string out = s;
  for (char16_t& c : out) {
    // These three are tested before the general ASCII shift, which would otherwise map them to
    // their plain full-width forms.
    if (c == u'"') {
      c = u'\u201D';
    } else if (c == u'\'') {
      c = u'\u2019';
    } else if (c == u'\\') {
      c = u'\uFFE5';
    } else if (c >= 0x21 && c <= 0x7E) {
      c = static_cast<char16_t>(c + 0xFEE0);
    } else if (c == u' ') {
      c = u'\u3000';
    } else if (c >= 0xFF61 && c <= 0xFF9F) {
      c = kKana[c - 0xFF61];
    }
  }
  return out;
}

}  // namespace quenlo
