#pragma once

// Earlier versions kept each run's bound images in a temporary folder,
// quenlo-run-<pid>-<start>-XXXXXX under the system's temporary folder
// (<start>: the process's start time in clock ticks since boot, so a process
// that later got the same pid is told apart). Bound images now stay in
// memory and no run makes such a folder; one left by a run that crashed or
// was killed is removed at the next start.

#include <sys/types.h>

#include <filesystem>
#include <string>

namespace quenlo {

// The parent of every run folder: the system's temporary folder.
std::filesystem::path RunFolderParent();

// Start time of process `pid` in clock ticks since boot, as a run folder's
// name holds it; empty when it cannot be read (no such process, no /proc).
std::string ProcessStartTicks(pid_t pid);

// Removes the run folders under `parent` (ours: owned by this user, a real
// folder) whose process no longer exists. Returns how many were removed.
int RemoveRunFolders(const std::filesystem::path& parent);

}  // namespace quenlo
