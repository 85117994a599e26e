/*
 * Parses integers and decimals from UTF-16 text by checking the whole string by hand, so any stray
 * character gives 0 rather than a partial value; it also formats a rounded single as short text.
 * Decimal parsing validates the shape, copies it as ASCII and hands it to std::from_chars, which
 * ignores the locale. Integer parsing accumulates the digits itself, with a range check after each
 * one.
 */
#include "common/LenientParse.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

#include "common/Numeric.h"

namespace quenlo {

namespace {

bool IsDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

int HexValue(char16_t c) {
  if (IsDigit(c)) return c - u'0';
  if (c >= u'A' && c <= u'F') return c - u'A' + 10;
  if (c >= u'a' && c <= u'f') return c - u'a' + 10;
  return -1;
}

// Only the ASCII space is skipped; a tab or a trailing space makes the text fail.
size_t SkipSpaces(const std::u16string& s) {
  size_t i = 0;
  while (i < s.size() && s[i] == u' ') ++i;
  return i;
}

// Checks the shape [spaces][sign]digits[.digits][(e|E)[sign]digits] with at
// least one mantissa digit, and copies it without the spaces as ASCII.
bool DecimalText(const std::u16string& s, std::string& out) {
  size_t i = SkipSpaces(s);
  out.clear();
  if (i < s.size() && (s[i] == u'+' || s[i] == u'-')) {
    if (s[i] == u'-') out.push_back('-');
    ++i;
  }
  size_t mantissaDigits = 0;
  while (i < s.size() && IsDigit(s[i])) {
    out.push_back(static_cast<char>(s[i++]));
    ++mantissaDigits;
  }
  if (i < s.size() && s[i] == u'.') {
    out.push_back('.');
    ++i;
    while (i < s.size() && IsDigit(s[i])) {
      out.push_back(static_cast<char>(s[i++]));
      ++mantissaDigits;
    }
  }
  // Catches text with no digits before the exponent, such as ".", "-" or ".e5".
  if (mantissaDigits == 0) return false;
  if (i < s.size() && (s[i] == u'e' || s[i] == u'E')) {
    out.push_back('e');
    ++i;
    if (i < s.size() && (s[i] == u'+' || s[i] == u'-')) out.push_back(static_cast<char>(s[i++]));
    size_t expDigits = 0;
    while (i < s.size() && IsDigit(s[i])) {
      out.push_back(static_cast<char>(s[i++]));
      ++expDigits;
    }
    if (expDigits == 0) return false;
  }
  return i == s.size();
}

template <typename T>
T ParseDecimal(const std::u16string& s) {
  std::string text;
  if (!DecimalText(s, text)) return 0;
  T value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // Out-of-range text such as "1e400" makes from_chars report an error and gives 0, just like
  // malformed text.
  if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) return 0;
  return value;
}

}  // namespace

int32_t StrToIntZ(const std::u16string& s) {
  size_t i = SkipSpaces(s);
  bool negative = false;
  if (i < s.size() && (s[i] == u'+' || s[i] == u'-')) negative = s[i++] == u'-';

  bool hex = false;
  if (i < s.size() && (s[i] == u'$' || s[i] == u'x' || s[i] == u'X')) {
    hex = true;
    ++i;
  } else if (i + 1 < s.size() && s[i] == u'0' && (s[i + 1] == u'x' || s[i + 1] == u'X')) {
    hex = true;
    i += 2;
  }
  // A bare sign or prefix such as "-" or "$" has no digits and gives 0.
  if (i == s.size()) return 0;

  // Decimal values must fit int32; hexadecimal ones are 32-bit patterns
  // ("$FFFFFFFF" is -1), as Jw_cad's own parser reads them.
  const uint64_t limit = hex ? 0xFFFFFFFFull : (negative ? 0x80000000ull : 0x7FFFFFFFull);
  uint64_t value = 0;
  for (; i < s.size(); ++i) {
    const int d = hex ? HexValue(s[i]) : (IsDigit(s[i]) ? s[i] - u'0' : -1);
    if (d < 0) return 0;
    value = value * (hex ? 16 : 10) + static_cast<uint64_t>(d);
    // Checking after every digit stops before the uint64 accumulator can overflow.
    if (value > limit) return 0;
  }
  const uint32_t bits = static_cast<uint32_t>(value);
  // Negation is done on the unsigned pattern: "-2147483648" gives 0x80000000, which is INT32_MIN,
  // and "-$1" gives 0xFFFFFFFF, which is -1.
  return static_cast<int32_t>(negative ? 0u - bits : bits);
}

double StrToFloatZ(const std::u16string& s) { return ParseDecimal<double>(s); }

float StrToSingleZ(const std::u16string& s) { return ParseDecimal<float>(s); }

std::u16string SingleToStr3(float x) {
  double v = RoundDigit(static_cast<double>(x), 3, 2);
  if (std::isnan(v)) return u"NAN";
  if (std::isinf(v)) return v < 0 ? u"-INF" : u"INF";
  if (v == 0) v = 0;  // no "-0"
  char buf[64];
  std::to_chars_result res{};
  if (std::fabs(v) < 1e15) {
    // Fixed format without a precision gives the shortest form that reads back to v.
    res = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed);
  } else {
    // Past 15 digits the general form switches to an exponent ("1E20").
    res = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific, 14);
  }
  std::string text(buf, res.ptr);
  const size_t e = text.find('e');
  if (e != std::string::npos) {
    std::string mantissa = text.substr(0, e);
    while (!mantissa.empty() && mantissa.back() == '0') mantissa.pop_back();
    if (!mantissa.empty() && mantissa.back() == '.') mantissa.pop_back();
    int exponent = 0;
    // Skips a '+' so the exponent is written bare: 1e20 prints as 1.00000000000000e+20 and becomes
    // "1E20" once the zeros and the point are trimmed.
    const size_t digits = text[e + 1] == '+' ? e + 2 : e + 1;
    std::from_chars(text.data() + digits, text.data() + text.size(), exponent);
    text = mantissa + "E" + std::to_string(exponent);
  }
  return std::u16string(text.begin(), text.end());
}

}  // namespace quenlo
