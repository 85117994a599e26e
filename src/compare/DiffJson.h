#pragma once

#include <string>

namespace quenlo {

struct TCompareResult;

// What the comparison's JSON document says beside the result itself.
struct TDiffJsonSource {
  std::string oldName, newName;  // the drawings as the user named them, UTF-8
  bool oldPartial = false;       // a drawing whose reading stopped early
  bool newPartial = false;
  double maxMove = 0;  // the bound asked for; infinite for none
};

// One comparison as one JSON document (layout in docs/diff-json.md), the
// same wherever it is written from.
std::string DiffJson(const TDiffJsonSource& source, const TCompareResult& r);

}  // namespace quenlo
