#pragma once

#include <ctime>
#include <filesystem>
#include <functional>
#include <string>

#include "viewer/ImportSwitches.h"

namespace quenlo {

class TJwwData;
class TSession;
struct TTextVarSources;

enum class SlotLoadResult {
  Missing,     // no such file: nothing changed
  Unreadable,  // not a file, or it cannot be opened for reading: nothing changed
  NotJww,      // wrong extension or not a JWW drawing: nothing changed
  Complete,    // read to the end
  Partial,     // reading stopped early; what was read is kept and usable
};

// The name git gives for the side of a drawing added or deleted. It stands
// for no drawing: the window and quenlo-cli leave that slot empty (and the
// diff compares against an empty drawing) instead of refusing a device.
inline constexpr char kNoDrawingPath[] = "/dev/null";

// True for the results that leave the slot as it was.
constexpr bool LoadRefused(SlotLoadResult r) {
  return r != SlotLoadResult::Complete && r != SlotLoadResult::Partial;
}

// One slot's load sequence, shared by the window and quenlo-cli: extension and
// header check, the slot's CurFileName / CurFileTime, rereadTextVariables (the
// window re-reads its text-variable file into the slot's sources here,
// because its folder can depend on CurFileName), emptying the slot, FileIn,
// BindImageExplode, pen and line-type import into the slot's attribute set,
// SetGAttLayer, GetMinMaxZahyo into the slot's extents. Only the slot is
// touched, so the two slots load side by side. Fitting the view and drawing
// are left to the caller. The slot's JwType is set once the check passes;
// the pen import may switch sw.colback (a drawing with a near-black or
// near-white background).
SlotLoadResult LoadSlot(TSession& session, int slot, const std::u16string& fn, ImportSwitches& sw,
                        const std::function<void(TTextVarSources&)>& rereadTextVariables = {});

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
