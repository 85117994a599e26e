#pragma once

#include <functional>
#include <string>
#include <vector>

#include "cli/OptionTable.h"

namespace quenlo {

// quenlo-cli report OLD NEW -o REPORT.pdf|REPORT.html [options]: the
// comparison as a document to pass on. args are the arguments after
// "report". Exit code as diff: 0 the drawings are the same, 1 they differ
// (the report is written either way), 2 trouble.
int ReportCommand(const std::vector<std::string>& args);

class TSession;

// Reads file into the session's slot. False, with why, when it cannot be
// compared; partial when reading stopped early. /dev/null leaves the slot
// empty.
bool LoadReportDrawing(TSession& session, int slot, const std::string& file, bool& partial,
                       std::string& why);

// "page 12/33" on standard error as a PDF's pages are written, when asked
// or on a terminal; else nothing.
std::function<void(int page, int pages)> PageProgressOnStderr(bool asked);

// report's options, usage and help.
extern const CliCommand kReportCommandLine;

}  // namespace quenlo
