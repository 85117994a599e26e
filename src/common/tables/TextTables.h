#pragma once

// Code page 932, case mapping, the Japanese era and UTF-8 without ICU: the
// same answers as the ICU-backed functions, read from tables a host program
// made by asking ICU at build time. The browser build uses these; the
// desktop keeps ICU, and a test holds the two equal.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "common/DateParts.h"

namespace quenlo {

// Bytes of n code units (a surrogate pair is one unmapped character).
std::vector<uint8_t> TableSjisEncode(const char16_t* s, size_t n);
// Decodes exactly n bytes (the caller stops at NUL).
std::u16string TableSjisDecode(const uint8_t* b, size_t n);
int32_t TableSjisCharBytes(char16_t c);

std::u16string TableUpper(const std::u16string& s);
std::u16string TableLower(const std::u16string& s);

// The era of a proleptic Gregorian day (days since 1970-01-01) whose year is
// gregorianYear; empty name and 0 outside the years the tables cover.
TJapaneseYear TableJapaneseYear(int64_t civilDays, int32_t gregorianYear);

// Invalid UTF-8 becomes U+FFFD per maximal ill-formed part, as ICU does; a
// lone surrogate becomes U+FFFD on the way out.
std::u16string TableUtf8ToStr(const std::string& s);
std::string TableStrToUtf8(const std::u16string& s);

}  // namespace quenlo
