#pragma once

// Temporary folders of a run (bound images are written there) that do not
// outlive it: removed when their owner goes, when the process is ended by
// SIGINT, SIGTERM or SIGHUP (SignalCleanup), and at the next start when the
// process that made them no longer exists (a crash, SIGKILL).
//
// A run folder is named quenlo-run-<pid>-<start>-XXXXXX under the system's
// temporary folder: <start> is the process's start time in clock ticks
// since boot, so a process that later got the same pid is told apart.

#include <filesystem>
#include <string>

namespace quenlo {

// The parent of every run folder: the system's temporary folder.
std::filesystem::path RunFolderParent();

// "quenlo-run-<pid>-<start>-": what the names of this process's folders begin with.
std::string RunFolderPrefix();

// Removes the run folders under `parent` (ours: owned by this user, a real
// folder) whose process no longer exists; `mine` as well when set (the
// process itself is ending). Returns how many were removed.
int RemoveRunFolders(const std::filesystem::path& parent, bool mine = false);

// A fresh run folder, removed with all it holds when the object goes. Its
// creation first removes the leftovers of processes that are gone.
class RunFolder {
 public:
  explicit RunFolder(const std::filesystem::path& parent = RunFolderParent());
  ~RunFolder();
  RunFolder(const RunFolder&) = delete;
  RunFolder& operator=(const RunFolder&) = delete;

  // Empty when the folder could not be made.
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

}  // namespace quenlo
