#pragma once

#include <string>
#include <vector>

#include "cli/OptionTable.h"

namespace quenlo {

// quenlo-cli render OLD.jww [NEW.jww] -o OUT.png [options]: both drawings
// overlaid as the window shows them, written as a PNG. args are the
// arguments after "render". Returns the exit code: 0 written, 1 a file could
// not be read or written, 2 a bad argument.
int RenderCommand(const std::vector<std::string>& args);

// render's options, usage and help.
extern const CliCommand kRenderCommandLine;

}  // namespace quenlo
