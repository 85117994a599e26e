#include "cli/DrawingSets.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <optional>
#include <regex>
#include <thread>

#include "cli/DiffCommand.h"
#include "cli/DrawingSetsCompare.h"
#include "cli/DrawingSetsPairing.h"
#include "common/JsonText.h"
#include "compare/Compare.h"

namespace quenlo {

namespace fs = std::filesystem;

namespace {

enum SetOption { kTolerance, kMaxMove, kJson, kPair, kJobs, kProgress };

// Threads past this many only queue on the disk and the memory bus.
constexpr int kMaxJobs = 64;

// diff's own wording of an option both forms take.
CliOption DiffOption(int id, const std::string& name) {
  for (const CliOption& o : kDiffCommandLine.options) {
    if (o.names.front() == name) return {id, o.names, o.values, o.help};
  }
  return {id, {name}, {}, ""};
}

}  // namespace

const CliCommand& DrawingSetsCommandLine() {
  static const CliCommand command = {
      "diff",
      "DIR_OLD DIR_NEW [options]",
      "Two revisions of a drawing set: the *.jww files of both folders (any\n"
      "letter case) paired by name, one line per drawing (same, changed,\n"
      "added, removed or error) in name order, then the total. Pairs are\n"
      "compared as diff compares two drawings, several at a time. A link is\n"
      "followed only to a file in its own folder.",
      {
          DiffOption(kTolerance, "--tolerance"),
          DiffOption(kMaxMove, "--max-move"),
          {kJson,
           {"--json"},
           {},
           "one JSON object per line instead: per drawing its\nstatus and diff's document, "
           "then the total"},
          {kPair,
           {"--pair"},
           {"REGEX"},
           "pair by what the regular expression's first capture\ngroup matches, so renamed "
           "revisions pair\n"
           "(\"^(.*?)(_rev[0-9]+)?\\.jww$\");\nnames it does not match pair whole"},
          {kJobs, {"--jobs"}, {"N"}, "drawings compared at once (default: the cores)"},
          {kProgress,
           {"--progress"},
           {},
           "\"3/200 name\" on standard error as drawings finish\n(always on a terminal)"},
      },
      "Exit 0: every drawing the same; 1: differences; 2: trouble (a damaged\n"
      "drawing is told on its line and the others still compared).",
  };
  return command;
}

namespace {

const CliCommand& Line() { return DrawingSetsCommandLine(); }

struct SetArgs {
  std::vector<std::string> dirs;
  TCompareOptions compare;
  bool json = false;
  std::optional<std::regex> pairBy;
  int jobs = 0;  // 0: the cores
  bool progress = false;
  bool help = false;
};

std::optional<std::string> Parse(const std::vector<std::string>& args, SetArgs& a) {
  CliArguments given;
  if (auto error = ParseArguments(Line(), args, given)) return error;
  a.help = given.help;
  if (a.help) return std::nullopt;
  for (const CliGivenOption& o : given.options) {
    const std::string v = o.Value();
    switch (o.id) {
      case kTolerance:
      case kMaxMove: {
        double& to = o.id == kTolerance ? a.compare.tolerance : a.compare.maxMove;
        if (!ParseOptionNumber(v, to) || to <= 0) {
          return BadValue(o.name, "a positive number of mm", v);
        }
        break;
      }
      case kJson:
        a.json = true;
        break;
      case kPair:
        try {
          a.pairBy.emplace(v, std::regex::ECMAScript | std::regex::icase);
        } catch (const std::regex_error&) {
          return BadValue(o.name, "a regular expression", v);
        }
        if (a.pairBy->mark_count() < 1) {
          return BadValue(o.name, "a regular expression with a capture group", v);
        }
        break;
      case kJobs:
        if (!ParseOptionNumber(v, a.jobs) || a.jobs < 1 || a.jobs > kMaxJobs) {
          return BadValue(o.name, "a number from 1 to " + std::to_string(kMaxJobs), v);
        }
        break;
      case kProgress:
        a.progress = true;
        break;
    }
  }
  a.dirs = given.operands;
  if (a.dirs.size() != 2) return "name two folders, OLD and NEW";
  return std::nullopt;
}

std::string NameOrNull(const std::string& s) { return s.empty() ? "null" : JsonString(s); }

std::string OutcomeJson(const SetDrawing& d, const SetOutcome& o) {
  std::string j = "{\"drawing\":" + JsonString(d.Label()) + ",\"old\":" + NameOrNull(d.oldName) +
                  ",\"new\":" + NameOrNull(d.newName) + ",\"status\":\"" + SetStatusName(o.status) +
                  "\"";
  if (o.status == SetStatus::Error) j += ",\"error\":" + JsonString(o.detail);
  return j + ",\"diff\":" + (o.json.empty() ? std::string("null") : o.json) + "}";
}

std::string OutcomeText(const SetDrawing& d, const SetOutcome& o) {
  char status[16];
  std::snprintf(status, sizeof status, "%-8s", SetStatusName(o.status));
  return status + d.Label() + (o.detail.empty() ? "" : ": " + o.detail);
}

int Run(const SetArgs& a) {
  DrawingSetPairs sets;
  if (std::string why; !PairDrawingSets(a.dirs[0], a.dirs[1], a.pairBy, sets, why)) {
    return CommandFail(Line(), 2, why);
  }
  for (const SkippedFile& s : sets.skipped) {
    std::fprintf(stderr, "quenlo-cli diff: %s: %s\n", s.name.c_str(), s.why.c_str());
  }
  const size_t n = sets.drawings.size();
  const int cores = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
  const int jobs =
      static_cast<int>(std::min<size_t>(a.jobs > 0 ? a.jobs : cores, std::max<size_t>(n, 1)));
  const bool terminal = isatty(STDERR_FILENO) == 1;
  const bool showProgress = a.progress || terminal;
  size_t counts[5] = {};
  auto progress = [&](size_t done, size_t total, const SetDrawing& d) {
    if (!showProgress) return;
    // On a terminal one line rewritten; into a file or pipe, a line each.
    std::fprintf(stderr, terminal ? "\r%zu/%zu %s\033[K" : "%zu/%zu %s\n", done, total,
                 d.Label().c_str());
    std::fflush(stderr);
  };
  auto emit = [&](const SetDrawing& d, const SetOutcome& o) {
    ++counts[static_cast<int>(o.status)];
    if (showProgress && terminal) std::fputs("\r\033[K", stderr);
    std::printf("%s\n", (a.json ? OutcomeJson(d, o) : OutcomeText(d, o)).c_str());
    std::fflush(stdout);
  };
  CompareSetsInOrder({a.dirs[0], a.dirs[1], a.compare, a.json}, sets.drawings, jobs, emit,
                     progress);
  if (showProgress && terminal) std::fputs("\r\033[K", stderr);
  const auto count = [&](SetStatus s) { return counts[static_cast<int>(s)]; };
  if (a.json) {
    std::printf(
        "{\"total\":{\"drawings\":%zu,\"same\":%zu,\"changed\":%zu,\"added\":%zu,"
        "\"removed\":%zu,\"errors\":%zu}}\n",
        n, count(SetStatus::Same), count(SetStatus::Changed), count(SetStatus::Added),
        count(SetStatus::Removed), count(SetStatus::Error));
  } else {
    std::printf("%zu drawings: %zu same, %zu changed, %zu added, %zu removed, %zu errors\n", n,
                count(SetStatus::Same), count(SetStatus::Changed), count(SetStatus::Added),
                count(SetStatus::Removed), count(SetStatus::Error));
  }
  std::fflush(stdout);
  if (count(SetStatus::Error) > 0) return 2;
  return count(SetStatus::Same) == n ? 0 : 1;
}

}  // namespace

bool NamesDrawingSets(const std::vector<std::string>& args) {
  // Anything else, a folder beside a drawing included, is diff's to answer.
  CliArguments given;
  if (ParseArguments(Line(), args, given) || given.operands.size() != 2) return false;
  std::error_code ec;
  return fs::is_directory(given.operands[0], ec) && fs::is_directory(given.operands[1], ec);
}

int DrawingSetsDiff(const std::vector<std::string>& args) {
  SetArgs a;
  if (const auto error = Parse(args, a)) return ArgumentFail(Line(), *error);
  if (a.help) return ShowHelp(Line());
  try {
    return Run(a);
  } catch (const std::exception& e) {
    return CommandFail(Line(), 2, e.what());
  }
}

}  // namespace quenlo
