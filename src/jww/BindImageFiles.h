#pragma once

// File operations on bound images, confined to paths the caller has checked.
// None of them throws; failures are reported by the result and leave no
// partial file behind.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <unordered_set>
#include <vector>

namespace quenlo {

// Creates the file anew (an existing file of that name is replaced, a link
// there is replaced, not followed) and writes the bytes. On failure no file
// of that name is left.
bool WriteNewFile(const std::filesystem::path& path, const uint8_t* data, size_t size);

// The whole contents of a regular file.
bool ReadRegularFile(const std::filesystem::path& path, std::vector<uint8_t>& out);

// Whether something other than a folder exists at the path (a link counts as itself).
bool IsFileEntry(const std::filesystem::path& path);

// Names of the entries in a folder other than folders (empty when it cannot
// be listed).
std::unordered_set<std::string> FileNamesIn(const std::filesystem::path& folder);

// Deletes a file (not a folder); failures are ignored.
void DeleteFileQuietly(const std::filesystem::path& path);

// Sets the modification time to `seconds` since 1970-01-01 read as local time.
void SetFileTimeLocal(const std::filesystem::path& path, uint32_t seconds);

}  // namespace quenlo
