#include "jww/FileReplace.h"

#include <errno.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <random>
#include <string>

namespace quenlo {

namespace {

bool WriteAll(int fd, const uint8_t* data, size_t size) {
  while (size > 0) {
    const ssize_t k = ::write(fd, data, size);
    if (k < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data += k;
    size -= static_cast<size_t>(k);
  }
  return true;
}

// A new file beside `path`, opened exclusively; -1 when none could be made.
int CreateSibling(const std::filesystem::path& path, std::filesystem::path& made) {
  std::random_device rd;
  for (int attempt = 0; attempt < 16; ++attempt) {
    made = path;
    made += ".quenlo-" + std::to_string(rd()) + ".tmp";
    // The permissions a new file gets (the umask applies); those of a file
    // being replaced are copied below.
    const int fd = ::open(made.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
}

}  // namespace

bool ReplaceFileContents(const std::filesystem::path& path, const uint8_t* data,
                         size_t size) noexcept {
  try {
    std::filesystem::path temp;
    const int fd = CreateSibling(path, temp);
    if (fd < 0) return false;
    struct stat old {};
    bool ok = true;
    if (::stat(path.c_str(), &old) == 0) {
      if (!S_ISREG(old.st_mode)) ok = false;  // never replace a folder or a device
      else ::fchmod(fd, old.st_mode & 07777);
    }
    ok = ok && WriteAll(fd, data, size) && ::fsync(fd) == 0;
    ok = (::close(fd) == 0) && ok;
    ok = ok && ::rename(temp.c_str(), path.c_str()) == 0;
    if (!ok) ::unlink(temp.c_str());
    return ok;
  } catch (...) {
    return false;
  }
}

}  // namespace quenlo
