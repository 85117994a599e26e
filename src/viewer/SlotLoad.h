#pragma once

#include <ctime>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "session/ImportSwitches.h"

namespace quenlo {

class TSession;
struct TSlot;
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

// What a drawing is loaded from.
struct LoadRequest {
  std::u16string path;
  ImportSwitches switches;
  // Re-reads the text-variable list into the new drawing's sources (on the
  // loading thread: its folder can depend on CurFileName).
  std::function<void(TTextVarSources&)> rereadTextVariables;
  // The window takes only names ending in ".jww"; quenlo-cli goes by the
  // content alone.
  bool requireJwwName = true;
};

struct LoadOutcome {
  SlotLoadResult result = SlotLoadResult::Missing;
  std::shared_ptr<TSlot> drawing;  // null when refused
  ImportSwitches switches;         // after the import: colback may have switched
};

// One drawing's load sequence, shared by the window and quenlo-cli: file,
// name and header check, CurFileName / CurFileTime, rereadTextVariables, ReadJwwFile
// (bound images kept in memory), pen and line-type import into the drawing's own
// attribute set (the pen import may switch colback: a drawing with a
// near-black or near-white background), ApplyLayers, the extents. It
// builds a new drawing and touches nothing else, so loads run side by side
// and a drawing being drawn is never changed. May throw (out of memory).
LoadOutcome LoadDrawing(const LoadRequest& request);

// LoadDrawing into a session's slot (1 or 2), published when it is not
// refused; sw takes the switches after the import.
SlotLoadResult LoadSlot(TSession& session, int slot, const std::u16string& fn, ImportSwitches& sw,
                        const std::function<void(TTextVarSources&)>& rereadTextVariables = {});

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
