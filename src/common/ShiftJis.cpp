#include "common/ShiftJis.h"

#ifdef QUENLO_TEXT_TABLES
#include "common/tables/TextTables.h"
#else
#include <unicode/ucnv.h>
#include <unicode/unistr.h>
#endif

#include <algorithm>
#include <cstdint>
#include <memory>

namespace quenlo {

namespace {

size_t LengthBeforeNul(const std::u16string& s) {
  const size_t nul = s.find(u'\0');
  return nul == std::u16string::npos ? s.size() : nul;
}

#ifndef QUENLO_TEXT_TABLES

struct ConverterCloser {
  void operator()(UConverter* c) const { ucnv_close(c); }
};

// One converter per thread, opened on first use: text is converted per entity
// while a drawing is read, and opening a converter is far dearer than using it.
UConverter* Cp932() {
  thread_local std::unique_ptr<UConverter, ConverterCloser> conv = [] {
    UErrorCode err = U_ZERO_ERROR;
    std::unique_ptr<UConverter, ConverterCloser> c(ucnv_open("windows-31j", &err));
    if (U_FAILURE(err)) return std::unique_ptr<UConverter, ConverterCloser>();
    // Windows writes '?' for characters code page 932 lacks.
    UErrorCode subErr = U_ZERO_ERROR;
    ucnv_setSubstChars(c.get(), "?", 1, &subErr);
    return c;
  }();
  return conv.get();
}

const UChar* AsUChar(const char16_t* p) { return reinterpret_cast<const UChar*>(p); }

std::u16string FromUnicodeString(const icu::UnicodeString& u) {
  return std::u16string(reinterpret_cast<const char16_t*>(u.getBuffer()),
                        static_cast<size_t>(u.length()));
}

icu::UnicodeString ToUnicodeString(const std::u16string& s) {
  return icu::UnicodeString(AsUChar(s.data()), static_cast<int32_t>(s.size()));
}

// Runs an ICU conversion into out, growing it once if the first guess of the
// size was short.
template <typename Out, typename Convert>
bool ConvertInto(Out& out, size_t guess, Convert convert) {
  out.resize(guess);
  UErrorCode err = U_ZERO_ERROR;
  int32_t len = convert(out.data(), static_cast<int32_t>(out.size()), &err);
  if (err == U_BUFFER_OVERFLOW_ERROR && len > 0) {
    out.resize(static_cast<size_t>(len));
    err = U_ZERO_ERROR;
    len = convert(out.data(), static_cast<int32_t>(out.size()), &err);
  }
  if (U_FAILURE(err) || len < 0) {
    out.clear();
    return false;
  }
  out.resize(static_cast<size_t>(len));
  return true;
}

constexpr size_t kMaxConvert = static_cast<size_t>(INT32_MAX / 2);

// ICU's windows-31j table carries IBM's swap of three control codes (byte 0x1A
// <-> U+001C, 0x1C <-> U+007F, 0x7F <-> U+001A); Windows keeps them as they
// are. No other character maps to these code points, so undoing the swap on
// either side of the converter is exact.
char16_t IcuToWindowsControl(char16_t c) {
  switch (c) {
    case 0x1C:
      return 0x1A;
    case 0x7F:
      return 0x1C;
    case 0x1A:
      return 0x7F;
    default:
      return c;
  }
}

char16_t WindowsToIcuControl(char16_t c) {
  switch (c) {
    case 0x1A:
      return 0x1C;
    case 0x1C:
      return 0x7F;
    case 0x7F:
      return 0x1A;
    default:
      return c;
  }
}

bool IsSwappedControl(char16_t c) { return c == 0x1A || c == 0x1C || c == 0x7F; }

std::vector<uint8_t> Encode(const char16_t* s, size_t n) {
  std::vector<uint8_t> out;
  UConverter* conv = Cp932();
  if (n == 0 || conv == nullptr || n > kMaxConvert) return out;
  std::u16string unswapped;
  if (std::any_of(s, s + n, IsSwappedControl)) {
    unswapped.assign(s, n);
    for (char16_t& c : unswapped) c = WindowsToIcuControl(c);
    s = unswapped.data();
  }
  // Code page 932 needs at most two bytes per UTF-16 unit.
  ConvertInto(out, n * 2, [&](uint8_t* dst, int32_t cap, UErrorCode* err) {
    return ucnv_fromUChars(conv, reinterpret_cast<char*>(dst), cap, AsUChar(s),
                           static_cast<int32_t>(n), err);
  });
  return out;
}

std::u16string Decode(const uint8_t* b, size_t len) {
  std::u16string out;
  UConverter* conv = Cp932();
  if (conv == nullptr || len > kMaxConvert) return out;
  // Code page 932 never gives more UTF-16 units than bytes.
  ConvertInto(out, len, [&](char16_t* dst, int32_t cap, UErrorCode* err) {
    return ucnv_toUChars(conv, reinterpret_cast<UChar*>(dst), cap, reinterpret_cast<const char*>(b),
                         static_cast<int32_t>(len), err);
  });
  for (char16_t& c : out) c = IcuToWindowsControl(c);
  return out;
}

#else

std::vector<uint8_t> Encode(const char16_t* s, size_t n) { return TableSjisEncode(s, n); }
std::u16string Decode(const uint8_t* b, size_t len) { return TableSjisDecode(b, len); }

#endif

void StrToFixBytesWith(uint8_t* buf, const std::u16string& s, int32_t n, uint8_t fill) {
  if (buf == nullptr || n <= 0) return;
  FillBytes(buf, fill, n);
  const std::vector<uint8_t> b = StrToSjisBytes(s);
  const size_t end = std::min(b.size(), static_cast<size_t>(n));
  size_t j = 0;
  while (j < end) {
    if (IsSjisLeadByte(b[j])) {
      // A double-byte character that would not fit whole is left out.
      if (j + 1 < end) {
        buf[j] = b[j];
        buf[j + 1] = b[j + 1];
      }
      j += 2;
    } else {
      buf[j] = b[j];
      ++j;
    }
  }
}

}  // namespace

std::vector<uint8_t> StrToSjisBytes(const std::u16string& s) { return Encode(s.data(), s.size()); }

std::u16string SjisBytesToStr(const uint8_t* b, size_t n) {
  std::u16string out;
  if (b == nullptr) return out;
  size_t len = 0;
  while (len < n && b[len] != 0) ++len;
  if (len == 0) return out;
  return Decode(b, len);
}

std::u16string SjisBytesToStr(const std::vector<uint8_t>& b) {
  return SjisBytesToStr(b.data(), b.size());
}

int32_t SjisByteLen(const std::u16string& s) {
  return static_cast<int32_t>(Encode(s.data(), LengthBeforeNul(s)).size());
}

int32_t ByteStrLen(const std::vector<uint8_t>& b) {
  size_t i = 0;
  while (i < b.size() && b[i] != 0) ++i;
  return static_cast<int32_t>(i);
}

void FillBytes(uint8_t* buf, uint8_t value, int32_t n) {
  if (buf == nullptr) return;
  for (int32_t i = 0; i < n; ++i) buf[i] = value;
}

void StrToFixBytes(uint8_t* buf, const std::u16string& s, int32_t n) {
  StrToFixBytesWith(buf, s, n, 0);
}

void StrToFixBytesSp(uint8_t* buf, const std::u16string& s, int32_t n) {
  StrToFixBytesWith(buf, s, n, 0x20);
}

#ifdef QUENLO_TEXT_TABLES

std::u16string UpperStr(const std::u16string& s) { return TableUpper(s); }
std::u16string LowerStr(const std::u16string& s) { return TableLower(s); }
std::u16string Utf8ToStr(const std::string& s) { return TableUtf8ToStr(s); }
std::string StrToUtf8(const std::u16string& s) { return TableStrToUtf8(s); }

#else

std::u16string UpperStr(const std::u16string& s) {
  if (s.empty()) return s;
  icu::UnicodeString u = ToUnicodeString(s);
  return FromUnicodeString(u.toUpper());
}

std::u16string LowerStr(const std::u16string& s) {
  if (s.empty()) return s;
  icu::UnicodeString u = ToUnicodeString(s);
  return FromUnicodeString(u.toLower());
}

std::u16string Utf8ToStr(const std::string& s) {
  return FromUnicodeString(icu::UnicodeString::fromUTF8(s));
}

std::string StrToUtf8(const std::u16string& s) {
  std::string out;
  ToUnicodeString(s).toUTF8String(out);
  return out;
}

#endif

}  // namespace quenlo
