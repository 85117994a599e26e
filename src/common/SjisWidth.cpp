#include "common/SjisWidth.h"

#ifdef QUENLO_TEXT_TABLES
#include "common/tables/TextTables.h"
#else
#include <unicode/ucnv.h>
#endif

#include <array>
#include <memory>
#include <vector>

namespace quenlo {

#ifdef QUENLO_TEXT_TABLES

int32_t SjisCharBytes(char16_t c) { return TableSjisCharBytes(c); }

#else

namespace {

struct ConverterCloser {
  void operator()(UConverter* c) const { ucnv_close(c); }
};

// Two bits per code unit would do; a byte each keeps lookups trivial. Built
// once by converting the whole plane in one call and reading the offsets of
// the output bytes, so start-up costs one conversion, not 65536.
std::array<uint8_t, 0x10000> BuildTable() {
  std::array<uint8_t, 0x10000> t;
  t.fill(1);
  UErrorCode err = U_ZERO_ERROR;
  std::unique_ptr<UConverter, ConverterCloser> conv(ucnv_open("windows-31j", &err));
  if (U_FAILURE(err)) return t;
  UErrorCode subErr = U_ZERO_ERROR;
  ucnv_setSubstChars(conv.get(), "?", 1, &subErr);
  // Surrogates are left out: alone they become "?" (1 byte), paired they
  // would merge into one character.
  std::vector<UChar> src;
  src.reserve(0x10000);
  for (uint32_t c = 1; c < 0x10000; ++c) {
    if (c < 0xD800 || c > 0xDFFF) src.push_back(static_cast<UChar>(c));
  }
  std::vector<char> out(src.size() * 2 + 16);
  std::vector<int32_t> offsets(out.size());
  char* target = out.data();
  const UChar* source = src.data();
  int32_t* off = offsets.data();
  ucnv_fromUnicode(conv.get(), &target, out.data() + out.size(), &source, src.data() + src.size(),
                   off, true, &err);
  if (U_FAILURE(err)) return t;
  std::vector<uint8_t> count(src.size(), 0);
  const size_t produced = static_cast<size_t>(target - out.data());
  for (size_t i = 0; i < produced; ++i) {
    const int32_t o = offsets[i];
    if (o >= 0 && static_cast<size_t>(o) < count.size()) ++count[static_cast<size_t>(o)];
  }
  for (size_t i = 0; i < src.size(); ++i) t[src[i]] = count[i] >= 2 ? 2 : 1;
  return t;
}

const std::array<uint8_t, 0x10000>& Table() {
  static const std::array<uint8_t, 0x10000> table = BuildTable();
  return table;
}

}  // namespace

int32_t SjisCharBytes(char16_t c) { return Table()[c]; }

#endif

namespace {

bool IsHigh(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool IsLow(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

// Calls f(bytes) for each character code page 932 writes for s: a surrogate
// pair is one character it cannot map, written as one "?".
template <typename F>
void ForEachSjisChar(std::u16string_view s, F f) {
  for (size_t i = 0; i < s.size(); ++i) {
    if (IsHigh(s[i]) && i + 1 < s.size() && IsLow(s[i + 1])) {
      f(1);
      ++i;
    } else {
      f(SjisCharBytes(s[i]));
    }
  }
}

}  // namespace

bool IsFullWidthChar(std::u16string_view s) {
  int32_t bytes = 0;
  ForEachSjisChar(s, [&](int32_t b) { bytes += b; });
  return bytes == 2;
}

double GetTextWidth(std::u16string_view s, double w, double sp) {
  // Spacing goes between characters: after every one but the last.
  double sum = 0;
  double lastSp = 0;
  ForEachSjisChar(s, [&](int32_t b) {
    sum += lastSp;
    sum += b == 2 ? w : w / 2;
    lastSp = b == 2 ? sp : sp / 2;
  });
  return sum;
}

int32_t HalfWidthUnits(std::u16string_view s) {
  int32_t u = 0;
  for (char16_t c : s) u += SjisCharBytes(c);
  return u;
}

}  // namespace quenlo
