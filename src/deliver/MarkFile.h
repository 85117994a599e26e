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

// Why nothing was written, for a front end that words it its own way
// (quenlo-cli prints error).
enum class MarkFailure {
  None,
  OutIsInput,   // OUT names OLD or NEW (detail: that file)
  ReadStopped,  // path stops early (detail: where and why)
  Bound,        // the comparison stopped at a bound (detail: its note)
  NoFreeLayer,  // every layer of NEW holds items or has a name
  LayerHolds,   // the layer asked for holds items (detail: its name, items: how many)
  NotWritten,   // OUT could not be written (detail: why)
};

struct MarkOutcome {
  MarkFailure failure = MarkFailure::None;
  std::string error;   // empty when written: the failure in English, one line
  std::string path;    // the file the failure is about
  std::string detail;  // what the failure's kind says it holds
  size_t items = 0;    // LayerHolds: the items on the layer asked for
  size_t marks = 0;    // changes marked (0: OUT is NEW unchanged)
  int layer = -1;      // the layer the marks went on
  int32_t version = 0;
  std::vector<std::string> losses;  // what NEW's version could not hold
};

// Reads OLD and NEW whole, compares them and writes OUT; never OLD or NEW.
MarkOutcome WriteMarkedDrawing(MarkRequest request);

}  // namespace quenlo
