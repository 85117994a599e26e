// Parse speed of each fixture drawing from memory (the file read excluded).

#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "jww/JwwStream.h"
#include "jww/JwwUnit.h"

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
  const std::filesystem::path dir = std::string(QUENLO_FIXTURES_DIR) + "/jww";
  std::error_code ec;
  std::vector<std::filesystem::path> files;
  for (const auto& e : std::filesystem::directory_iterator(dir, ec)) {
    if (e.path().extension() == ".jww") files.push_back(e.path());
  }
  std::sort(files.begin(), files.end());
  for (const auto& f : files) {
    benchmark::RegisterBenchmark(("FileInBuffer/" + f.filename().string()).c_str(), BM_FileInBuffer,
                                 f);
  }
  return true;
}();

}  // namespace
