#pragma once

#include <ctime>
#include <filesystem>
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
// are left to the caller. JwType is set to 3 once the check passes; the pen
// import may switch sw.colback (a drawing with a near-black or near-white
// background).
SlotLoadResult LoadSlot(TJwwData& doc, const std::u16string& fn, ImportSwitches& sw, int& JwType,
                        const std::function<void()>& rereadTextVariables = {});

// Empties a slot: its extracted images, its entities, its image list.
void JwwDataFree(TJwwData& doc);

// True when the name's last extension is ".jww" in any letter case.
bool HasJwwExtension(const std::u16string& fn);

// A time as local days since 1899-12-30 (the text variables' date-time);
// evenSeconds rounds the seconds down to an even number.
double LocalDateTime(std::time_t t, bool evenSeconds = false);

// A file's last-write time as local days since 1899-12-30, seconds rounded
// down to an even number (the 2-second steps of a DOS time stamp); 0 when the
// file cannot be read.
double DosFileDateTime(const std::filesystem::path& file);

}  // namespace quenlo
