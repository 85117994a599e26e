// Write speed of each fixture drawing into memory at its own version and at
// version 600 (every string through code page 932), beside the parse speed
// of the same drawing in the same process. Target: writing at least as fast
// as reading.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "jww/JwwRead.h"
#include "jww/JwwStream.h"
#include "jww/JwwUnit.h"
#include "jww/JwwWrite.h"
#include "support/TestFiles.h"

namespace {

bool Load(const std::filesystem::path& path, std::vector<uint8_t>& bytes, quenlo::TJwwData& doc) {
  return quenlo::ReadWholeFile(path.u16string(), bytes) &&
         ReadJwwBuffer(doc, bytes.data(), bytes.size(), {.BindImageExr = true});
}

// ver 0: the drawing's own version.
void BM_FileOutBuffer(benchmark::State& state, const std::filesystem::path& path, int32_t ver) {
  std::vector<uint8_t> bytes, out;
  quenlo::TJwwData doc;
  if (!Load(path, bytes, doc)) {
    state.SkipWithError("the drawing did not load completely");
    return;
  }
  for (auto _ : state) {
    const bool ok = WriteJwwBuffer(doc, ver != 0 ? ver : doc.Enthd.jwVer, out);
    benchmark::DoNotOptimize(out.data());
    if (!ok) {
      state.SkipWithError("the drawing could not be written");
      return;
    }
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                          static_cast<int64_t>(out.size()));
}

void BM_FileInBuffer(benchmark::State& state, const std::filesystem::path& path) {
  std::vector<uint8_t> bytes;
  quenlo::TJwwData doc;
  if (!Load(path, bytes, doc)) {
    state.SkipWithError("the drawing did not load completely");
    return;
  }
  for (auto _ : state) {
    benchmark::DoNotOptimize(ReadJwwBuffer(doc, bytes.data(), bytes.size()));
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                          static_cast<int64_t>(bytes.size()));
}

const bool registered = [] {
  for (const auto& f : quenlo::test::FixtureDrawings()) {
    const std::string name = f.filename().string();
    benchmark::RegisterBenchmark(("FileOutBuffer/" + name).c_str(), BM_FileOutBuffer, f, 0);
    benchmark::RegisterBenchmark(("FileOutBuffer600/" + name).c_str(), BM_FileOutBuffer, f, 600);
    benchmark::RegisterBenchmark(("FileInBuffer/" + name).c_str(), BM_FileInBuffer, f);
  }
  return true;
}();

}  // namespace
