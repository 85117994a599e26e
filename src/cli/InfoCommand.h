#pragma once

#include <string>
#include <vector>

#include "cli/OptionTable.h"

namespace quenlo {

// quenlo-cli info FILE [FILE...]: one JSON object per drawing on stdout.
// args are the arguments after "info". Returns the exit code: 0 every
// drawing read to its end, 1 one stopped early, 2 one is not a JWW drawing or
// cannot be opened (or no file was named).
int InfoCommand(const std::vector<std::string>& args);

// info's options, usage and help.
extern const CliCommand kInfoCommandLine;

}  // namespace quenlo
