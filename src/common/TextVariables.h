#pragma once

// Text variables: a text that is exactly one of the names ("%f", "=F",
// "%SS" ...) shows the drawing's file name, a date, the scale or a value of
// the reference list. Everything read comes in through TTextVarInput, so the
// lookup is a pure function of its input and the clock it is handed.

#include <string>
#include <string_view>

#include "common/Types.h"

namespace quenlo {

// Local time now as a TDateTime.
using TNowFn = double (*)();

struct TTextVarInput {
  const TTextVarSources* Sources = nullptr;  // the drawing's own file and list; nullptr: none
  double TextScale = 1;
  double TextScaleDiv = 1;
  std::u16string_view TextVarT, TextVarM1, TextVarM2;
  TNowFn Now = nullptr;  // nullptr: the system clock
};

// True when s is a variable; value is then what is drawn in its place. A
// "%%" string that the reference list lacks stays as it is (still true).
bool LookupTextVariable(const std::u16string& s, const TTextVarInput& in, std::u16string& value);

// Splits a path at "\" and "/" (a doubled separator counts once) into at
// most 81 components; returns the index of the last.
int32_t SplitPath(std::u16string_view path, std::u16string (&c)[81]);

}  // namespace quenlo
