/*
 * Converts file-system path bytes to UTF-16 text and back without loss. Valid UTF-8 runs are
 * decoded; each other byte becomes one escape unit U+DC80..U+DCFF, which StrToPathBytes writes
 * back as the raw byte. StrToPath and PathToStr apply this pair to std::filesystem::path through
 * its native byte string.
 */
#include "common/PathText.h"

#include <cstdint>

#include "common/Utf8.h"

namespace quenlo {

namespace {

// Only bytes 0x80..0xFF are escaped, so escapes fill U+DC80..U+DCFF.
constexpr char16_t kEscapeBase = 0xDC00;  // + the byte, for bytes 0x80..0xFF
constexpr char32_t kReplacement = 0xFFFD;

// Length of the valid UTF-8 sequence at b[i] and its code point; 0 when
// the bytes there are not one (overlong, surrogate, beyond U+10FFFF, cut).
size_t DecodeUtf8(std::string_view b, size_t i, char32_t& cp) {
  const auto at = [&](size_t k) { return static_cast<uint8_t>(b[i + k]); };
  const uint8_t c = at(0);
  size_t n;
  char32_t min;
  if (c < 0x80) {
    cp = c;
    return 1;
  } else if (c >= 0xC2 && c <= 0xDF) {
    n = 2, cp = c & 0x1F, min = 0x80;
  } else if (c >= 0xE0 && c <= 0xEF) {
    n = 3, cp = c & 0x0F, min = 0x800;
  } else if (c >= 0xF0 && c <= 0xF4) {
    n = 4, cp = c & 0x07, min = 0x10000;
  } else {
    return 0;
  }
  // A sequence cut off by the end of the input is rejected before any continuation byte is read.
  if (i + n > b.size()) return 0;
  for (size_t k = 1; k < n; ++k) {
    if ((at(k) & 0xC0) != 0x80) return 0;
    cp = (cp << 6) | (at(k) & 0x3F);
  }
  // min rejects overlong forms: E0 80 80 decodes to 0, below 0x800.
  if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
  return n;
}

// Above the BMP the code point becomes a pair: U+1F600 minus 0x10000 is 0xF600, giving D800+0x3D
// and DC00+0x200, that is D83D DE00.
void AppendUtf16(std::u16string& out, char32_t cp) {
  if (cp < 0x10000) {
    out += static_cast<char16_t>(cp);
  } else {
    cp -= 0x10000;
    out += static_cast<char16_t>(0xD800 + (cp >> 10));
    out += static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
  }
}

}  // namespace

std::u16string PathBytesToStr(std::string_view bytes) {
  std::u16string out;
  // Each input byte yields at most one UTF-16 unit, and a four-byte sequence yields two, so the
  // output never outgrows the byte count.
  out.reserve(bytes.size());
  for (size_t i = 0; i < bytes.size();) {
    char32_t cp = 0;
    const size_t n = DecodeUtf8(bytes, i, cp);
    if (n == 0) {
      // Byte 0x82 that starts no valid sequence becomes U+DC82 and decoding resumes at the next
      // byte.
      out += static_cast<char16_t>(kEscapeBase + static_cast<uint8_t>(bytes[i]));
      ++i;
    } else {
      AppendUtf16(out, cp);
      i += n;
    }
  }
  return out;
}

std::string StrToPathBytes(const std::u16string& s) {
  std::string out;
  out.reserve(s.size());
  for (size_t i = 0; i < s.size(); ++i) {
    const char16_t c = s[i];
    // Pairs are tested first; otherwise a paired low surrogate in DC80..DCFF would be mistaken for
    // an escape.
    if (IsHighSurrogate(c) && i + 1 < s.size() && IsLowSurrogate(s[i + 1])) {
      AppendUtf8(out, FromSurrogates(c, s[i + 1]));
      ++i;
    } else if (c >= kEscapeBase + 0x80 && c <= kEscapeBase + 0xFF) {
      out += static_cast<char>(c - kEscapeBase);
    } else if (IsHighSurrogate(c) || IsLowSurrogate(c)) {
      AppendUtf8(out, kReplacement);
    } else {
      AppendUtf8(out, c);
    }
  }
  return out;
}

std::filesystem::path StrToPath(const std::u16string& s) {
  return std::filesystem::path(StrToPathBytes(s));
}

std::u16string PathToStr(const std::filesystem::path& p) { return PathBytesToStr(p.native()); }

}  // namespace quenlo
