#pragma once

// Writing a file so that a failure never destroys what was there: the bytes
// go to a new file beside the target, are flushed to the disk, and only then
// take the target's name. The new file is named <target>.quenlo-<pid>-N.tmp:
// while it exists it is listed for RemovePartialFiles (a process ended by a
// signal), and a later write of the same target removes those whose process
// is gone (SIGKILL, a crash).

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

namespace quenlo {

// True when `path` holds exactly the bytes. On failure no new file is left,
// a file already at `path` is unchanged and `why` (when given) says what failed.
bool ReplaceFileContents(const std::filesystem::path& path, const uint8_t* data, size_t size,
                         std::string* why = nullptr) noexcept;

// Whether `out` names the file `in` (under another spelling, or through a
// link): a write there would replace an input.
bool NamesSameFile(const std::filesystem::path& in, const std::filesystem::path& out) noexcept;

// Removes the new files of writes still running in this process. For a
// process that is ending (signal cleanup); not for a signal handler.
void RemovePartialFiles() noexcept;

}  // namespace quenlo
