#pragma once

#include <vector>

#include "attributes/UnitGraAtt.h"

namespace quenlo {

// The elements in use of a line-type row, as GetAttrTyppat_ hands them out.
inline std::vector<double> PatternOf(const TgraAttribute& a, int32_t row) {
  double pat[kTypPatMax] = {};
  const int32_t n = a.GetAttrTyppat_(row, pat);
  return std::vector<double>(pat, pat + n);
}

}  // namespace quenlo
