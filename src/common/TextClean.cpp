/*
 * Copies UTF-16 text while dropping characters that the helper's predicate selects, keeping
 * everything else in its original order.
 */
#include "common/TextClean.h"

namespace quenlo {

namespace {

template <typename Drop>
std::u16string Without(const std::u16string& s, Drop drop) {
  std::u16string out;
  out.reserve(s.size());
  for (const char16_t c : s) {
    if (!drop(c)) out.push_back(c);
  }
  return out;
}

}  // namespace

std::u16string DelSpace(const std::u16string& s) {
  return Without(s, [](char16_t c) { return c <= u' ' || c == u'\u3000'; });
}

std::u16string DelCtrl(const std::u16string& s) {
  return Without(s, [](char16_t c) { return c < u' '; });
}

std::u16string DelCaretM(const std::u16string& s) {
  if (s.empty()) return s;
  std::u16string out;
  out.reserve(s.size());
  size_t i = 0;
  while (i < s.size()) {
    // The pair is dropped as a unit; a lone '^' or 'm' is kept.
    if (s[i] == u'^' && i + 1 < s.size() && s[i + 1] == u'm') {
      i += 2;
      continue;
    }
    if (s[i] >= u' ') out.push_back(s[i]);
    ++i;
  }
  // Input made only of "^m" pairs and controls yields a single space, never an empty string.
  if (out.empty()) out.push_back(u' ');
  return out;
}

}  // namespace quenlo
