#pragma once

// Ending by a signal removes the new files of unfinished writes first.

#include <signal.h>

#include <atomic>
#include <filesystem>
#include <thread>

#include "viewer/RunFolder.h"

namespace quenlo {

// Made, it removes the run folders earlier runs left under `parent`. While
// it lives, SIGINT, SIGTERM and SIGHUP remove the new files of this
// process's unfinished writes, then end the process as the signal would
// have.
// Make it first in main, before any other thread starts: the signals are
// blocked in the threads made after it and taken by a thread of its own,
// where removing files is safe (a signal handler could not).
class SignalCleanup {
 public:
  explicit SignalCleanup(std::filesystem::path parent = RunFolderParent());
  ~SignalCleanup();
  SignalCleanup(const SignalCleanup&) = delete;
  SignalCleanup& operator=(const SignalCleanup&) = delete;

 private:
  void Wait();

  std::filesystem::path parent_;
  sigset_t signals_;
  sigset_t before_;
  std::atomic<bool> stopping_{false};
  std::thread waiter_;
};

}  // namespace quenlo
