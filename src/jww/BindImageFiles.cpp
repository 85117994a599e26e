/*
 * Creates a file from scratch: it removes whatever non-directory sits at the path, opens the path
 * exclusively, writes every byte, and deletes the file again if writing or closing fails.
 */
#include "jww/BindImageFiles.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

namespace quenlo {

namespace fs = std::filesystem;

namespace {

bool WriteAll(int fd, const uint8_t* data, size_t size) {
  while (size > 0) {
    const ssize_t k = ::write(fd, data, size);
    // A write interrupted by a signal is retried, and a zero-byte write counts as failure so the
    // loop cannot spin.
    if (k < 0 && errno == EINTR) continue;
    if (k <= 0) return false;
    data += k;
    size -= static_cast<size_t>(k);
  }
  return true;
}

}  // namespace

bool WriteNewFile(const fs::path& path, const uint8_t* data, size_t size) {
  std::error_code ec;
  const fs::file_status st = fs::symlink_status(path, ec);
  // A directory is left in place, so the exclusive open fails on it.
  if (!ec && fs::exists(st) && !fs::is_directory(st)) fs::remove(path, ec);
  // O_EXCL: whatever appears at the path in between is not written through.
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  const bool written = WriteAll(fd, data, size);
  const bool closed = ::close(fd) == 0;
  if (written && closed) return true;
  fs::remove(path, ec);
  return false;
}

}  // namespace quenlo
