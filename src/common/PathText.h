#pragma once

// File names are bytes to the file system, and not every name is UTF-8
// (Shift-JIS names from Windows archives are common). A path kept as text
// holds each byte that is not part of valid UTF-8 as the lone surrogate
// U+DC80 + (byte - 0x80), so that it goes back to the file system as the
// bytes it came as. Bytes below 0x80 are always valid UTF-8, so no escape
// ever turns into a '/' or a NUL.

#include <filesystem>
#include <string>
#include <string_view>

namespace quenlo {

// Path bytes (from the command line, a directory listing) as text.
std::u16string PathBytesToStr(std::string_view bytes);
// Text back to the bytes it stands for; a character that is neither valid
// nor an escape becomes U+FFFD.
std::string StrToPathBytes(const std::u16string& s);

std::filesystem::path StrToPath(const std::u16string& s);
std::u16string PathToStr(const std::filesystem::path& p);

}  // namespace quenlo
