/*
 * Handles diff when both operands are folders. NamesDrawingSets decides this by parsing with this
 * form's own table and checking that both operands are directories. DrawingSetsDiff then fills
 * SetRunOptions, and Run hands them to RunDrawingSets, which calls emit with each drawing's
 * outcome in order. Each outcome is printed as a text line or a JSON object and flushed at once,
 * and the total follows. The option table borrows diff's wording for the options both forms share.
 */
#include "cli/DrawingSets.h"

#include <cstdio>
#include <exception>
#include <filesystem>
#include <optional>

#include "cli/DiffCommand.h"
#include "cli/DrawingSetsRun.h"
#include "common/JsonText.h"
#include "compare/Compare.h"

namespace quenlo {

namespace fs = std::filesystem;

namespace {

// Ids in this form's table; kPair and kJobs are passed to SetRunOptionTable so the shared options
// carry them.
enum SetOption { kTolerance, kMaxMove, kJson, kPair, kJobs, kProgress };

// diff's own wording of an option both forms take.
CliOption DiffOption(int id, const std::string& name) {
  // Matched on each diff option's first name; the copy keeps diff's names, values and help but
  // takes this table's id.
  for (const CliOption& o : kDiffCommandLine.options) {
    if (o.names.front() == name) return {id, o.names, o.values, o.help};
  }
  // When diff has no such option: the bare name, with no value and no help.
  return {id, {name}, {}, ""};
}

std::vector<CliOption> SetDiffOptions() {
  std::vector<CliOption> options = {
      DiffOption(kTolerance, "--tolerance"),
      DiffOption(kMaxMove, "--max-move"),
      {kJson,
       {"--json"},
       {},
       "one JSON object per line instead: per drawing its\nstatus and diff's document, "
       "then the total"},
  };
  // The pairing and job options come from the shared run table and sit between --json and
  // --progress in the help.
  for (CliOption& o : SetRunOptionTable(kPair, kJobs)) options.push_back(std::move(o));
  options.push_back({kProgress,
                     {"--progress"},
                     {},
                     "\"3/200 name\" on standard error as drawings finish\n(always on a terminal)"});
  return options;
}

}  // namespace

const CliCommand& DrawingSetsCommandLine() {
  // A function-local static is built on first call rather than at static initialisation, after
  // kDiffCommandLine, whose options it copies.
  static const CliCommand command = {
      "diff",
      "DIR_OLD DIR_NEW [options]",
      "Two revisions of a drawing set: the *.jww files of both folders (any\n"
      "letter case) paired by name, one line per drawing (same, changed,\n"
      "added, removed or error) in name order, then the total. Pairs are\n"
      "compared as diff compares two drawings, several at a time. A link is\n"
      "followed only to a file in its own folder.",
      SetDiffOptions(),
      "Exit 0: every drawing the same; 1: differences; 2: trouble (a damaged\n"
      "drawing is told on its line and the others still compared).",
  };
  return command;
}

namespace {

const CliCommand& Line() { return DrawingSetsCommandLine(); }

struct SetArgs {
  SetRunOptions run;
  bool help = false;
};

std::optional<std::string> Parse(const std::vector<std::string>& args, SetArgs& a) {
  CliArguments given;
  if (auto error = ParseArguments(Line(), args, given)) return error;
  a.help = given.help;
  if (a.help) return std::nullopt;
  SetRunOptions& run = a.run;
  // The command name carried in the run options; DrawingSetsReport sets "report" instead.
  run.command = "diff";
  for (const CliGivenOption& o : given.options) {
    const std::string v = o.Value();
    std::optional<std::string> error;
    switch (o.id) {
      case kTolerance:
      case kMaxMove: {
        // Written straight into the comparison options every pair is compared with; the same
        // positive-number rule as diff's.
        double& to = o.id == kTolerance ? run.compare.tolerance : run.compare.maxMove;
        if (!ParseOptionNumber(v, to) || to <= 0) {
          return BadValue(o.name, "a positive number of mm", v);
        }
        break;
      }
      case kJson:
        run.json = true;
        break;
      case kPair:
        // TakePairOption and TakeJobsOption give back a message for a bad value, returned just
        // after the switch.
        error = TakePairOption(o, run);
        break;
      case kJobs:
        error = TakeJobsOption(o, run);
        break;
      case kProgress:
        run.progress = true;
        break;
    }
    if (error) return error;
  }
  run.dirs = given.operands;
  // Checked after the options, so a bad option value is reported before a wrong count of folders.
  if (run.dirs.size() != 2) return "name two folders, OLD and NEW";
  return std::nullopt;
}

// A side the drawing is missing from has an empty name and shows as JSON null.
std::string NameOrNull(const std::string& s) { return s.empty() ? "null" : JsonString(s); }

std::string OutcomeJson(const SetDrawing& d, const SetOutcome& o) {
  std::string j = "{\"drawing\":" + JsonString(d.Label()) + ",\"old\":" + NameOrNull(d.oldName) +
                  ",\"new\":" + NameOrNull(d.newName) + ",\"status\":\"" + SetStatusName(o.status) +
                  "\"";
  if (o.status == SetStatus::Error) j += ",\"error\":" + JsonString(o.detail);
  // diff is null when no document was made, as for an error, an added drawing or a removed one.
  return j + ",\"diff\":" + (o.json.empty() ? std::string("null") : o.json) + "}";
}

std::string OutcomeText(const SetDrawing& d, const SetOutcome& o) {
  char status[16];
  // The status is padded to eight characters so names line up: "changed" becomes "changed " and
  // the label follows it directly.
  std::snprintf(status, sizeof status, "%-8s", SetStatusName(o.status));
  return status + d.Label() + (o.detail.empty() ? "" : ": " + o.detail);
}

int Run(const SetRunOptions& a) {
  auto emit = [&](const SetDrawing& d, const SetOutcome& o) {
    // Printed and flushed one at a time, so each line appears as soon as it and every line before
    // it are done.
    std::printf("%s\n", (a.json ? OutcomeJson(d, o) : OutcomeText(d, o)).c_str());
    std::fflush(stdout);
  };
  std::string why;
  const std::optional<SetTotals> totals = RunDrawingSets(a, emit, why);
  // No totals means the run could not be carried out; why holds the reason, reported with exit 2.
  if (!totals) return CommandFail(Line(), 2, why);
  const SetTotals& t = *totals;
  if (a.json) {
    std::printf(
        "{\"total\":{\"drawings\":%zu,\"same\":%zu,\"changed\":%zu,\"added\":%zu,"
        "\"removed\":%zu,\"errors\":%zu}}\n",
        t.drawings, t.Of(SetStatus::Same), t.Of(SetStatus::Changed), t.Of(SetStatus::Added),
        t.Of(SetStatus::Removed), t.Of(SetStatus::Error));
  } else {
    std::printf("%s\n", t.Line().c_str());
  }
  std::fflush(stdout);
  return t.ExitCode();
}

}  // namespace

bool NamesDrawingSets(const std::vector<std::string>& args) {
  // Anything else, a folder beside a drawing included, is diff's to answer.
  CliArguments given;
  // A parse error or any count other than two operands leaves the arguments to diff's
  // single-drawing form, which reports errors in its own words.
  if (ParseArguments(Line(), args, given) || given.operands.size() != 2) return false;
  std::error_code ec;
  // is_directory with an error code gives false instead of throwing, so an unreadable path also
  // falls back to diff.
  return fs::is_directory(given.operands[0], ec) && fs::is_directory(given.operands[1], ec);
}

int DrawingSetsDiff(const std::vector<std::string>& args) {
  SetArgs a;
  if (const auto error = Parse(args, a)) return ArgumentFail(Line(), *error);
  if (a.help) return ShowHelp(Line());
  try {
    return Run(a.run);
  } catch (const std::exception& e) {
    // An exception escaping the run, such as one rethrown from emit, becomes a failure with exit
    // 2.
    return CommandFail(Line(), 2, e.what());
  }
}

}  // namespace quenlo
