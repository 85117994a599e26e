#pragma once

#include <string>
#include <vector>

#include "cli/OptionTable.h"

namespace quenlo {

// quenlo-cli diff OLD NEW [--tolerance MM] [--json]: what changed between two
// drawings. args are the arguments after "diff". Exit code as diff(1): 0 the
// drawings are the same, 1 they differ, 2 trouble (bad arguments, a file that
// cannot be read or is not a drawing, or one that stopped early).
int DiffCommand(const std::vector<std::string>& args);

// diff's options, usage and help.
extern const CliCommand kDiffCommandLine;

}  // namespace quenlo
