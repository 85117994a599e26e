#include "viewer/RunFolder.h"

#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <fstream>
#include <sstream>
#include <system_error>
#include <vector>

namespace quenlo {

namespace fs = std::filesystem;

namespace {

constexpr char kStem[] = "quenlo-run-";

// Whether the process that named a folder <pid>-<start> still runs.
bool OwnerAlive(pid_t pid, const std::string& start) {
  if (::kill(pid, 0) != 0 && errno == ESRCH) return false;
  const std::string now = ProcessStartTicks(pid);
  // Unknown start time: assume it is the owner rather than remove its files.
  return now.empty() || now == start;
}

// pid and start time from a folder name after the stem; false when it is
// not a run folder's name.
bool ParseOwner(const std::string& name, pid_t& pid, std::string& start) {
  const std::string rest = name.substr(sizeof kStem - 1);
  const size_t dash1 = rest.find('-');
  const size_t dash2 = dash1 == std::string::npos ? dash1 : rest.find('-', dash1 + 1);
  if (dash2 == std::string::npos) return false;
  const char* b = rest.data();
  const auto r = std::from_chars(b, b + dash1, pid);
  if (r.ec != std::errc() || r.ptr != b + dash1 || pid <= 0) return false;
  start = rest.substr(dash1 + 1, dash2 - dash1 - 1);
  return !start.empty() && start.find_first_not_of("0123456789") == std::string::npos;
}

}  // namespace

// Field 22 of the process's stat line.
std::string ProcessStartTicks(pid_t pid) {
  std::ifstream f("/proc/" + std::to_string(pid) + "/stat");
  std::string line;
  if (!std::getline(f, line)) return {};
  // The command name in parentheses may hold spaces; fields follow its ')'.
  const size_t close = line.rfind(')');
  if (close == std::string::npos) return {};
  std::istringstream rest(line.substr(close + 1));
  std::string field;
  for (int i = 3; i <= 22 && rest >> field; ++i) {
    if (i == 22) return field;
  }
  return {};
}

fs::path RunFolderParent() {
  std::error_code ec;
  fs::path p = fs::temp_directory_path(ec);
  return ec ? fs::path("/tmp") : p;
}

int RemoveRunFolders(const fs::path& parent) {
  std::vector<fs::path> gone;
  std::error_code ec;
  for (fs::directory_iterator it(parent, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (name.rfind(kStem, 0) != 0) continue;
    struct stat st {};
    // Only real folders of this user: a link or another user's folder stays.
    if (::lstat(it->path().c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::getuid()) {
      continue;
    }
    pid_t pid = 0;
    std::string start;
    if (!ParseOwner(name, pid, start)) continue;
    if (!OwnerAlive(pid, start)) gone.push_back(it->path());
  }
  int removed = 0;
  for (const fs::path& p : gone) {
    std::error_code rec;
    if (fs::remove_all(p, rec) > 0 && !rec) ++removed;
  }
  return removed;
}

}  // namespace quenlo
