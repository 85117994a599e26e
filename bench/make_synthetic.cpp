// make_synthetic N OUT.jww [--revision]: writes a generated site plan of
// about N entities (the drawings bench_scale measures), or its revision, as
// a drawing file, to try the window with: quenlo OLD.jww NEW.jww --timing.

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>

#include "jww/JwwUnit.h"
#include "support/SyntheticDrawing.h"

int main(int argc, char** argv) {
  if (argc < 3 || argc > 4 || (argc == 4 && std::strcmp(argv[3], "--revision") != 0)) {
    std::fprintf(stderr, "usage: make_synthetic N OUT.jww [--revision]\n");
    return 2;
  }
  char* end = nullptr;
  const unsigned long long n = std::strtoull(argv[1], &end, 10);
  if (end == argv[1] || *end != '\0' || n == 0 || n > 10'000'000) {
    std::fprintf(stderr, "make_synthetic: N must be a count from 1 to 10000000\n");
    return 2;
  }
  quenlo::TJwwData d;
  if (argc == 4) {
    quenlo::test::MakeSyntheticDrawing(d, n, 1, quenlo::test::SyntheticRevision{});
  } else {
    quenlo::test::MakeSyntheticDrawing(d, n);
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
