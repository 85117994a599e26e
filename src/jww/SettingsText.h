#pragma once

// Jw_cad keeps some of its own settings in a drawing as texts
// ("Printer_Orientation = 0", "View_Direct2d = 1" ...): auxiliary-colour texts
// with no base line, placed far below the drawing. They are Jw_cad's, not the
// drafter's: they stay in the file but take no part in the fit or in a
// comparison.

#include "jww/jwwtype.h"

namespace quenlo {

bool IsSettingsText(const TEntJwwMoji& e);

// Only texts carry settings.
template <typename Entity>
constexpr bool IsSettingsText(const Entity&) {
  return false;
}

}  // namespace quenlo
