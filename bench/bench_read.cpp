// Reading speed and memory. FileInBuffer/<fixture>: each fixture drawing
// parsed from memory (the file read excluded). ReadFile/<n>: a generated
// drawing of n entities read from its file, with what the document then
// holds in RAM beside the file's size (rss_over_file: resident memory the
// read added and kept; peak_over_file: the most it added while reading).

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "jww/JwwRead.h"
#include "jww/JwwStream.h"
#include "jww/JwwUnit.h"
#include "support/SyntheticDrawing.h"
#include "support/TestFiles.h"

namespace {

void BM_FileInBuffer(benchmark::State& state, const std::filesystem::path& path) {
  std::vector<uint8_t> bytes;
  if (!quenlo::ReadWholeFile(path.u16string(), bytes)) {
    state.SkipWithError("cannot read the drawing");
    return;
  }
  quenlo::TJwwData doc;
  for (auto _ : state) {
    const bool ok =
        quenlo::ReadJwwBuffer(doc, bytes.data(), bytes.size(), {.BindImageExr = true}).complete;
    benchmark::DoNotOptimize(ok);
    if (!ok) {
      state.SkipWithError("the drawing did not load completely");
      return;
    }
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                          static_cast<int64_t>(bytes.size()));
}

// A line of /proc/self/status ("VmRSS:", "VmHWM:") in bytes.
double StatusBytes(const char* key) {
  std::ifstream f("/proc/self/status");
  std::string line;
  const std::string k(key);
  while (std::getline(f, line)) {
    if (line.compare(0, k.size(), k) == 0) return std::stod(line.substr(k.size())) * 1024.0;
  }
  return 0;
}

// Resets the peak resident size to the current one.
void ResetPeak() { std::ofstream("/proc/self/clear_refs") << "5"; }

void BM_ReadFile(benchmark::State& state, size_t n) {
  const std::filesystem::path path =
      std::filesystem::temp_directory_path() / ("quenlo_bench_read_" + std::to_string(n) + ".jww");
  size_t fileBytes = 0;
  {
    quenlo::TJwwData made;
    quenlo::test::MakeSyntheticDrawing(made, n);
    const std::vector<uint8_t> bytes = quenlo::test::SyntheticDrawingBytes(made);
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
    fileBytes = bytes.size();
  }
  double kept = 0, peak = 0;
  for (auto _ : state) {
    state.PauseTiming();
    malloc_trim(0);
    const double before = StatusBytes("VmRSS:");
    ResetPeak();
    state.ResumeTiming();
    {
      quenlo::TJwwData doc;
      const bool ok = quenlo::ReadJwwFile(doc, path.u16string()).complete;
      benchmark::DoNotOptimize(ok);
      state.PauseTiming();
      kept = StatusBytes("VmRSS:") - before;
      peak = StatusBytes("VmHWM:") - before;
      if (!ok) state.SkipWithError("the drawing did not load completely");
    }
    state.ResumeTiming();
  }
  std::filesystem::remove(path);
  state.counters["file_MB"] = static_cast<double>(fileBytes) / 1e6;
  state.counters["rss_over_file"] = kept / static_cast<double>(fileBytes);
  state.counters["peak_over_file"] = peak / static_cast<double>(fileBytes);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                          static_cast<int64_t>(fileBytes));
}

// One benchmark per fixture, named after it.
const bool registered = [] {
  for (const auto& f : quenlo::test::FixtureDrawings()) {
    benchmark::RegisterBenchmark(("FileInBuffer/" + f.filename().string()).c_str(), BM_FileInBuffer,
                                 f);
  }
  for (const size_t n : {size_t{100'000}, size_t{1'000'000}}) {
    benchmark::RegisterBenchmark(("ReadFile/" + std::to_string(n)).c_str(), BM_ReadFile, n)
        ->Unit(benchmark::kMillisecond);
  }
  return true;
}();

}  // namespace
