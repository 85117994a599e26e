#include "jww/BindImageFiles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>

namespace quenlo {

namespace fs = std::filesystem;

namespace {

bool WriteAll(int fd, const uint8_t* data, size_t size) {
  while (size > 0) {
    const ssize_t k = ::write(fd, data, size);
    if (k < 0 && errno == EINTR) continue;
    if (k <= 0) return false;
    data += k;
    size -= static_cast<size_t>(k);
  }
  return true;
}

}  // namespace

bool WriteNewFile(const fs::path& path, const uint8_t* data, size_t size) {
  DeleteFileQuietly(path);
  // O_EXCL: whatever appears at the path in between is not written through.
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  const bool written = WriteAll(fd, data, size);
  const bool closed = ::close(fd) == 0;
  if (written && closed) return true;
  std::error_code ec;
  fs::remove(path, ec);
  return false;
}

bool ReadRegularFile(const fs::path& path, std::vector<uint8_t>& out) {
  out.clear();
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
  if (fd < 0) return false;
  struct stat st {};
  bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
  if (ok) {
    out.resize(static_cast<size_t>(st.st_size));
    size_t got = 0;
    while (got < out.size()) {
      const ssize_t k = ::read(fd, out.data() + got, out.size() - got);
      if (k < 0 && errno == EINTR) continue;
      if (k <= 0) break;
      got += static_cast<size_t>(k);
    }
    out.resize(got);
  }
  ::close(fd);
  return ok;
}

bool IsFileEntry(const fs::path& path) {
  std::error_code ec;
  const fs::file_status st = fs::symlink_status(path, ec);
  return !ec && fs::exists(st) && !fs::is_directory(st);
}

std::unordered_set<std::string> FileNamesIn(const fs::path& folder) {
  std::unordered_set<std::string> names;
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    if (!it->is_directory(ec)) names.insert(it->path().filename().native());
  }
  return names;
}

void DeleteFileQuietly(const fs::path& path) {
  if (!IsFileEntry(path)) return;
  std::error_code ec;
  fs::remove(path, ec);
}

void SetFileTimeLocal(const fs::path& path, uint32_t seconds) {
  // The stored clock reading is taken as a local wall-clock time.
  const time_t t = static_cast<time_t>(seconds);
  struct tm wall {};
  if (::gmtime_r(&t, &wall) == nullptr) return;
  wall.tm_isdst = -1;
  const time_t local = ::mktime(&wall);
  if (local == static_cast<time_t>(-1)) return;
  const struct timespec times[2] = {{local, 0}, {local, 0}};
  ::utimensat(AT_FDCWD, path.c_str(), times, AT_SYMLINK_NOFOLLOW);
}

}  // namespace quenlo
