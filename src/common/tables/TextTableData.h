#pragma once

// The tables TextTables.cpp reads; their definitions are generated at build
// time by make_text_tables.

#include <cstddef>
#include <cstdint>

namespace quenlo::text_tables {

// Per UTF-16 code unit: the byte (< 0x100), the two bytes (lead << 8 |
// trail) or kNoBytes (ICU writes nothing for a few it maps to no substitute).
extern const uint16_t kSjisEncode[0x10000];
inline constexpr uint16_t kNoBytes = 0xFFFF;
// What code page 932 writes for a surrogate pair.
extern const uint8_t kSjisPairByte;
// Per byte decoded alone (a lead byte at the end of the text included).
extern const uint16_t kSjisSingle[256];
// Per lead byte its row in kSjisPairs, -1 for bytes that never lead.
extern const int16_t kSjisLeadRow[256];
// Row * 256 + trail: the unit decoded, with kPairBoth set when both bytes
// made it; without, the lead alone made it and the trail is read again.
extern const uint32_t kSjisPairs[];
inline constexpr uint32_t kPairBoth = 0x10000;

// A code point whose upper or lower case differs: its mapping is
// kCasePool[offset .. offset + length).
struct CaseEntry {
  uint32_t codePoint;
  uint32_t offset;
  uint32_t length;
};
extern const CaseEntry kUpper[];
extern const size_t kUpperCount;
extern const CaseEntry kLower[];
extern const size_t kLowerCount;
extern const char16_t kCasePool[];

// From day `start` (days since 1970-01-01) on: era name kEraNames[name] (-1:
// none) and its year = Gregorian year + yearOffset. The last span ends at
// kEraEnd.
struct EraSpan {
  int64_t start;
  int32_t name;
  int32_t yearOffset;
};
extern const EraSpan kEras[];
extern const size_t kEraCount;
extern const int64_t kEraEnd;
extern const char16_t* const kEraNames[];

}  // namespace quenlo::text_tables
