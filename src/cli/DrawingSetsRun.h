#pragma once

// Two folders of drawings paired, compared and counted the one way both
// `diff DIR_OLD DIR_NEW` and `report DIR_OLD DIR_NEW` do it.

#include <array>
#include <cstddef>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "cli/DrawingSetsCompare.h"
#include "cli/OptionTable.h"

namespace quenlo {

struct SetRunOptions {
  std::string command;            // "diff", "report": how messages begin
  std::vector<std::string> dirs;  // OLD, NEW
  TCompareOptions compare;
  std::optional<std::regex> pairBy;
  int jobs = 0;  // 0: the cores
  bool progress = false;
  bool json = false;         // fill SetOutcome::json
  bool keepResults = false;  // fill SetOutcome::result
};

// The options of pairing and running: --pair and --jobs, under the
// command's own ids.
std::vector<CliOption> SetRunOptionTable(int pairId, int jobsId);

// Takes the value of --pair or --jobs; what is wrong with it, if anything.
std::optional<std::string> TakePairOption(const CliGivenOption& o, SetRunOptions& to);
std::optional<std::string> TakeJobsOption(const CliGivenOption& o, SetRunOptions& to);

struct SetTotals {
  size_t drawings = 0;
  std::array<size_t, 5> byStatus{};  // by SetStatus

  size_t Of(SetStatus s) const { return byStatus[static_cast<size_t>(s)]; }
  // "6 drawings: 1 same, 1 changed, 2 added, 2 removed, 0 errors".
  std::string Line() const;
  // 0: every drawing the same; 1: differences; 2: an error.
  int ExitCode() const;
};

// Pairs the folders, tells the files left out on standard error, compares
// every drawing on the threads asked for and hands the outcomes to emit in
// the drawings' order; "3/200 name" on standard error as they finish, when
// asked or on a terminal. Nothing, with why, when a folder cannot be listed.
std::optional<SetTotals> RunDrawingSets(const SetRunOptions& options, const SetEmit& emit,
                                        std::string& why);

}  // namespace quenlo
