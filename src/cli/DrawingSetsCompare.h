#pragma once

// One drawing of two sets compared, and all of them on several threads with
// the outcomes handed on in order.

#include <cstddef>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "cli/DrawingSetsPairing.h"
#include "compare/Compare.h"

namespace quenlo {

enum class SetStatus { Same, Changed, Added, Removed, Error };

// "same", "changed", "added", "removed", "error".
const char* SetStatusName(SetStatus s);

struct SetOutcome {
  SetStatus status = SetStatus::Error;
  std::string detail;  // what follows the name on its line: the changes, or the error
  std::string json;    // diff's document of a pair, when asked for
  // The comparison of a pair, when asked for; released once emitted.
  std::shared_ptr<const TCompareResult> result{};
};

struct SetCompareOptions {
  std::filesystem::path oldDir, newDir;
  TCompareOptions compare;
  bool json = false;         // fill SetOutcome::json
  bool keepResults = false;  // fill SetOutcome::result
};

// Reads the drawing from either folder (one held by a single set too, so its
// damage is told) and compares a pair. A pair whose files are byte for byte
// the same is read once and not compared.
SetOutcome CompareSetDrawing(const SetCompareOptions& options, const SetDrawing& d);

using SetEmit = std::function<void(const SetDrawing&, const SetOutcome&)>;
using SetProgress = std::function<void(size_t done, size_t total, const SetDrawing&)>;

// Compares every drawing on `jobs` threads. `progress` is called as each one
// finishes; `emit` gets the outcomes in the drawings' order, each as soon as
// it and all before it are done. Neither is called twice at once.
void CompareSetsInOrder(const SetCompareOptions& options, const std::vector<SetDrawing>& drawings,
                        int jobs, const SetEmit& emit, const SetProgress& progress);

}  // namespace quenlo
