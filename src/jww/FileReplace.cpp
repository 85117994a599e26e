#include "jww/FileReplace.h"

#include <errno.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <mutex>
#include <random>
#include <set>
#include <string>

namespace quenlo {

namespace {

// The new files of writes in progress: what a signal's cleanup removes. Held
// for the process, as the signal that ends it is.
std::mutex& PartialMutex() {
  static std::mutex m;
  return m;
}
std::set<std::filesystem::path>& PartialFiles() {
  static std::set<std::filesystem::path> files;
  return files;
}

// Lists a new file for removal while it lives.
class PartialFile {
 public:
  PartialFile() = default;
  ~PartialFile() { List({}); }
  PartialFile(const PartialFile&) = delete;
  PartialFile& operator=(const PartialFile&) = delete;

  // Lists p in place of the name listed before (none for an empty p).
  void List(std::filesystem::path p) {
    const std::lock_guard<std::mutex> lock(PartialMutex());
    if (!path_.empty()) PartialFiles().erase(path_);
    path_ = std::move(p);
    if (!path_.empty()) PartialFiles().insert(path_);
  }
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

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

std::string TempPrefix(const std::filesystem::path& path) {
  return path.filename().string() + ".quenlo-";
}

// Removes <target>.quenlo-<pid>-N.tmp beside `path` whose process is gone.
void RemoveLeftovers(const std::filesystem::path& path) {
  const std::string prefix = TempPrefix(path);
  std::error_code ec;
  const std::filesystem::path dir = path.has_parent_path() ? path.parent_path() : ".";
  for (const auto& e : std::filesystem::directory_iterator(dir, ec)) {
    const std::string name = e.path().filename().string();
    if (name.rfind(prefix, 0) != 0 || !name.ends_with(".tmp")) continue;
    const long pid = std::strtol(name.c_str() + prefix.size(), nullptr, 10);
    if (pid <= 0 || (::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH)) {
      std::filesystem::remove(e.path(), ec);
    }
  }
}

// A new file beside `path`, opened exclusively; -1 when none could be made.
// Its name is listed before the file exists: a signal taken the moment
// after it is made still finds it.
int CreateSibling(const std::filesystem::path& path, PartialFile& made) {
  std::random_device rd;
  for (int attempt = 0; attempt < 16; ++attempt) {
    std::filesystem::path name = path;
    name += ".quenlo-" + std::to_string(::getpid()) + "-" + std::to_string(rd()) + ".tmp";
    made.List(name);
    // The permissions a new file gets (the umask applies); those of a file
    // being replaced are copied below.
    const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0) return fd;
    const int err = errno;
    made.List({});
    if (err != EEXIST) {
      errno = err;
      return -1;
    }
  }
  return -1;
}

}  // namespace

bool ReplaceFileContents(const std::filesystem::path& path, const uint8_t* data, size_t size,
                         std::string* why) noexcept {
  std::string failed;
  try {
    RemoveLeftovers(path);
    PartialFile listed;
    const int fd = CreateSibling(path, listed);
    if (fd < 0) {
      failed = std::string("cannot create a file beside it (") + std::strerror(errno) + ")";
    } else {
      const std::filesystem::path& temp = listed.path();
      struct stat old {};
      if (::stat(path.c_str(), &old) == 0) {
        if (!S_ISREG(old.st_mode)) failed = "is not a regular file";  // never replace a folder or a device
        else ::fchmod(fd, old.st_mode & 07777);
      }
      if (failed.empty() && (!WriteAll(fd, data, size) || ::fsync(fd) != 0)) {
        failed = std::string("cannot write (") + std::strerror(errno) + ")";
      }
      if (::close(fd) != 0 && failed.empty()) {
        failed = std::string("cannot write (") + std::strerror(errno) + ")";
      }
      if (failed.empty() && ::rename(temp.c_str(), path.c_str()) != 0) {
        failed = std::string("cannot take its name (") + std::strerror(errno) + ")";
      }
      if (!failed.empty()) ::unlink(temp.c_str());
    }
  } catch (...) {
    failed = "out of memory";
  }
  if (why) *why = failed;
  return failed.empty();
}

void RemovePartialFiles() noexcept {
  const std::lock_guard<std::mutex> lock(PartialMutex());
  for (const auto& p : PartialFiles()) ::unlink(p.c_str());
}

bool NamesSameFile(const std::filesystem::path& in, const std::filesystem::path& out) noexcept {
  std::error_code ec;
  return std::filesystem::equivalent(in, out, ec);
}

}  // namespace quenlo
