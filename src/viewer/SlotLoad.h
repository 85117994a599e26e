#pragma once

#include <functional>
#include <string>

#include "viewer/ImportSwitches.h"

namespace quenlo {

class TJwwData;

enum class SlotLoadResult {
  Refused,   // wrong extension or not a JWW drawing: nothing changed
  Complete,  // read to the end
  Partial,   // reading stopped early; what was read is kept and usable
};

// One slot's load sequence, shared by the window and quenlo-cli: extension and
// header check, CurFileName / CurFileTime, rereadTextVariables (the window
// re-reads its text-variable file here, because its folder can depend on
// CurFileName), emptying the slot, FileIn, BindImageExplode, pen and line-type
// import into GAtt, SetGAttLayer, GetMinMaxZahyo. Fitting the view and drawing
// are left to the caller. JwType is set to 3 once the check passes.
SlotLoadResult LoadSlot(TJwwData& doc, const std::u16string& fn, const ImportSwitches& sw,
                        int& JwType, const std::function<void()>& rereadTextVariables = {});

// Empties a slot: its extracted images, its entities, its image list.
void JwwDataFree(TJwwData& doc);

}  // namespace quenlo
