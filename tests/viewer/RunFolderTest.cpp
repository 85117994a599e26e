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

// Leftovers of runs that are gone are removed at the next start; folders of
// live runs, of other names and links stay.
TEST(RunFolder, LeftoversOfGoneRunsAreRemovedAtStart) {
  test::TempFolder parent("quenlo-runfolder-test");
  const fs::path& root = parent.path();
  // A pid above the kernel's limit never runs; our own pid with another start time is a reused pid.
  const fs::path gone = root / "quenlo-run-2147483647-5-abcdef";
  const fs::path reused = root / ("quenlo-run-" + std::to_string(getpid()) + "-1-abcdef");
  const fs::path other = root / "quenlo-other-1-1-abcdef";
  for (const fs::path& p : {gone, reused, other}) {
    fs::create_directories(p / "TEMP1");
    std::ofstream(p / "TEMP1" / "img.png") << "x";
  }
  fs::create_directory_symlink(other, root / "quenlo-run-2147483646-5-link");

  RunFolder run(root);

  ASSERT_FALSE(run.path().empty());
  EXPECT_EQ(run.path().filename().string().rfind(RunFolderPrefix(), 0), 0u);
  EXPECT_FALSE(fs::exists(gone));
  EXPECT_FALSE(fs::exists(reused));
  EXPECT_TRUE(fs::exists(other / "TEMP1" / "img.png"));
  EXPECT_TRUE(fs::is_symlink(root / "quenlo-run-2147483646-5-link"));
  const fs::path mine = run.path();
  {
    RunFolder second(root);  // a live run's folder is not a leftover
    EXPECT_TRUE(fs::exists(mine));
  }
}

// SIGINT and SIGTERM end the process as they would, after removing its run folders.
TEST(RunFolder, SignalsRemoveTheRunsFolders) {
  test::TempFolder parent("quenlo-signal-test");
  for (const int sig : {SIGINT, SIGTERM}) {
    SCOPED_TRACE(sig);
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      const SignalCleanup cleanup(parent.path());
      const RunFolder run(parent.path());
      std::ofstream(run.path() / "big.png") << "data";
      const char ok = run.path().empty() ? 'n' : 'y';
      if (write(ready[1], &ok, 1) != 1) _exit(3);
      for (;;) pause();
    }
    close(ready[1]);
    char ok = 0;
    ASSERT_EQ(read(ready[0], &ok, 1), 1);
    close(ready[0]);
    ASSERT_EQ(ok, 'y');
    EXPECT_EQ(std::distance(fs::directory_iterator(parent.path()), fs::directory_iterator{}), 1);

    kill(child, sig);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);

    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == sig) << status;
    EXPECT_TRUE(fs::is_empty(parent.path()));
  }
}

}  // namespace
}  // namespace quenlo
