#pragma once

#include <string>
#include <vector>

#include "cli/OptionTable.h"

namespace quenlo {

// quenlo-cli mark OLD NEW -o OUT: NEW as it is, plus one layer holding a
// revision cloud and a numbered label per change from OLD, written in NEW's
// own version. args are the arguments after "mark". Exit 0 when OUT is
// written, 2 when it is not (with one line saying why).
int MarkCommand(const std::vector<std::string>& args);

extern const CliCommand kMarkCommandLine;

}  // namespace quenlo
