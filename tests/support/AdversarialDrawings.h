#pragma once

// Small drawings made to cost much: a block definition that inserts itself,
// long names, many or huge bound images. Tests, benchmarks and the fuzzers'
// seeds take them from here.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace quenlo::test {

struct Adversary {
  int32_t rootInserts = 1;   // inserts of the definition in the main list
  int32_t selfInserts = 0;   // inserts of the definition in itself
  size_t nameLength = 4;     // characters of the definition's name
  int32_t lines = 0;         // lines in the definition
  int32_t images = 0;        // bound images, named "i0", "i1", ... plus imageSuffix
  std::vector<uint8_t> imageData = {1};
  std::string imageSuffix;
  bool imagesShown = false;  // one text shows them all
};

// A version-700 drawing built as `a` says; without a definition when
// rootInserts, selfInserts and lines are all 0.
std::vector<uint8_t> AdversarialDrawing(const Adversary& a);

}  // namespace quenlo::test
