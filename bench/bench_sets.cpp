// quenlo-cli diff on two folders beside reading every drawing of both: a set
// of 200 synthetic site plans of 10^4 entities against their revisions, on 1
// and 2 threads. The target: the set diff takes at most 1.2 times the read on
// as many threads. Each run times the read in this process, then the real
// program on the same files, and reports vs_read = diff / read. A second
// issue, where nine sheets in ten are copies of the old, shows what a usual
// issue costs.

#include <benchmark/benchmark.h>
#include <sys/wait.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "common/PathText.h"
#include "jww/JwwRead.h"
#include "jww/JwwUnit.h"
#include "support/SyntheticDrawing.h"
#include "support/TestFiles.h"

namespace {

namespace fs = std::filesystem;
using quenlo::TJwwData;

constexpr int kDrawings = 200;
constexpr size_t kEntities = 10'000;

struct DrawingSet {
  DrawingSet();
  quenlo::test::TempFolder dir{"quenlo-bench-sets"};
  fs::path oldDir = dir.path() / "old", newDir = dir.path() / "new";
  fs::path copiesDir = dir.path() / "copies";  // every tenth sheet revised
  std::vector<fs::path> files, copyFiles;      // of old and new, of old and copies
};

DrawingSet::DrawingSet() {
  DrawingSet& d = *this;
  fs::create_directories(d.oldDir);
  fs::create_directories(d.newDir);
  fs::create_directories(d.copiesDir);
  for (int i = 0; i < kDrawings; ++i) {
    char name[32];
    std::snprintf(name, sizeof name, "sheet-%03d.jww", i);
    TJwwData a, b;
    quenlo::test::MakeSyntheticDrawing(a, kEntities, static_cast<uint64_t>(i) + 1);
    quenlo::test::MakeSyntheticDrawing(b, kEntities, static_cast<uint64_t>(i) + 1,
                                       quenlo::test::SyntheticRevision{});
    quenlo::test::WriteFileBytes(d.oldDir / name, quenlo::test::SyntheticDrawingBytes(a));
    quenlo::test::WriteFileBytes(d.newDir / name, quenlo::test::SyntheticDrawingBytes(b));
    d.files.push_back(d.oldDir / name);
    d.files.push_back(d.newDir / name);
    fs::copy_file(i % 10 == 0 ? d.newDir / name : d.oldDir / name, d.copiesDir / name);
    d.copyFiles.push_back(d.oldDir / name);
    d.copyFiles.push_back(d.copiesDir / name);
  }
}

// Made once, removed at exit.
const DrawingSet& Sets() {
  static const DrawingSet s;
  return s;
}

double Seconds(std::chrono::steady_clock::time_point since) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

// Every drawing of both folders read on `threads` threads, as the set diff
// reads them; seconds.
double ReadAll(const std::vector<fs::path>& files, int threads) {
  const auto start = std::chrono::steady_clock::now();
  std::atomic<size_t> next{0};
  std::vector<std::thread> pool;
  for (int t = 0; t < threads; ++t) {
    pool.emplace_back([&] {
      for (size_t i = next++; i < files.size(); i = next++) {
        TJwwData d;
        benchmark::DoNotOptimize(ReadJwwFile(d, quenlo::PathToStr(files[i])));
      }
    });
  }
  for (std::thread& t : pool) t.join();
  return Seconds(start);
}

void BM_SetDiff(benchmark::State& state, bool mostlyCopies) {
  const DrawingSet& s = Sets();
  const int jobs = static_cast<int>(state.range(0));
  const fs::path& newDir = mostlyCopies ? s.copiesDir : s.newDir;
  const std::vector<fs::path>& files = mostlyCopies ? s.copyFiles : s.files;
  const std::string cmd = std::string("'") + QUENLO_CLI + "' diff '" + s.oldDir.string() + "' '" +
                          newDir.string() + "' --jobs " + std::to_string(jobs) + " >/dev/null";
  double read = 0, diff = 0;
  for (auto _ : state) {
    read += ReadAll(files, jobs);
    const auto start = std::chrono::steady_clock::now();
    const int status = std::system(cmd.c_str());
    diff += Seconds(start);
    // 1: the revisions differ, as they must.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 1) state.SkipWithError("diff failed");
    state.SetIterationTime(Seconds(start));
  }
  state.counters["read_s"] = read / static_cast<double>(state.iterations());
  state.counters["vs_read"] = diff / read;
}

BENCHMARK_CAPTURE(BM_SetDiff, AllRevised, false)
    ->Arg(1)
    ->Arg(2)
    ->Iterations(2)
    ->UseManualTime()
    ->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(BM_SetDiff, MostlyCopies, true)
    ->Arg(1)
    ->Arg(2)
    ->Iterations(2)
    ->UseManualTime()
    ->Unit(benchmark::kSecond);

}  // namespace
