/*
 * Turns the --pair and --jobs values into SetRunOptions, then RunDrawingSets pairs the two
 * folders, reports skipped files and compares the drawings through CompareSetsInOrder. The job
 * count is clamped to the number of drawings. Two lambdas share the totals and the terminal flag:
 * progress writes the running count, while counted tallies each outcome by status, clears the
 * progress line and forwards the outcome to emit. SetTotals then turns the counts into the summary
 * line and the exit code.
 */
#include "cli/DrawingSetsRun.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <thread>

namespace quenlo {

namespace {

// Threads past this many only queue on the disk and the memory bus.
constexpr int kMaxJobs = 64;

}  // namespace

// Each "\n" in a help text starts a new line, which the help printer indents to the help column.
std::vector<CliOption> SetRunOptionTable(int pairId, int jobsId) {
  return {
      {pairId,
       {"--pair"},
       {"REGEX"},
       "pair by what the regular expression's first capture\ngroup matches, so renamed "
       "revisions pair\n"
       "(\"^(.*?)(_rev[0-9]+)?\\.jww$\");\nnames it does not match pair whole"},
      {jobsId, {"--jobs"}, {"N"}, "drawings compared at once (default: the cores)"},
  };
}

std::optional<std::string> TakePairOption(const CliGivenOption& o, SetRunOptions& to) {
  const std::string v = o.Value();
  try {
    // The pattern uses ECMAScript grammar and ignores case. A malformed pattern makes the
    // constructor throw regex_error, and emplace then leaves pairBy empty.
    to.pairBy.emplace(v, std::regex::ECMAScript | std::regex::icase);
  } catch (const std::regex_error&) {
    return BadValue(o.name, "a regular expression", v);
  }
  // mark_count is the number of capture groups. "^(.*?)\.jww$" has one and passes; "^.*\.jww$" has
  // none and is refused, since pairing uses the first group.
  if (to.pairBy->mark_count() < 1) {
    return BadValue(o.name, "a regular expression with a capture group", v);
  }
  return std::nullopt;
}

std::optional<std::string> TakeJobsOption(const CliGivenOption& o, SetRunOptions& to) {
  const std::string v = o.Value();
  // The whole text must be an integer. "0", "65" and "4x" are all refused.
  if (!ParseOptionNumber(v, to.jobs) || to.jobs < 1 || to.jobs > kMaxJobs) {
    return BadValue(o.name, "a number from 1 to " + std::to_string(kMaxJobs), v);
  }
  return std::nullopt;
}

std::string SetTotals::Line() const {
  return std::to_string(drawings) + " drawings: " + std::to_string(Of(SetStatus::Same)) +
         " same, " + std::to_string(Of(SetStatus::Changed)) + " changed, " +
         std::to_string(Of(SetStatus::Added)) + " added, " +
         std::to_string(Of(SetStatus::Removed)) + " removed, " +
         std::to_string(Of(SetStatus::Error)) + " errors";
}

int SetTotals::ExitCode() const {
  // An error outweighs differences: one error among five changed drawings still gives 2.
  if (Of(SetStatus::Error) > 0) return 2;
  // With no drawings, Same (0) equals drawings (0), so the code is 0.
  return Of(SetStatus::Same) == drawings ? 0 : 1;
}

std::optional<SetTotals> RunDrawingSets(const SetRunOptions& a, const SetEmit& emit,
                                        std::string& why) {
  DrawingSetPairs sets;
  // When a folder cannot be listed, PairDrawingSets fills why and nothing is compared.
  if (!PairDrawingSets(a.dirs[0], a.dirs[1], a.pairBy, sets, why)) return std::nullopt;
  for (const SkippedFile& s : sets.skipped) {
    std::fprintf(stderr, "quenlo-cli %s: %s: %s\n", a.command.c_str(), s.name.c_str(),
                 s.why.c_str());
  }
  SetTotals totals;
  totals.drawings = sets.drawings.size();
  // hardware_concurrency may report 0, so at least one core is assumed.
  const int cores = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
  // With jobs 0, 8 cores and 3 drawings: min(8, 3) gives 3 threads. With no drawings the count
  // still ends up as 1.
  const int jobs = static_cast<int>(
      std::min<size_t>(a.jobs > 0 ? a.jobs : cores, std::max<size_t>(totals.drawings, 1)));
  const bool terminal = isatty(STDERR_FILENO) == 1;
  const bool showProgress = a.progress || terminal;
  auto progress = [&](size_t done, size_t total, const SetDrawing& d) {
    if (!showProgress) return;
    // On a terminal one line rewritten; into a file or pipe, a line each.
    std::fprintf(stderr, terminal ? "\r%zu/%zu %s\033[K" : "%zu/%zu %s\n", done, total,
                 d.Label().c_str());
    std::fflush(stderr);
  };
  auto counted = [&](const SetDrawing& d, const SetOutcome& o) {
    ++totals.byStatus[static_cast<size_t>(o.status)];
    // The progress line is cleared before emit runs, so whatever emit prints starts on an empty
    // line.
    if (showProgress && terminal) std::fputs("\r\033[K", stderr);
    emit(d, o);
  };
  CompareSetsInOrder({a.dirs[0], a.dirs[1], a.compare, a.json, a.keepResults}, sets.drawings, jobs,
                     counted, progress);
  // A last clear leaves no progress text on the terminal after the final drawing.
  if (showProgress && terminal) std::fputs("\r\033[K", stderr);
  return totals;
}

}  // namespace quenlo
