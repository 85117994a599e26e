#include "cli/DrawingSets.h"

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <mutex>
#include <optional>
#include <regex>
#include <thread>

#include "cli/DiffCommand.h"
#include "cli/DrawingSetsPairing.h"
#include "cli/InputFile.h"
#include "cli/JsonText.h"
#include "common/PathText.h"
#include "compare/ChangeText.h"
#include "compare/Compare.h"
#include "jww/JwwStream.h"
#include "jww/JwwUnit.h"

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

enum class SetStatus { Same, Changed, Added, Removed, Error };

const char* StatusName(SetStatus s) {
  switch (s) {
    case SetStatus::Same:
      return "same";
    case SetStatus::Changed:
      return "changed";
    case SetStatus::Added:
      return "added";
    case SetStatus::Removed:
      return "removed";
    case SetStatus::Error:
      return "error";
  }
  return "";
}

struct SetOutcome {
  SetStatus status = SetStatus::Error;
  std::string detail;  // after the name on the text line
  std::string json;    // diff's document of a pair compared
};

// A drawing's bytes; why they cannot be had, or empty.
std::string ReadBytes(const fs::path& path, std::vector<uint8_t>& bytes) {
  const std::string shown = path.string();
  if (std::string why = InputProblem(shown); !why.empty()) return shown + ": " + why;
  if (std::string why; !ReadWholeFile(PathToStr(path), bytes, &why)) return shown + ": " + why;
  return {};
}

// Why the drawing cannot be compared; empty when it was read whole.
std::string ParseDrawing(const fs::path& path, const std::vector<uint8_t>& bytes, TJwwData& doc) {
  doc.BindImageExp = false;
  doc.BindImageExr = false;
  if (!doc.FileInBuffer(bytes.data(), bytes.size())) {
    return path.string() + ": reading stopped early (" + doc.LastRead.stopMessage + ")";
  }
  return {};
}

std::string SummaryText(const TCompareResult& r) {
  const TCompareSummary& s = r.summary;
  const std::pair<size_t, const char*> counts[] = {{s.removed, "removed"},
                                                   {s.added, "added"},
                                                   {s.moved, "moved"},
                                                   {s.attributes, "attributes"},
                                                   {s.text, "text"},
                                                   {s.modified, "modified"},
                                                   {s.movedChanged, "moved and changed"},
                                                   {s.grouped, "grouped"},
                                                   {s.exploded, "exploded"},
                                                   {s.renamed, "renamed"}};
  std::string parts;
  for (const auto& [n, what] : counts) {
    if (n > 0) parts += (parts.empty() ? "" : ", ") + std::to_string(n) + " " + what;
  }
  std::string t;
  if (!r.changes.empty()) {
    t = std::to_string(r.changes.size()) + (r.changes.size() == 1 ? " change" : " changes") + " (" +
        parts + ")";
  }
  if (r.offset) {
    t += (t.empty() ? "" : ", ") + std::string("NEW offset by (") + FormatNumber(r.dx) + ", " +
         FormatNumber(r.dy) + ")";
  }
  return t;
}

SetOutcome Compare(const SetArgs& a, const SetDrawing& d) {
  if (!d.ambiguity.empty()) return {SetStatus::Error, d.ambiguity, {}};
  const fs::path oldPath = fs::path(a.dirs[0]) / d.oldName,
                 newPath = fs::path(a.dirs[1]) / d.newName;
  std::vector<uint8_t> oldBytes, newBytes;
  TJwwData oldDoc, newDoc;
  // A drawing only one set holds is still read: a damaged one is told.
  if (!d.oldName.empty()) {
    if (std::string why = ReadBytes(oldPath, oldBytes); !why.empty())
      return {SetStatus::Error, why, {}};
  }
  if (!d.newName.empty()) {
    if (std::string why = ReadBytes(newPath, newBytes); !why.empty())
      return {SetStatus::Error, why, {}};
  }
  // Most sheets of a new issue are copies of the old: one read shows it whole.
  const bool copy = d.Paired() && oldBytes == newBytes;
  if (!d.oldName.empty() && !copy) {
    if (std::string why = ParseDrawing(oldPath, oldBytes, oldDoc); !why.empty())
      return {SetStatus::Error, why, {}};
  }
  if (!d.newName.empty()) {
    if (std::string why = ParseDrawing(newPath, newBytes, newDoc); !why.empty())
      return {SetStatus::Error, why, {}};
  }
  if (!d.Paired()) return {d.oldName.empty() ? SetStatus::Added : SetStatus::Removed, {}, {}};
  if (copy) {
    SetOutcome o{SetStatus::Same, {}, {}};
    if (a.json)
      o.json = DiffResultJson(oldPath.string(), newPath.string(),
                              CompareDrawings(newDoc, newDoc, a.compare), a.compare.maxMove);
    return o;
  }
  const TCompareResult r = CompareDrawings(oldDoc, newDoc, a.compare);
  if (!r.bound.empty()) return {SetStatus::Error, r.boundNote, {}};
  SetOutcome o{r.Same() ? SetStatus::Same : SetStatus::Changed, {}, {}};
  if (!r.Same()) o.detail = SummaryText(r);
  if (a.json) o.json = DiffResultJson(oldPath.string(), newPath.string(), r, a.compare.maxMove);
  return o;
}

std::string NameOrNull(const std::string& s) { return s.empty() ? "null" : JsonString(s); }

std::string OutcomeJson(const SetDrawing& d, const SetOutcome& o) {
  std::string j = "{\"drawing\":" + JsonString(d.Label()) + ",\"old\":" + NameOrNull(d.oldName) +
                  ",\"new\":" + NameOrNull(d.newName) + ",\"status\":\"" + StatusName(o.status) +
                  "\"";
  if (o.status == SetStatus::Error) j += ",\"error\":" + JsonString(o.detail);
  return j + ",\"diff\":" + (o.json.empty() ? std::string("null") : o.json) + "}";
}

std::string OutcomeText(const SetDrawing& d, const SetOutcome& o) {
  char status[16];
  std::snprintf(status, sizeof status, "%-8s", StatusName(o.status));
  return status + d.Label() + (o.detail.empty() ? "" : ": " + o.detail);
}

// Runs the comparisons on `jobs` threads and hands each outcome to `emit` in
// the drawings' order, as soon as it and all before it are done.
template <typename Emit, typename Progress>
void RunInOrder(const SetArgs& a, const std::vector<SetDrawing>& drawings, int jobs, Emit&& emit,
                Progress&& progress) {
  const size_t n = drawings.size();
  std::vector<std::optional<SetOutcome>> outcomes(n);
  std::mutex lock;
  std::condition_variable ready;
  std::atomic<size_t> next{0};
  size_t finished = 0;
  auto work = [&] {
    for (size_t i = next++; i < n; i = next++) {
      SetOutcome o;
      try {
        o = Compare(a, drawings[i]);
      } catch (const std::exception& e) {  // out of memory on a huge drawing
        o = {SetStatus::Error, e.what(), {}};
      }
      const std::lock_guard<std::mutex> hold(lock);
      outcomes[i] = std::move(o);
      progress(++finished, n, drawings[i]);
      ready.notify_one();
    }
  };
  // This thread only prints, so output follows the work as it finishes.
  std::vector<std::thread> threads;
  for (int t = 0; t < jobs; ++t) threads.emplace_back(work);
  for (size_t i = 0; i < n; ++i) {
    std::unique_lock<std::mutex> hold(lock);
    ready.wait(hold, [&] { return outcomes[i].has_value(); });
    emit(drawings[i], *outcomes[i]);
    outcomes[i]->json.clear();
    outcomes[i]->json.shrink_to_fit();
  }
  for (std::thread& t : threads) t.join();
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
  RunInOrder(a, sets.drawings, jobs, emit, progress);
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
