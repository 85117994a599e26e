#pragma once

#include "jww/jwwtype.h"

namespace quenlo {

struct TJwwData;

// The header a new drawing starts from: scales of 1, zoom jumps to no layer
// group, the reserved area filled with spaces as Jw_cad fills it.
TEntJwwHeader JwwHeaderDefaults();

// Empties doc, giving its memory back (a slot may next hold a much smaller
// drawing), and sets the header defaults.
void ResetDocument(TJwwData& doc);

}  // namespace quenlo
