#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace quenlo {

// Drawings store text in code page 932 (the Windows flavour of Shift-JIS).

// Lead byte of a double-byte character: 0x80..0x9F or 0xE0..0xFD.
constexpr bool IsSjisLeadByte(uint8_t b) {
  return (b >= 0x80 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFD);
}

std::vector<uint8_t> StrToSjisBytes(const std::u16string& s);
// Decodes up to the first NUL byte (or the end of the buffer).
std::u16string SjisBytesToStr(const uint8_t* b, size_t n);
std::u16string SjisBytesToStr(const std::vector<uint8_t>& b);
// Code-page-932 byte count of s before its first NUL.
int32_t SjisByteLen(const std::u16string& s);
// Bytes before the first zero byte; the whole size when there is none.
int32_t ByteStrLen(const std::vector<uint8_t>& b);

void FillBytes(uint8_t* buf, uint8_t value, int32_t n);
// Fixed-width fields that never end in half a double-byte character.
void StrToFixBytes(uint8_t* buf, const std::u16string& s, int32_t n);
void StrToFixBytesSp(uint8_t* buf, const std::u16string& s, int32_t n);

// Locale-aware case conversion (the user's default locale).
std::u16string UpperStr(const std::u16string& s);
std::u16string LowerStr(const std::u16string& s);

// UTF-8 <-> UTF-16 at the edges (command line, Qt-free file paths, JSON).
std::u16string Utf8ToStr(const std::string& s);
std::string StrToUtf8(const std::u16string& s);

}  // namespace quenlo
