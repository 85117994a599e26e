#pragma once

// Names of bound images come from the drawing (and from the gzip members it
// carries); only plain file names are kept, and exported into the folder convert names.

#include <filesystem>
#include <optional>
#include <string>

namespace quenlo {

// A name that stays inside a folder: not empty, not "." or "..", and without
// '/', '\\' or ':' (so no path component, root or drive prefix).
bool IsPlainFileName(const std::u16string& name);

// Whether the name's final extension, lower-cased, is ".gz".
bool IsGzName(const std::u16string& name);

// The name without its final extension (from its last dot).
std::u16string WithoutLastExt(const std::u16string& name);

// The last component of a stored path: what follows the last '/', '\\' or ':'.
std::u16string FileNamePart(const std::u16string& name);

// folder/name, or nothing when the folder is empty or the name is not plain.
std::optional<std::filesystem::path> BindImagePath(const std::u16string& folder,
                                                   const std::u16string& name);

}  // namespace quenlo
