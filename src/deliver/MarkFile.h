#pragma once

// Writing a marked revision: NEW as it is plus the revision marks of its
// comparison with OLD, in NEW's own version, replacing OUT only once whole.
// Shared by `quenlo-cli mark` and the window's File menu.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "compare/Compare.h"
#include "deliver/MarkDrawing.h"

namespace quenlo {

struct MarkRequest {
  std::string oldPath, newPath, outPath;  // file system bytes
  std::u16string label = kDefaultRevisionLabel;
  int layer = -1;  // group * 16 + layer; -1: the first empty, unnamed one
  double tolerance = TCompareOptions{}.tolerance;
};

// Why nothing was written, where a front end words it its own way.
enum class MarkFailure {
  None,
  NoFreeLayer,  // every layer of NEW holds items or has a name
  Other,        // error says it all
};

struct MarkOutcome {
  MarkFailure failure = MarkFailure::None;
  std::string error;  // empty when written; "NEW: no empty, unnamed layer …" for NoFreeLayer
  size_t marks = 0;   // changes marked (0: OUT is NEW unchanged)
  int layer = -1;     // the layer the marks went on
  int32_t version = 0;
  std::vector<std::string> losses;  // what NEW's version could not hold
};

// Reads OLD and NEW whole, compares them and writes OUT; never OLD or NEW.
MarkOutcome WriteMarkedDrawing(MarkRequest request);

}  // namespace quenlo
