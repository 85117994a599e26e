#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "support/TestFiles.h"
#include "viewer/RunFolder.h"
#include "viewer/SignalCleanup.h"

namespace quenlo {
namespace {

namespace fs = std::filesystem;

// Folders earlier runs left are removed at the next start when their run is
// gone; folders of live runs, of other names and links stay.
TEST(RunFolder, LeftoversOfGoneRunsAreRemovedAtStart) {
  test::TempFolder parent("quenlo-runfolder-test");
  const fs::path& root = parent.path();
  const std::string me = std::to_string(getpid());
  // A pid above the kernel's limit never runs; our own pid with another start time is a reused pid.
  const fs::path gone = root / "quenlo-run-2147483647-5-abcdef";
  const fs::path reused = root / ("quenlo-run-" + me + "-1-abcdef");
  const fs::path other = root / "quenlo-other-1-1-abcdef";
  const fs::path live = root / ("quenlo-run-" + me + "-" + ProcessStartTicks(getpid()) + "-abcdef");
  for (const fs::path& p : {gone, reused, other, live}) {
    fs::create_directories(p / "TEMP1");
    std::ofstream(p / "TEMP1" / "img.png") << "x";
  }
  fs::create_directory_symlink(other, root / "quenlo-run-2147483646-5-link");

  SignalCleanup cleanup(root);

  EXPECT_FALSE(fs::exists(gone));
  EXPECT_FALSE(fs::exists(reused));
  EXPECT_TRUE(fs::exists(other / "TEMP1" / "img.png"));
  EXPECT_TRUE(fs::is_symlink(root / "quenlo-run-2147483646-5-link"));
  EXPECT_TRUE(fs::exists(live / "TEMP1" / "img.png"));
}

// SIGINT and SIGTERM, taken by the cleanup's own thread, still end the
// process as they would.
TEST(RunFolder, SignalsEndTheProcessAsTheyWould) {
  test::TempFolder parent("quenlo-signal-test");
  for (const int sig : {SIGINT, SIGTERM}) {
    SCOPED_TRACE(sig);
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      const SignalCleanup cleanup(parent.path());
      const char ok = 'y';
      if (write(ready[1], &ok, 1) != 1) _exit(3);
      for (;;) pause();
    }
    close(ready[1]);
    char ok = 0;
    ASSERT_EQ(read(ready[0], &ok, 1), 1);
    close(ready[0]);
    ASSERT_EQ(ok, 'y');

    kill(child, sig);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);

    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == sig) << status;
  }
}

}  // namespace
}  // namespace quenlo
