/*
 * InputProblem checks a path in two stages: first FileReadProblem, then opening the file
 * non-blocking and reading at most twelve bytes for HeaderProblem. If the file disappears or
 * becomes unreadable between the stages, a second FileReadProblem call says why, with a generic
 * message as the fallback.
 */
#include "cli/InputFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <vector>

#include "jww/JwwRead.h"
#include "jww/JwwStream.h"
#include "jww/JwwUnit.h"

namespace quenlo {

namespace {

// Eight bytes of "JwwData." followed by a four-byte little-endian version.
constexpr size_t kHeadBytes = 12;

std::string HeaderProblem(const std::vector<uint8_t>& head) {
  // An accepted header gives empty; the checks below only choose which reason to report.
  if (IsJwwBuffer(head.data(), head.size())) return {};
  const std::string magic = "JwwData.";
  if (head.size() < magic.size() || !std::equal(magic.begin(), magic.end(), head.begin())) {
    return "not a JWW drawing (no \"JwwData.\" header)";
  }
  // A file holding "JwwData." and two more bytes (10 in all) gets the no-version message.
  if (head.size() < kHeadBytes) return "not a JWW drawing (no version after the header)";
  const int32_t ver = JwwStream::DecodeLE<int32_t>(head.data() + 8);
  return "not a JWW drawing (version " + std::to_string(ver) + " outside " +
         std::to_string(kJwwLowestVersion) + " to " + std::to_string(kJwwHighestVersion) + ")";
}

}  // namespace

std::string InputProblem(const std::string& path) {
  if (std::string why = FileReadProblem(path); !why.empty()) return why;
  // The file changed in between (replaced, made unreadable).
  auto changed = [&path] {
    const std::string why = FileReadProblem(path);
    return why.empty() ? std::string("cannot read the file") : why;
  };
  // Not blocking: whatever replaced the file in between must not hang the command.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return changed();
  std::vector<uint8_t> head(kHeadBytes);
  struct stat st {};
  ssize_t got = -1;
  // For anything but a regular file, got stays -1, so no bytes are read and changed() reports the
  // problem.
  if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) got = ::read(fd, head.data(), head.size());
  ::close(fd);
  if (got < 0) return changed();
  // A short read trims head, so HeaderProblem judges only the bytes the file really has.
  head.resize(static_cast<size_t>(got));
  return HeaderProblem(head);
}

}  // namespace quenlo
