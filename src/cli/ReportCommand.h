#pragma once

#include <string>
#include <vector>

#include "cli/OptionTable.h"

namespace quenlo {

// quenlo-cli report OLD NEW -o REPORT.pdf|REPORT.html [options]: the
// comparison as a document to pass on. args are the arguments after
// "report". Exit code as diff: 0 the drawings are the same, 1 they differ
// (the report is written either way), 2 trouble.
int ReportCommand(const std::vector<std::string>& args);

// report's options, usage and help.
extern const CliCommand kReportCommandLine;

}  // namespace quenlo
