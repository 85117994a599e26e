#pragma once

// The view a layer is drawn through: the window in drawing mm, pixels per mm
// and the view size in pixels. Every draw reads its own copy, so a view
// change on the UI thread never reaches a draw already running.

namespace quenlo {

struct TViewState {
  double WinXmin = -160, WinYmin = -120, WinXmax = 160, WinYmax = 120;
  double WinScale = 1;
  double ScrW = 320, ScrH = 240;
};

}  // namespace quenlo
