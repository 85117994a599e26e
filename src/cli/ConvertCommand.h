#pragma once

#include <string>
#include <vector>

#include "cli/OptionTable.h"

namespace quenlo {

// quenlo-cli convert IN OUT [options]: reads a drawing and writes it again,
// in its own or another version. args are the arguments after "convert".
// Returns the exit code: 0 written, 1 the input stopped early (without
// --force) or OUT could not be written, 2 wrong arguments or an input that is
// not a drawing.
int ConvertCommand(const std::vector<std::string>& args);

// convert's options, usage and help.
extern const CliCommand kConvertCommandLine;

}  // namespace quenlo
