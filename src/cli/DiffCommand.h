#pragma once

#include <string>
#include <vector>

#include "cli/OptionTable.h"

namespace quenlo {

struct TCompareResult;

// quenlo-cli diff OLD NEW [--tolerance MM] [--json]: what changed between two
// drawings. args are the arguments after "diff". Exit code as diff(1): 0 the
// drawings are the same, 1 they differ, 2 trouble (bad arguments, a file that
// cannot be read or is not a drawing, or one that stopped early).
int DiffCommand(const std::vector<std::string>& args);

// diff's --json document of one comparison, the drawings named as given.
std::string DiffResultJson(const std::string& oldName, const std::string& newName,
                           const TCompareResult& r, double maxMove);

// diff's options, usage and help.
extern const CliCommand kDiffCommandLine;

}  // namespace quenlo
