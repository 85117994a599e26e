// make_synthetic N OUT.jww [--revision] [--seed S]: writes a generated site
// plan of about N entities (the drawings bench_scale measures), or its
// revision (printing what it moved, removed and added), as a drawing file,
// to try the window with: quenlo OLD.jww NEW.jww --timing. Another seed
// gives an unrelated plan of the same size.

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>

#include "jww/JwwUnit.h"
#include "support/SyntheticDrawing.h"

namespace {

int Usage() {
  std::fprintf(stderr, "usage: make_synthetic N OUT.jww [--revision] [--seed S]\n");
  return 2;
}

bool Count(const char* text, unsigned long long max, unsigned long long& v) {
  char* end = nullptr;
  v = std::strtoull(text, &end, 10);
  return end != text && *end == '\0' && v >= 1 && v <= max;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) return Usage();
  bool revision = false;
  unsigned long long seed = 1;
  for (int i = 3; i < argc; ++i) {
    if (std::strcmp(argv[i], "--revision") == 0) {
      revision = true;
    } else if (std::strcmp(argv[i], "--seed") == 0 && i + 1 < argc) {
      if (!Count(argv[++i], UINT32_MAX, seed)) {
        std::fprintf(stderr, "make_synthetic: the seed must be a count from 1\n");
        return 2;
      }
    } else {
      return Usage();
    }
  }
  unsigned long long n = 0;
  if (!Count(argv[1], 10'000'000, n)) {
    std::fprintf(stderr, "make_synthetic: N must be a count from 1 to 10000000\n");
    return 2;
  }
  quenlo::TJwwData d;
  if (revision) {
    // What the revision did, to hold a comparison's verdict against.
    const quenlo::test::SyntheticRevisionCounts c =
        quenlo::test::MakeSyntheticDrawing(d, n, seed, quenlo::test::SyntheticRevision{});
    std::printf("moved %zu, removed %zu, added %zu\n", c.moved, c.removed, c.added);
  } else {
    quenlo::test::MakeSyntheticDrawing(d, n, seed);
  }
  const std::vector<uint8_t> bytes = quenlo::test::SyntheticDrawingBytes(d);
  std::ofstream out(argv[2], std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  if (!out.flush()) {
    std::fprintf(stderr, "make_synthetic: cannot write %s\n", argv[2]);
    return 1;
  }
  return 0;
}
