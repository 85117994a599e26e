#pragma once

// The escape sequences written into a text: "^!", "^/", "^_", "^-" switch
// bold, italic, underline, strike-out on, "^#" back to the text's style,
// "^$" and a digit 1..9 change the pen colour, "^*" ... "^^" turn escapes
// off, and "^u" "^d" "^o" "^n" "^b" "^B" "^c" "^w" draw the next character
// raised, lowered or over the previous one. Anything else is plain text.
//
// The interpreter only lays the text out; a sink draws each run.

#include <cstdint>
#include <string>
#include <string_view>

namespace quenlo {

class TTextRunSink {
 public:
  virtual ~TTextRunSink() = default;
  // Draws s as one run from the base-line point (x, y) along the text's
  // direction; returns the result code of the run (0 when drawn).
  virtual int32_t Run(double x, double y, double h, double w, double sp, int32_t style,
                      std::u16string_view s) = 0;
  // Pen colour number for what follows.
  virtual void Colour(int32_t pen) = 0;
};

// Lays s out from (x1, y1) in direction ang with height h, full-width
// character width w, spacing sp and style bits Ftyp. Returns 0 when some
// run was drawn, otherwise 1.
int32_t InterpretEscapes(const std::u16string& s, double x1, double y1, double ang, double h,
                         double w, double sp, int32_t Ftyp, TTextRunSink& sink);

}  // namespace quenlo
