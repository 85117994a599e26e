#pragma once

#include <string>

namespace quenlo {

// A point in drawing millimetres or in pixels, by context.
struct TGraph_Point {
  double x = 0;
  double y = 0;
};

// A key/value pair of the text-variable list.
struct TStr2List {
  std::u16string s1;
  std::u16string s2;
};

}  // namespace quenlo
