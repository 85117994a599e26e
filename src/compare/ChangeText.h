#pragma once

// Numbers and one-line descriptions of changes, as people read them.

#include <string>
#include <vector>

#include "compare/Compare.h"

namespace quenlo {

// v rounded to 6 decimals in its shortest form: 900 gives "900", 0.1 gives
// "0.1", -0 gives "0"; "nan" or "inf" when it is not finite.
std::string FormatNumber(double v);

// A layer as Jw_cad names it: group and layer in hex, "1-A".
std::string LayerName(int index);

// A block definition's name as its user gave it (UTF-8): what follows "@@"
// is the program's own bookkeeping.
std::string BlockUserName(const std::u16string& name);

// "3 lines added", "text 事務室 → 会議室", "block 窓A moved by (900, 0)",
// "2 lines added, 1 arc removed" for the items of one change.
std::string DescribeChange(const std::vector<TChangedItem>& items);

}  // namespace quenlo
