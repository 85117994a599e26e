#pragma once

// The change list of a comparison as CSV, for a spreadsheet or a review
// tracker: one row per change (number, class, description, box in drawing
// mm, items), UTF-8 with a byte order mark so spreadsheet programs read the
// Japanese names right.

#include <string>

#include "compare/Compare.h"

namespace quenlo {

std::string ChangeListCsv(const TCompareResult& result);

}  // namespace quenlo
