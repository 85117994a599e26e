#pragma once

namespace quenlo {

// The window's fixed switches that decide how much of a drawing's own pen and
// line-type tables is copied into GAtt. The CLI uses the same defaults.
struct ImportSwitches {
  int colback = 0;          // background: 0 white, 1 black
  int coljww = 2;           // pen table applied: 1 screen, 2 printer, 0 none
  int ltypjww = 2;          // line-type pitch applied: 1 screen, 2 printer, 0 none
  int c300dpi = 0;          // non-zero: 300 dpi dot size for old drawings
  double ltypmmdot = 0.035; // mm per line-type dot when the drawing does not fix it
};

}  // namespace quenlo
