/*
 * Supplies the floating-point std::to_chars and std::from_chars overloads when libc++ is older
 * than version 15, built on snprintf and strtod. The shortest forms search for the fewest %e
 * digits that strtod reads back exactly, then lay those digits out as fixed or scientific text;
 * the precision forms pass the format straight to printf. Every writer formats into a local buffer
 * first and copies only when the caller's range holds it all, otherwise returning last with
 * value_too_large.
 */
#pragma once

// The floating-point std::to_chars and std::from_chars that Emscripten's
// libc++ (LLVM 14) lacks, for the browser build only (included ahead of
// every source there): printf and strtod give the same text in the "C"
// locale the module runs in.

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <system_error>

#if defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 15000

namespace std {

namespace quenlo_charconv {

inline to_chars_result Copy(char* first, char* last, const char* text, size_t n) {
  if (static_cast<size_t>(last - first) < n) return {last, errc::value_too_large};
  memcpy(first, text, n);
  return {first + n, errc{}};
}

inline to_chars_result Printf(char* first, char* last, const char* format, int precision,
                              double v) {
  char buf[512];
  const int n = snprintf(buf, sizeof buf, format, precision, v);
  // Text that does not fit the 512-byte buffer, such as %f of a very large double, is reported as
  // too large.
  if (n < 0 || n >= static_cast<int>(sizeof buf)) return {last, errc::value_too_large};
  return Copy(first, last, buf, static_cast<size_t>(n));
}

// The fewest significant digits that read back as v, and the decimal
// exponent of the first.
inline void Shortest(double v, string& digits, int& exponent) {
  char buf[64];
  // For example, 1234.5 fails to read back with 0 to 3 digits after the point and succeeds at
  // "1.2345e+03", giving digits 12345 and exponent 3; at 17 digits the loop stops whatever the
  // result.
  for (int p = 0; p <= 17; ++p) {
    snprintf(buf, sizeof buf, "%.*e", p, v);
    if (strtod(buf, nullptr) == v || p == 17) break;
  }
  digits.clear();
  const char* e = strchr(buf, 'e');
  for (const char* c = buf; c != e; ++c) {
    if (*c >= '0' && *c <= '9') digits.push_back(*c);
  }
  exponent = atoi(e + 1);
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
}

inline string FixedText(const string& digits, int exponent) {
  // A negative exponent puts zeros after the point: digits 5 with exponent -2 become "0.05".
  // Otherwise zeros pad up to the units place (digits 1, exponent 2 give "100"), and a point goes
  // after the units (12345 with 3 gives "1234.5").
  if (exponent < 0) return "0." + string(static_cast<size_t>(-exponent - 1), '0') + digits;
  string s = digits;
  if (s.size() <= static_cast<size_t>(exponent)) s.append(static_cast<size_t>(exponent) + 1 - s.size(), '0');
  if (s.size() > static_cast<size_t>(exponent) + 1) s.insert(static_cast<size_t>(exponent) + 1, ".");
  return s;
}

inline string ScientificText(const string& digits, int exponent) {
  string s = digits.substr(0, 1);
  if (digits.size() > 1) s += "." + digits.substr(1);
  char e[16];
  snprintf(e, sizeof e, "e%c%02d", exponent < 0 ? '-' : '+', exponent < 0 ? -exponent : exponent);
  return s + e;
}

inline to_chars_result ShortestText(char* first, char* last, double v, chars_format fmt) {
  // Infinities and NaN take printf's %g text.
  if (!isfinite(v)) return Printf(first, last, "%.*g", 0, v);
  string digits;
  int exponent = 0;
  Shortest(fabs(v), digits, exponent);
  const string fixed = FixedText(digits, exponent);
  const string sci = ScientificText(digits, exponent);
  // General takes whichever text is shorter, and fixed on a tie.
  string s = fmt == chars_format::fixed        ? fixed
             : fmt == chars_format::scientific ? sci
             : fixed.size() <= sci.size()      ? fixed
                                               : sci;
  // The sign comes from signbit, so -0.0 prints as "-0".
  if (signbit(v)) s.insert(0, "-");
  return Copy(first, last, s.data(), s.size());
}

template <typename T, typename Parse>
from_chars_result Read(const char* first, const char* last, T& value, Parse parse) {
  // strtod would also take spaces, a plus sign and hexadecimal.
  if (first == last || *first == '+' || isspace(static_cast<unsigned char>(*first))) {
    return {first, errc::invalid_argument};
  }
  // The range is copied so that strtod sees a terminated string ending at last. Cutting at x or p
  // limits hexadecimal forms to their leading digits, so "0x1p3" reads as 0 and stops after one
  // character.
  string text(first, last);
  const size_t x = text.find_first_of("xXpP");
  if (x != string::npos) text.resize(x);
  char* end = nullptr;
  errno = 0;
  const T v = parse(text.c_str(), &end);
  if (end == text.c_str()) return {first, errc::invalid_argument};
  const char* stop = first + (end - text.c_str());
  // On overflow the stop position is reported, but value keeps what it held.
  if (errno == ERANGE) return {stop, errc::result_out_of_range};
  value = v;
  return {stop, errc{}};
}

}  // namespace quenlo_charconv

inline to_chars_result to_chars(char* first, char* last, double v) {
  return quenlo_charconv::ShortestText(first, last, v, chars_format::general);
}
inline to_chars_result to_chars(char* first, char* last, double v, chars_format fmt) {
  return quenlo_charconv::ShortestText(first, last, v, fmt);
}
inline to_chars_result to_chars(char* first, char* last, double v, chars_format fmt,
                                int precision) {
  const char* format = fmt == chars_format::fixed        ? "%.*f"
                       : fmt == chars_format::scientific ? "%.*e"
                                                         : "%.*g";
  return quenlo_charconv::Printf(first, last, format, precision, v);
}
inline from_chars_result from_chars(const char* first, const char* last, double& value,
                                    chars_format = chars_format::general) {
  return quenlo_charconv::Read(first, last, value, strtod);
}
inline from_chars_result from_chars(const char* first, const char* last, float& value,
                                    chars_format = chars_format::general) {
  return quenlo_charconv::Read(first, last, value, strtof);
}

}  // namespace std

#endif
