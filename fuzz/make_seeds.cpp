// make_seeds DIR: writes the small costly drawings of the test support
// (self-inserting blocks, long names, deep chains, many or huge bound
// images) and the fixture drawings into DIR, the fuzzers' starting corpus.
// Random mutation does not find these shapes on its own.

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "support/AdversarialDrawings.h"

namespace fs = std::filesystem;

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_seeds DIR\n");
    return 2;
  }
  const fs::path dir = argv[1];
  std::error_code ec;
  fs::create_directories(dir, ec);
  int written = 0;
  for (const auto& seed : quenlo::test::AdversarialSeeds()) {
    std::ofstream f(dir / (seed.name + ".jww"), std::ios::binary);
    f.write(reinterpret_cast<const char*>(seed.bytes.data()),
            static_cast<std::streamsize>(seed.bytes.size()));
    if (!f) {
      std::fprintf(stderr, "make_seeds: cannot write %s\n", seed.name.c_str());
      return 1;
    }
    ++written;
  }
  for (const auto& e : fs::directory_iterator(fs::path(QUENLO_FIXTURES_DIR) / "jww", ec)) {
    if (e.path().extension() != ".jww") continue;
    fs::copy_file(e.path(), dir / e.path().filename(), fs::copy_options::overwrite_existing, ec);
    if (!ec) ++written;
  }
  std::printf("%d drawings in %s\n", written, dir.string().c_str());
  return 0;
}
