/*
 * Runs the report command. It parses the options against kReportCommandLine into ReportArgs. Two
 * folders are handed whole to DrawingSetsReport. Two drawings are loaded into a TSession, compared
 * with CompareDrawings and written by WriteComparisonReport as PDF or HTML. Exit 0 means the same
 * and 1 means different; 2 covers every other case, including a partial read or a comparison
 * stopped at a bound, even after the report is written.
 */
#include "cli/ReportCommand.h"

#include <unistd.h>

#include <QFile>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "cli/DrawingSetsReport.h"
#include "cli/DrawingSetsRun.h"
#include "cli/GuiApplication.h"
#include "cli/InputFile.h"
#include "cli/OptionTable.h"
#include "common/PathText.h"
#include "compare/Compare.h"
#include "jww/FileReplace.h"
#include "report/ReportWrite.h"
#include "viewer/Session.h"
#include "viewer/SlotLoad.h"

namespace quenlo {

namespace {

// kPair and kJobs are handed to SetRunOptionTable, which builds those options under these ids.
enum ReportOption {
  kOutput,
  kPaper,
  kLang,
  kView,
  kLabel,
  kTolerance,
  kMaxMove,
  kMaxPages,
  kPair,
  kJobs,
  kProgress
};

// Declared ahead because kReportCommandLine's initializer calls it.
std::vector<CliOption> ReportOptions();

}  // namespace

// Its option list is built by calling ReportOptions() during static initialization.
const CliCommand kReportCommandLine = {
    "report",
    "OLD NEW -o REPORT.pdf|REPORT.html [options]",
    "What changed from OLD to NEW as a document to pass on: the whole sheet\n"
    "with each change outlined and numbered, both drawings' names and dates,\n"
    "the items per class (as diff counts them), then a page per change with\n"
    "OLD and NEW side by side, and a table of all changes. .html is one file\n"
    "with its pictures inside.\n"
    "OLD and NEW folders: the drawing sets paired as diff pairs them, one\n"
    "report with a contents page (each drawing's status, changes and first\n"
    "page), then the report of each changed drawing.",
    ReportOptions(),
    "/dev/null for OLD or NEW is an empty drawing.\n"
    "Exit 0: the same; 1: different; 2: trouble (nothing written, or a\n"
    "drawing read only in part or damaged, or the comparison stopped at a\n"
    "bound).",
};

namespace {

std::vector<CliOption> ReportOptions() {
  std::vector<CliOption> options = {
      {kOutput, {"-o", "--output"}, {"REPORT"}, "the report to write (.pdf, .html)"},
      {kPaper, {"--paper"}, {"a4|a3"}, "landscape paper of the PDF (default a3)"},
      {kLang,
       {"--lang"},
       {"ja|en"},
       "language of the report (default: ja when LC_ALL or\nLANG starts with ja, else en)"},
      {kView,
       {"--view"},
       {"highlight|overlay"},
       "what the sheet shows under the outlines (default\nhighlight)"},
      {kLabel, {"--label"}, {"OLD", "NEW"}, "the names the report gives the drawings"},
      {kTolerance, {"--tolerance"}, {"MM"}, "points this close are equal (default 0.01)"},
      {kMaxMove,
       {"--max-move"},
       {"MM"},
       "items farther apart are never paired as moved\n(default unlimited)"},
      {kMaxPages,
       {"--max-pages"},
       {"N"},
       "at most N changes get a page of their own, in the\nwhole report; the tables list all "
       "(default 200)"},
  };
  // The options SetRunOptionTable returns are added after the report's own, each with a help line
  // marking it as for folders only.
  for (CliOption& o : SetRunOptionTable(kPair, kJobs)) {
    o.help += "\n(folders only)";
    options.push_back(std::move(o));
  }
  options.push_back({kProgress,
                     {"--progress"},
                     {},
                     "\"page 12/33\" on standard error as pages are written,\nand for folders "
                     "\"3/200 name\" as drawings are compared\n(always on a terminal)"});
  return options;
}

}  // namespace

namespace {

// The language comes from the environment first, so a --lang given later overrides it.
ReportSettings DefaultSettings() {
  ReportSettings s;
  s.lang = ReportLangFromEnvironment();
  return s;
}

struct ReportArgs {
  std::vector<std::string> files;
  SetRunOptions run;  // folders: pairing, threads; progress either way
  std::string output;
  ReportSettings settings = DefaultSettings();
  std::vector<std::string> labels;
  double tolerance = TCompareOptions{}.tolerance;
  double maxMove = TCompareOptions{}.maxMove;
  bool help = false;

  // side must be 0 or 1. --label takes two values, OLD and NEW, so labels has both when given;
  // otherwise the path names the drawing.
  const std::string& Name(size_t side) const { return labels.empty() ? files[side] : labels[side]; }
};

// Every failure here exits 2, because 1 means the drawings differ.
int Fail(const std::string& message) { return CommandFail(kReportCommandLine, 2, message); }

// One of the words `names` offers; false when value is none of them.
template <typename T, size_t N>
bool PickWord(const std::string& value, const std::pair<const char*, T> (&names)[N], T& to) {
  // Returns at the first word that matches; to is left unchanged when none does.
  for (const auto& [word, v] : names) {
    if (value == word) {
      to = v;
      return true;
    }
  }
  return false;
}

constexpr std::pair<const char*, ReportPaper> kPapers[] = {{"a4", ReportPaper::A4},
                                                           {"a3", ReportPaper::A3}};
constexpr std::pair<const char*, ReportLang> kLangs[] = {{"ja", ReportLang::Ja},
                                                         {"en", ReportLang::En}};
constexpr std::pair<const char*, ReportView> kViews[] = {{"highlight", ReportView::Highlight},
                                                         {"overlay", ReportView::Overlay}};

// Takes one option given; what is wrong with it, if anything.
std::optional<std::string> Take(const CliGivenOption& o, ReportArgs& a) {
  const std::string value = o.Value();
  switch (o.id) {
    case kOutput:
      a.output = value;
      break;
    case kPaper:
      if (!PickWord(value, kPapers, a.settings.paper)) return BadValue(o.name, "a4 or a3", value);
      break;
    case kLang:
      if (!PickWord(value, kLangs, a.settings.lang)) return BadValue(o.name, "ja or en", value);
      break;
    case kView:
      if (!PickWord(value, kViews, a.settings.view)) {
        return BadValue(o.name, "highlight or overlay", value);
      }
      break;
    case kLabel:
      // Replaces any earlier --label whole.
      a.labels = o.values;
      break;
    case kTolerance:
    case kMaxMove: {
      // Zero is refused for both. maxMove keeps TCompareOptions' default unless this option is
      // given.
      double& to = o.id == kTolerance ? a.tolerance : a.maxMove;
      if (!ParseOptionNumber(value, to) || to <= 0) {
        return BadValue(o.name, "a positive number of mm", value);
      }
      break;
    }
    case kPair:
      // The folder-run helpers word their own errors and store into a.run.
      return TakePairOption(o, a.run);
    case kJobs:
      return TakeJobsOption(o, a.run);
    case kProgress:
      a.run.progress = true;
      break;
    case kMaxPages:
      // Zero is accepted: no change gets a page of its own, while the tables still list every
      // change.
      if (int pages = 0; ParseOptionNumber(value, pages) && pages >= 0) {
        a.settings.maxPages = static_cast<size_t>(pages);
      } else {
        return BadValue(o.name, "a number of pages, 0 or more", value);
      }
      break;
  }
  return std::nullopt;
}

std::optional<std::string> Parse(const std::vector<std::string>& args, ReportArgs& a) {
  CliArguments given;
  if (auto error = ParseArguments(kReportCommandLine, args, given)) return error;
  a.help = given.help;
  if (a.help) return std::nullopt;
  for (const CliGivenOption& o : given.options) {
    if (auto error = Take(o, a)) return error;
  }
  a.files = given.operands;
  if (a.files.size() != 2) return "name two drawings or two folders, OLD and NEW";
  if (a.output.empty()) return "no output file given (-o REPORT.pdf)";
  // The extension is checked here, before anything is loaded, so a wrong name costs no reading or
  // comparing.
  if (!ReportFormatOf(QFile::decodeName(a.output.c_str()))) {
    return "the report's name must end in .pdf or .html: " + a.output;
  }
  return std::nullopt;
}

// The output names an input drawing (the same file under any name).
bool OverwritesAnInput(const ReportArgs& a) {
  for (const std::string& f : a.files) {
    if (NamesSameFile(f, a.output)) return true;
  }
  return false;
}

// Fail prints the reason, but its return code is dropped; the caller returns 2 itself.
bool Load(TSession& session, int slot, const std::string& file, bool& partial) {
  std::string why;
  if (!LoadReportDrawing(session, slot, file, partial, why)) {
    Fail(why);
    return false;
  }
  if (partial) {
    std::fprintf(stderr, "quenlo-cli report: %s: reading stopped early; reporting what was read\n",
                 file.c_str());
  }
  return true;
}

bool NamesFolders(const std::vector<std::string>& files) {
  std::error_code ec;
  // Both must be folders, or the pair takes the two-drawing way. With ec, a missing path is simply
  // not a directory, and nothing is thrown.
  return std::filesystem::is_directory(files[0], ec) && std::filesystem::is_directory(files[1], ec);
}

int Report(ReportArgs& a) {
  // Set before either branch, so the folder run and the single report both report pages.
  a.settings.progress = PageProgressOnStderr(a.run.progress);
  if (NamesFolders(a.files)) {
    if (!a.labels.empty())
      return ArgumentFail(kReportCommandLine, "--label names two drawings, not folders");
    a.run.dirs = a.files;
    a.run.compare = {a.tolerance, a.maxMove, {}};
    return DrawingSetsReport({a.run, a.settings, a.output});
  }
  // The overwrite check is made only for two drawings; DrawingSetsReport gets the output as given.
  if (OverwritesAnInput(a)) return Fail(a.output + " would overwrite an input drawing");
  const auto app = EnsureGuiApplication("report");
  TSession session(1600, 1000);
  std::array<bool, 2> partial{};
  for (size_t i = 0; i < 2; ++i) {
    if (!Load(session, static_cast<int>(i) + 1, a.files[i], partial[i])) return 2;
  }
  std::array<ReportDrawing, 2> drawings = SessionDrawings(session);
  for (size_t i = 0; i < 2; ++i) {
    drawings[i].name = a.Name(i);
    drawings[i].partial = partial[i];
  }
  // The comparison runs on the documents both slots hold. A /dev/null slot was never published, so
  // whatever that slot holds is compared as the empty side.
  const auto result = std::make_shared<const TCompareResult>(
      CompareDrawings(session.Slot(1).Doc, session.Slot(2).Doc, {a.tolerance, a.maxMove, {}}));
  if (auto error = WriteComparisonReport(session, result, std::move(drawings), a.settings,
                                         QFile::decodeName(a.output.c_str()))) {
    return Fail(error->English());
  }
  // The report is already written when a bound or a partial read turns the exit into 2.
  if (!result->bound.empty()) return Fail(result->boundNote);
  if (partial[0] || partial[1]) return 2;
  return result->Same() ? 0 : 1;
}

}  // namespace

// A /dev/null side publishes nothing and counts as a full read. Every result LoadRefused refuses
// is worded as not a Jw_cad drawing, while a missing or unreadable file is caught earlier by
// InputProblem.
bool LoadReportDrawing(TSession& session, int slot, const std::string& file, bool& partial,
                       std::string& why) {
  partial = false;
  if (file == kNoDrawingPath) return true;
  if (const std::string problem = InputProblem(file); !problem.empty()) {
    why = file + ": " + problem;
    return false;
  }
  LoadRequest request{PathBytesToStr(file), ImportSwitches{}, {}};
  request.requireJwwName = false;  // the content decides
  LoadOutcome out = LoadDrawing(request);
  if (LoadRefused(out.result)) {
    why = file + ": not a Jw_cad drawing";
    return false;
  }
  partial = out.result == SlotLoadResult::Partial;
  session.Publish(slot, std::move(out.drawing));
  return true;
}

std::function<void(int, int)> PageProgressOnStderr(bool asked) {
  // Progress is on whenever standard error is a terminal, even without --progress; the empty
  // function means no progress is shown.
  const bool terminal = isatty(STDERR_FILENO) == 1;
  if (!asked && !terminal) return {};
  return [terminal](int page, int pages) {
    // On a terminal one line rewritten and cleared at the end; else a line each.
    std::fprintf(stderr, terminal ? "\rpage %d/%d\033[K" : "page %d/%d\n", page, pages);
    // After the last page the line is cleared, so what follows starts on a clean line.
    if (terminal && page >= pages) std::fputs("\r\033[K", stderr);
    std::fflush(stderr);
  };
}

// A failed parse exits 2 with the synopsis. Any std::exception from Report also ends with exit 2
// and its what() text.
int ReportCommand(const std::vector<std::string>& args) {
  ReportArgs a;
  if (const auto error = Parse(args, a)) return ArgumentFail(kReportCommandLine, *error);
  if (a.help) return ShowHelp(kReportCommandLine);
  try {
    return Report(a);
  } catch (const std::exception& e) {  // out of memory on a huge drawing
    return Fail(e.what());
  }
}

}  // namespace quenlo
