#pragma once

// How every front end (the window, quenlo-cli, the page) turns a JWW file
// into a drawing, so all of them show the same drawing the same way.

#include <cstdint>
#include <functional>
#include <string>

#include "session/ImportSwitches.h"

namespace quenlo {

class TgraAttribute;
struct LoadedDrawing;
struct TTextVarSources;

// A fresh attribute set as a slot starts with: only the pens depend on the
// background colback.
void SetUpSlotAttributes(TgraAttribute& att, int colback);

enum class DrawingRead : uint8_t {
  NotJww,    // not a JWW drawing: the drawing is left unusable
  Complete,  // read to the end
  Partial,   // reading stopped early; what was read is kept and usable
};

// Reads the file at path into an empty drawing: the header check,
// CurFileName and CurFileTime (fileTime: local days since 1899-12-30),
// rereadTextVariables, ReadJwwFile (bound images stay in memory), the drawing's pens and line
// types into its own attribute set from the same start as every slot (the
// pen import may switch sw.colback), ApplyLayers, the extents. May throw
// (out of memory).
DrawingRead ReadDrawing(LoadedDrawing& drawing, const std::u16string& path, double fileTime,
                        ImportSwitches& sw,
                        const std::function<void(TTextVarSources&)>& rereadTextVariables = {});

}  // namespace quenlo
