// Parse speed of each fixture drawing from memory (the file read excluded).

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

#include "jww/JwwStream.h"
#include "jww/JwwUnit.h"
#include "support/TestFiles.h"

namespace {

void BM_FileInBuffer(benchmark::State& state, const std::filesystem::path& path) {
  std::vector<uint8_t> bytes;
  if (!quenlo::ReadWholeFile(path.u16string(), bytes)) {
    state.SkipWithError("cannot read the drawing");
    return;
  }
  quenlo::TJwwData doc;
  doc.BindImageExr = true;  // list bound images, write nothing
  for (auto _ : state) {
    const bool ok = doc.FileInBuffer(bytes.data(), bytes.size());
    benchmark::DoNotOptimize(ok);
    if (!ok) {
      state.SkipWithError("the drawing did not load completely");
      return;
    }
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                          static_cast<int64_t>(bytes.size()));
}

// One benchmark per fixture, named after it.
const bool registered = [] {
  for (const auto& f : quenlo::test::FixtureDrawings()) {
    benchmark::RegisterBenchmark(("FileInBuffer/" + f.filename().string()).c_str(), BM_FileInBuffer,
                                 f);
  }
  return true;
}();

}  // namespace
