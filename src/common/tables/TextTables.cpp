/*
 * Answers code page 932 conversion, case mapping, Japanese era lookup and UTF-8 conversion from
 * the generated tables, with no library calls. ForEachCodePoint splits UTF-16 into code points and
 * pairs surrogates; it feeds the encoder, the case mapper and the UTF-8 writer, while the two
 * decoders walk their bytes themselves. The case and era lookups binary-search tables sorted by
 * code point and by start day, so those tables must stay in ascending order.
 */
#include "common/tables/TextTables.h"

#include <algorithm>

#include "common/tables/TextTableData.h"

namespace quenlo {

using namespace text_tables;

namespace {

bool IsHigh(uint32_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool IsLow(uint32_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

// Calls f(code point, is a whole pair) for each character of s; a lone
// surrogate comes alone.
template <typename F>
void ForEachCodePoint(const char16_t* s, size_t n, F f) {
  for (size_t i = 0; i < n; ++i) {
    // The i + 1 < n test stops a high surrogate at the end from reading past n. A high surrogate
    // followed by anything but a low surrogate comes out alone.
    if (IsHigh(s[i]) && i + 1 < n && IsLow(s[i + 1])) {
      f(0x10000 + ((static_cast<uint32_t>(s[i]) - 0xD800) << 10) + (s[i + 1] - 0xDC00u), true);
      ++i;
    } else {
      f(static_cast<uint32_t>(s[i]), false);
    }
  }
}

void AppendCodePoint(std::u16string& out, uint32_t cp) {
  if (cp < 0x10000) {
    out.push_back(static_cast<char16_t>(cp));
  } else {
    cp -= 0x10000;
    out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
    out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
  }
}

// A mapping may be several units long (it is a slice of kCasePool), so out can grow past the
// reserve. A code point with no entry, a lone surrogate included, is appended unchanged.
std::u16string MapCase(const std::u16string& s, const CaseEntry* table, size_t count) {
  std::u16string out;
  out.reserve(s.size());
  const CaseEntry* end = table + count;
  ForEachCodePoint(s.data(), s.size(), [&](uint32_t cp, bool) {
    const CaseEntry* e = std::lower_bound(
        table, end, cp, [](const CaseEntry& a, uint32_t c) { return a.codePoint < c; });
    if (e != end && e->codePoint == cp) {
      out.append(kCasePool + e->offset, e->length);
    } else {
      AppendCodePoint(out, cp);
    }
  });
  return out;
}

}  // namespace

std::vector<uint8_t> TableSjisEncode(const char16_t* s, size_t n) {
  std::vector<uint8_t> out;
  out.reserve(n * 2);
  ForEachCodePoint(s, n, [&](uint32_t cp, bool pair) {
    // A whole pair has a code point of 0x10000 or more, beyond kSjisEncode. Every such pair writes
    // the single kSjisPairByte.
    const uint16_t v = pair ? kSjisPairByte : kSjisEncode[cp];
    // A unit mapped to kNoBytes adds nothing to the output.
    if (v == kNoBytes) return;
    // Two-byte values are written lead first: a value of 0x8140 becomes 0x81, then 0x40.
    if (v > 0xFF) out.push_back(static_cast<uint8_t>(v >> 8));
    out.push_back(static_cast<uint8_t>(v & 0xFF));
  });
  return out;
}

std::u16string TableSjisDecode(const uint8_t* b, size_t n) {
  std::u16string out;
  out.reserve(n);
  for (size_t i = 0; i < n; ++i) {
    const int16_t row = kSjisLeadRow[b[i]];
    // A byte that never leads, or a lead byte in the last position, decodes alone.
    if (row < 0 || i + 1 == n) {
      out.push_back(static_cast<char16_t>(kSjisSingle[b[i]]));
      continue;
    }
    const uint32_t v = kSjisPairs[static_cast<size_t>(row) * 256 + b[i + 1]];
    out.push_back(static_cast<char16_t>(v & 0xFFFF));
    // Without kPairBoth only the lead byte was used, so the trail byte is decoded again on the
    // next pass.
    if (v & kPairBoth) ++i;
  }
  return out;
}

// Returns 2 only for two-byte encodings. A unit that writes nothing (kNoBytes) still counts as 1.
int32_t TableSjisCharBytes(char16_t c) {
  const uint16_t v = kSjisEncode[c];
  return v > 0xFF && v != kNoBytes ? 2 : 1;
}

std::u16string TableUpper(const std::u16string& s) { return MapCase(s, kUpper, kUpperCount); }
std::u16string TableLower(const std::u16string& s) { return MapCase(s, kLower, kLowerCount); }

TJapaneseYear TableJapaneseYear(int64_t civilDays, int32_t gregorianYear) {
  TJapaneseYear out;
  // Days before the first span, or on or after kEraEnd, return a default-constructed result.
  if (kEraCount == 0 || civilDays < kEras[0].start || civilDays >= kEraEnd) return out;
  const EraSpan* end = kEras + kEraCount;
  // upper_bound finds the first span that starts after the day, and stepping back gives the span
  // that holds it. For spans starting at 100 and 200, day 150 lands on 200 and steps back to 100.
  // The check above ensures the result is never the first element before stepping back.
  const EraSpan* e = std::upper_bound(kEras, end, civilDays,
                                      [](int64_t d, const EraSpan& s) { return d < s.start; });
  --e;
  // Spans with name -1 cover days that belong to no era.
  if (e->name < 0) return out;
  out.era = kEraNames[e->name];
  out.year = gregorianYear + e->yearOffset;
  return out;
}

namespace {

constexpr char16_t kReplacement = 0xFFFD;

// Bounds of the second byte of a sequence led by lead (the first byte);
// later bytes are always 0x80..0xBF.
void SecondByteRange(uint8_t lead, uint8_t& lo, uint8_t& hi) {
  lo = 0x80;
  hi = 0xBF;
  if (lead == 0xE0) lo = 0xA0;
  if (lead == 0xED) hi = 0x9F;
  if (lead == 0xF0) lo = 0x90;
  if (lead == 0xF4) hi = 0x8F;
}

}  // namespace

std::u16string TableUtf8ToStr(const std::string& s) {
  std::u16string out;
  out.reserve(s.size());
  const size_t n = s.size();
  size_t i = 0;
  while (i < n) {
    const uint8_t c = static_cast<uint8_t>(s[i]);
    if (c < 0x80) {
      out.push_back(c);
      ++i;
      continue;
    }
    size_t need = 0;
    uint32_t cp = 0;
    // Continuation bytes found alone, C0, C1 and F5..FF all fall through to the else: one U+FFFD
    // per byte.
    if (c >= 0xC2 && c <= 0xDF) {
      need = 1;
      cp = c & 0x1F;
    } else if (c >= 0xE0 && c <= 0xEF) {
      need = 2;
      cp = c & 0x0F;
    } else if (c >= 0xF0 && c <= 0xF4) {
      need = 3;
      cp = c & 0x07;
    } else {
      out.push_back(kReplacement);
      ++i;
      continue;
    }
    // Take continuation bytes while they fit; a sequence cut short is one
    // replacement and the byte that broke it is read again.
    size_t j = i + 1;
    size_t got = 0;
    while (got < need && j < n) {
      const uint8_t t = static_cast<uint8_t>(s[j]);
      uint8_t lo = 0x80, hi = 0xBF;
      if (got == 0) SecondByteRange(c, lo, hi);
      // The break leaves j on the bad byte. For E2 82 41, the bytes E2 82 give one U+FFFD, and
      // then 41 is read again as 'A'.
      if (t < lo || t > hi) break;
      cp = (cp << 6) | (t & 0x3F);
      ++got;
      ++j;
    }
    if (got == need) {
      AppendCodePoint(out, cp);
    } else {
      out.push_back(kReplacement);
    }
    i = j;
  }
  return out;
}

std::string TableStrToUtf8(const std::u16string& s) {
  std::string out;
  out.reserve(s.size() * 3);
  ForEachCodePoint(s.data(), s.size(), [&](uint32_t cp, bool) {
    // Lone surrogates become U+FFFD, which then takes the three-byte branch.
    if (cp >= 0xD800 && cp <= 0xDFFF) cp = kReplacement;
    if (cp < 0x80) {
      out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
      out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
      out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
      out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
      out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
      out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
      out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
  });
  return out;
}

}  // namespace quenlo
