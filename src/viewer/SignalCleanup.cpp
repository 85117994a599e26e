#include "viewer/SignalCleanup.h"

#include <pthread.h>
#include <unistd.h>

#include "jww/FileReplace.h"

namespace quenlo {

SignalCleanup::SignalCleanup(std::filesystem::path parent) : parent_(std::move(parent)) {
  // Leftovers of runs that were killed or crashed.
  RemoveRunFolders(parent_);
  // A write past the file-size limit fails with its error, which is reported,
  // instead of ending the process.
  signal(SIGXFSZ, SIG_IGN);
  sigemptyset(&signals_);
  for (const int sig : {SIGINT, SIGTERM, SIGHUP}) sigaddset(&signals_, sig);
  pthread_sigmask(SIG_BLOCK, &signals_, &before_);
  waiter_ = std::thread([this] { Wait(); });
}

SignalCleanup::~SignalCleanup() {
  stopping_ = true;
  pthread_kill(waiter_.native_handle(), SIGTERM);
  waiter_.join();
  pthread_sigmask(SIG_SETMASK, &before_, nullptr);
}

void SignalCleanup::Wait() {
  int sig = 0;
  if (sigwait(&signals_, &sig) != 0 || stopping_) return;
  RemovePartialFiles();
  // Now end as the signal asks: its default action, delivered to this thread.
  signal(sig, SIG_DFL);
  sigset_t one;
  sigemptyset(&one);
  sigaddset(&one, sig);
  pthread_sigmask(SIG_UNBLOCK, &one, nullptr);
  raise(sig);
  _exit(128 + sig);
}

}  // namespace quenlo
