#include "cli/InputFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <vector>

#include "jww/JwwStream.h"
#include "jww/JwwUnit.h"

namespace quenlo {

namespace {

constexpr size_t kHeadBytes = 12;

std::string WhatItIs(mode_t mode) {
  if (S_ISDIR(mode)) return "is a folder, not a drawing";
  if (S_ISFIFO(mode)) return "is a named pipe (FIFO), not a drawing file";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "is a device, not a drawing file";
  if (S_ISSOCK(mode)) return "is a socket, not a drawing file";
  return "is not a regular file";
}

std::string HeaderProblem(const std::vector<uint8_t>& head) {
  if (TJwwData::FileCheckBuffer(head.data(), head.size())) return {};
  const std::string magic = "JwwData.";
  if (head.size() < magic.size() || !std::equal(magic.begin(), magic.end(), head.begin())) {
    return "not a JWW drawing (no \"JwwData.\" header)";
  }
  if (head.size() < kHeadBytes) return "not a JWW drawing (no version after the header)";
  const int32_t ver = JwwStream::DecodeLE<int32_t>(head.data() + 8);
  return "not a JWW drawing (version " + std::to_string(ver) + " outside " +
         std::to_string(kJwwLowestVersion) + " to " + std::to_string(kJwwHighestVersion) + ")";
}

std::string CannotOpen(int err) { return std::string("cannot open the file (") + std::strerror(err) + ")"; }

}  // namespace

std::string InputProblem(const std::string& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) {
    return errno == ENOENT || errno == ENOTDIR ? "no such file" : CannotOpen(errno);
  }
  if (!S_ISREG(st.st_mode)) return WhatItIs(st.st_mode);
  if (static_cast<uint64_t>(st.st_size) > kJwwMaxFileBytes) {
    return "is " + std::to_string(static_cast<uint64_t>(st.st_size) >> 20) +
           " MiB; drawings above " + std::to_string(kJwwMaxFileBytes >> 20) + " MiB are not read";
  }
  // Not blocking: whatever replaced the file in between must not hang the command.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return CannotOpen(errno);
  std::vector<uint8_t> head(kHeadBytes);
  ssize_t got = -1;
  if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) got = ::read(fd, head.data(), head.size());
  const int err = errno;
  ::close(fd);
  if (got < 0) return S_ISREG(st.st_mode) ? CannotOpen(err) : WhatItIs(st.st_mode);
  head.resize(static_cast<size_t>(got));
  return HeaderProblem(head);
}

}  // namespace quenlo
