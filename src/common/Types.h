#pragma once

#include <string>
#include <vector>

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

// What the text variables of one drawing read: its own file name and time
// (local days since 1899-12-30, the Delphi TDateTime the variables are
// defined on) and the reference list in force when it was loaded.
struct TTextVarSources {
  std::u16string CurFileName;
  double CurFileTime = 0;
  std::vector<TStr2List> RefList;
  int RefListN = 0;
};

}  // namespace quenlo
