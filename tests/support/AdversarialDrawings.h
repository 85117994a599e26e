#pragma once

// Small drawings made to cost much: a block definition that inserts itself,
// long names, deep chains of definitions, many or huge bound images. Tests,
// benchmarks and the fuzzers' seeds take them from here.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace quenlo::test {

struct Adversary {
  int32_t rootInserts = 1;   // inserts of the definition in the main list
  int32_t selfInserts = 0;   // inserts of the definition in itself
  size_t nameLength = 4;     // characters of the definition's name
  int32_t lines = 0;         // lines in the definition (in the deepest one with a chain)
  int32_t texts = 0;         // texts of 20 characters beside those lines
  // Further definitions below the first, each inserted twice by the one
  // above: a tree of 2^depth leaves from a file of a few hundred bytes.
  int32_t depth = 0;
  int32_t images = 0;        // bound images, named "i0", "i1", ... plus imageSuffix
  std::vector<uint8_t> imageData = {1};
  std::string imageSuffix;
  bool imagesShown = false;    // one text shows them all
  // That text lies in the deepest definition, not the main list, and draws
  // the first image at every insert.
  bool shownInBlock = false;
  bool emptyNamedImage = false;  // one more entry, named "", before the others
};

// A version-700 drawing built as `a` says; without a definition when
// rootInserts, selfInserts, lines and depth are all 0.
std::vector<uint8_t> AdversarialDrawing(const Adversary& a);

// One gzip member of n zero bytes, deflated piecewise so that n may be huge
// (a few hundred bytes per mebibyte); empty if zlib fails.
std::vector<uint8_t> MakeZerosGzip(uint64_t n);

// Small drawings of every kind above, named for what they hold: the seeds
// the fuzzers start from.
struct NamedDrawing {
  std::string name;
  std::vector<uint8_t> bytes;
};
std::vector<NamedDrawing> AdversarialSeeds();

}  // namespace quenlo::test
