#include "viewer/BackgroundPriority.h"

#include <sys/resource.h>
#include <unistd.h>

#include <cerrno>

namespace quenlo {

namespace {

// Ten nice steps give a thread about a tenth of the processor share of one
// at the default priority when both want to run, yet leave it all of an
// otherwise idle core.
constexpr int kBackgroundNiceSteps = 10;

}  // namespace

void RunCallingThreadInBackground() {
#if defined(__linux__)
  // On Linux each thread has its own nice value; PRIO_PROCESS with a thread
  // id sets it for that thread alone.
  const pid_t self = gettid();
  errno = 0;
  const int current = getpriority(PRIO_PROCESS, static_cast<id_t>(self));
  if (current == -1 && errno != 0) return;
  setpriority(PRIO_PROCESS, static_cast<id_t>(self), current + kBackgroundNiceSteps);
#endif
}

}  // namespace quenlo
