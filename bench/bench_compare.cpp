// The comparison of a synthetic site plan against its revision (about 1 %
// moved, 0.5 % removed, 0.5 % added, in groups of neighbours), at 10k, 100k
// and 1M entities, beside the same drawing against an identical copy. The
// memory counters come from a child process that builds the pair and
// compares it once: what the two documents take, and what the comparison
// adds at its peak.

#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "compare/Compare.h"
#include "jww/JwwUnit.h"
#include "support/SyntheticDrawing.h"

namespace {

using quenlo::CompareDrawings;
using quenlo::TCompareResult;
using quenlo::TJwwData;
using quenlo::test::MakeSyntheticDrawing;
using quenlo::test::SyntheticRevision;

double ResidentMiB() {
  std::ifstream statm("/proc/self/statm");
  long pages = 0, resident = 0;
  statm >> pages >> resident;
  return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1 << 20);
}

double PeakMiB() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return static_cast<double>(u.ru_maxrss) / 1024;  // kB on Linux
}

// Bytes the entity lists of a drawing hold (texts with their strings).
template <typename T>
double ListBytes(const std::vector<T>& v) {
  return static_cast<double>(v.capacity() * sizeof(T));
}
double StringBytes(const std::u16string& s) {
  // Short strings live inside the record.
  return s.capacity() > std::u16string().capacity()
             ? static_cast<double>((s.capacity() + 1) * sizeof(char16_t))
             : 0;
}
double DocumentMiB(const TJwwData& d) {
  double b = ListBytes(d.EntLine) + ListBytes(d.EntEnko) + ListBytes(d.EntTen) +
             ListBytes(d.EntMoji) + ListBytes(d.EntSunpo) + ListBytes(d.EntSolid) +
             ListBytes(d.EntBlock);
  for (const auto& m : d.EntMoji) b += StringBytes(m.str) + StringBytes(m.strFontName);
  return b / (1 << 20);
}

struct Memory {
  double documents = 0, comparePeak = 0;
};

// Builds the pair in a child and measures there, so the benchmark's own
// allocations do not blur the figures: the documents by what their lists
// hold, the comparison by how far the peak resident size rises above what
// the process held once both documents were built. Called before the
// benchmark builds its own pair.
Memory MeasureMemory(size_t n, bool revised) {
  int fd[2];
  if (pipe(fd) != 0) return {};
  const pid_t pid = fork();
  if (pid == 0) {
    close(fd[0]);
    TJwwData a, b;
    MakeSyntheticDrawing(a, n);
    if (revised) {
      MakeSyntheticDrawing(b, n, 1, SyntheticRevision{});
    } else {
      MakeSyntheticDrawing(b, n);
    }
    const double resident = ResidentMiB();
    const TCompareResult r = CompareDrawings(a, b);
    benchmark::DoNotOptimize(r);
    const Memory m{DocumentMiB(a) + DocumentMiB(b), PeakMiB() - resident};
    const ssize_t w = write(fd[1], &m, sizeof m);
    _exit(w == sizeof m ? 0 : 1);
  }
  close(fd[1]);
  Memory m;
  if (pid < 0 || read(fd[0], &m, sizeof m) != sizeof m) m = {};
  close(fd[0]);
  if (pid > 0) waitpid(pid, nullptr, 0);
  return m;
}

void BM_Compare(benchmark::State& state, bool revised) {
  const size_t n = static_cast<size_t>(state.range(0));
  const Memory m = MeasureMemory(n, revised);
  TJwwData a, b;
  MakeSyntheticDrawing(a, n);
  quenlo::test::SyntheticRevisionCounts edits;
  if (revised) {
    edits = MakeSyntheticDrawing(b, n, 1, SyntheticRevision{});
  } else {
    MakeSyntheticDrawing(b, n);
  }
  size_t changes = 0;
  quenlo::TCompareSummary s;
  for (auto _ : state) {
    const TCompareResult r = CompareDrawings(a, b);
    changes = r.changes.size();
    s = r.summary;
    benchmark::DoNotOptimize(changes);
  }
  state.counters["docs_MiB"] = m.documents;
  state.counters["peak_add_MiB"] = m.comparePeak;
  state.counters["ratio"] = m.documents > 0 ? m.comparePeak / m.documents : 0;
  state.counters["changes"] = static_cast<double>(changes);
  state.counters["moved"] = static_cast<double>(s.moved);
  state.counters["removed"] = static_cast<double>(s.removed);
  state.counters["added"] = static_cast<double>(s.added);
  state.counters["made_moved"] = static_cast<double>(edits.moved);
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(n));
}

BENCHMARK_CAPTURE(BM_Compare, Revision, true)
    ->Arg(10'000)
    ->Arg(100'000)
    ->Arg(1'000'000)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_Compare, Identical, false)
    ->Arg(10'000)
    ->Arg(100'000)
    ->Arg(1'000'000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
