#pragma once

// Writing a file so that a failure never destroys what was there: the bytes
// go to a new file beside the target, are flushed to the disk, and only then
// take the target's name.

#include <cstddef>
#include <cstdint>
#include <filesystem>

namespace quenlo {

// True when `path` holds exactly the bytes. On failure no new file is left
// and a file already at `path` is unchanged.
bool ReplaceFileContents(const std::filesystem::path& path, const uint8_t* data,
                         size_t size) noexcept;

}  // namespace quenlo
