// The comparison beside reading both drawings it compares, time and peak
// memory as ratios: a synthetic site plan against its revision (about 1 %
// moved, 0.5 % removed, 0.5 % added, in groups of neighbours), against an
// identical copy and against an unrelated plan of the same size; and the
// hostile drawings (a block inserting itself, 20,000 inserts of a large
// block, a 65,535-character name) against a plain one, where the
// comparison's bounds must hold. Figures come from a child process that
// reads the pair from its bytes and compares it once; the benchmark loop
// times the comparison alone.

#include <benchmark/benchmark.h>
#include <malloc.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <string>
#include <vector>

#include "compare/Compare.h"
#include "jww/JwwRead.h"
#include "jww/JwwUnit.h"
#include "support/AdversarialDrawings.h"
#include "support/SyntheticDrawing.h"

namespace {

using quenlo::CompareDrawings;
using quenlo::TCompareResult;
using quenlo::TJwwData;
using quenlo::test::MakeSyntheticDrawing;
using quenlo::test::SyntheticRevision;

using Bytes = std::vector<uint8_t>;

double ResidentMiB() {
  std::ifstream statm("/proc/self/statm");
  long pages = 0, resident = 0;
  statm >> pages >> resident;
  return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1 << 20);
}

// The peak resident size since the last ResetPeak.
double PeakMiB() {
  std::ifstream status("/proc/self/status");
  std::string word;
  while (status >> word) {
    if (word == "VmHWM:") {
      double kb = 0;
      status >> kb;
      return kb / 1024;
    }
  }
  return 0;
}
void ResetPeak() { std::ofstream("/proc/self/clear_refs") << "5"; }

double Seconds(std::chrono::steady_clock::time_point since) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

// The process's processor time: on a shared machine the clock on the wall
// also counts the time others took.
double CpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

enum class Pair { Revision, Identical, Unrelated };

std::pair<Bytes, Bytes> PairBytes(size_t n, Pair kind) {
  TJwwData a, b;
  MakeSyntheticDrawing(a, n);
  switch (kind) {
    case Pair::Revision:
      MakeSyntheticDrawing(b, n, 1, SyntheticRevision{});
      break;
    case Pair::Identical:
      MakeSyntheticDrawing(b, n);
      break;
    case Pair::Unrelated:
      MakeSyntheticDrawing(b, n, 2);
      break;
  }
  return {quenlo::test::SyntheticDrawingBytes(a), quenlo::test::SyntheticDrawingBytes(b)};
}

Bytes PlainBytes() {
  TJwwData d;
  MakeSyntheticDrawing(d, 1000);
  return quenlo::test::SyntheticDrawingBytes(d);
}

struct Figures {
  double readSeconds = 0, compareSeconds = 0;
  double readCpu = 0, compareCpu = 0;
  double readMiB = 0, comparePeakMiB = 0;  // peak each adds to what the process held
  bool bounded = false;
};

// Reads both and compares them once in a child, so the benchmark's own
// allocations do not blur the figures.
Figures Measure(const Bytes& oldBytes, const Bytes& newBytes) {
  int fd[2];
  if (pipe(fd) != 0) return {};
  const pid_t pid = fork();
  if (pid == 0) {
    close(fd[0]);
    Figures f;
    // What the parent freed stays resident and would be reused unseen.
    malloc_trim(0);
    ResetPeak();
    double base = ResidentMiB();
    auto start = std::chrono::steady_clock::now();
    double cpu = CpuSeconds();
    TJwwData a, b;
    ReadJwwBuffer(a, oldBytes.data(), oldBytes.size());
    ReadJwwBuffer(b, newBytes.data(), newBytes.size());
    f.readSeconds = Seconds(start);
    f.readCpu = CpuSeconds() - cpu;
    f.readMiB = PeakMiB() - base;
    ResetPeak();
    base = ResidentMiB();
    start = std::chrono::steady_clock::now();
    cpu = CpuSeconds();
    const TCompareResult r = CompareDrawings(a, b);
    f.compareSeconds = Seconds(start);
    f.compareCpu = CpuSeconds() - cpu;
    f.comparePeakMiB = PeakMiB() - base;
    f.bounded = !r.bound.empty();
    benchmark::DoNotOptimize(r);
    const ssize_t w = write(fd[1], &f, sizeof f);
    _exit(w == sizeof f ? 0 : 1);
  }
  close(fd[1]);
  Figures f;
  if (pid < 0 || read(fd[0], &f, sizeof f) != sizeof f) f = {};
  close(fd[0]);
  if (pid > 0) waitpid(pid, nullptr, 0);
  return f;
}

void Report(benchmark::State& state, const Figures& f) {
  state.counters["read_s"] = f.readSeconds;
  state.counters["compare_s"] = f.compareSeconds;
  state.counters["time_ratio"] = f.readSeconds > 0 ? f.compareSeconds / f.readSeconds : 0;
  state.counters["cpu_ratio"] = f.readCpu > 0 ? f.compareCpu / f.readCpu : 0;
  state.counters["read_MiB"] = f.readMiB;
  state.counters["compare_peak_MiB"] = f.comparePeakMiB;
  state.counters["mem_ratio"] = f.readMiB > 0 ? f.comparePeakMiB / f.readMiB : 0;
  state.counters["bounded"] = f.bounded ? 1 : 0;
}

void Loop(benchmark::State& state, const Bytes& oldBytes, const Bytes& newBytes) {
  TJwwData a, b;
  ReadJwwBuffer(a, oldBytes.data(), oldBytes.size());
  ReadJwwBuffer(b, newBytes.data(), newBytes.size());
  quenlo::TCompareSummary s;
  for (auto _ : state) {
    const TCompareResult r = CompareDrawings(a, b);
    s = r.summary;
    benchmark::DoNotOptimize(s);
  }
  state.counters["moved"] = static_cast<double>(s.moved);
  state.counters["removed"] = static_cast<double>(s.removed);
  state.counters["added"] = static_cast<double>(s.added);
}

void BM_Compare(benchmark::State& state, Pair kind) {
  const auto [a, b] = PairBytes(static_cast<size_t>(state.range(0)), kind);
  Report(state, Measure(a, b));
  Loop(state, a, b);
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * state.range(0));
}

// The hostile drawing as OLD, a plain one as NEW.
void BM_CompareHostile(benchmark::State& state, quenlo::test::Adversary a) {
  const Bytes hostile = quenlo::test::AdversarialDrawing(a), plain = PlainBytes();
  Report(state, Measure(hostile, plain));
  Loop(state, hostile, plain);
}

quenlo::test::Adversary SelfInsert(int32_t lines, size_t nameLength) {
  quenlo::test::Adversary a;
  a.selfInserts = 2;
  a.lines = lines;
  a.nameLength = nameLength;
  return a;
}

quenlo::test::Adversary Roots() {
  quenlo::test::Adversary a;
  a.rootInserts = 20000;
  a.lines = 2000;
  return a;
}

BENCHMARK_CAPTURE(BM_Compare, Revision, Pair::Revision)
    ->Arg(10'000)
    ->Arg(100'000)
    ->Arg(1'000'000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_Compare, Identical, Pair::Identical)
    ->Arg(100'000)
    ->Arg(1'000'000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_Compare, Unrelated, Pair::Unrelated)
    ->Arg(100'000)
    ->Arg(1'000'000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_CompareHostile, SelfInsertTwice100Lines, SelfInsert(100, 4))
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK_CAPTURE(BM_CompareHostile, SelfInsertLongName, SelfInsert(1, 65535))
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK_CAPTURE(BM_CompareHostile, Roots20kOf2kLines, Roots())
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

}  // namespace
