/*
 * Runs diff for two drawings. When the arguments name two folders, it hands over to the
 * drawing-set comparison. Otherwise Parse fills DiffArgs from kDiffCommandLine, and Load reads
 * each side: the no-drawing path gives an empty drawing, and a read that stops early is flagged.
 * CompareDrawings then yields a TCompareResult, which PrintText or DiffJson writes to standard
 * output. The exit code is chosen only after that output is flushed. DiffResultJson lets the set
 * comparison build the same document for each pair.
 */
#include "cli/DiffCommand.h"

#include <cstdio>
#include <exception>
#include <optional>
#include <string>
#include <vector>

#include "cli/DrawingSets.h"
#include "cli/InputFile.h"
#include "cli/OptionTable.h"
#include "common/PathText.h"
#include "compare/ChangeText.h"
#include "compare/Compare.h"
#include "compare/DiffJson.h"
#include "jww/JwwRead.h"
#include "jww/JwwUnit.h"
#include "session/ChangeNavigation.h"
#include "viewer/SlotLoad.h"

namespace quenlo {

namespace {

// Ids of the options in kDiffCommandLine; Parse switches on them, while DrawingSets.cpp finds
// --tolerance and --max-move there by their first name.
enum DiffOption { kTolerance, kMaxMove, kLabel, kJson };

}  // namespace

const CliCommand kDiffCommandLine = {
    "diff",
    "OLD.jww NEW.jww [options]",
    "What changed from OLD to NEW, entity by entity: a summary line (items\n"
    "unchanged, removed, added, moved, with attributes or text changed,\n"
    "modified in place) and one line per change, numbered top to bottom,\n"
    "left to right. A NEW that is OLD shifted as a whole is reported once and\n"
    "compared without the shift.",
    {
        {kTolerance, {"--tolerance"}, {"MM"}, "points this close are equal (default 0.01)"},
        {kMaxMove,
         {"--max-move"},
         {"MM"},
         "items farther apart are never paired as moved\n(default unlimited)"},
        {kLabel,
         {"--label"},
         {"OLD", "NEW"},
         "a first line \"OLD \u2192 NEW\" naming the drawings\n(git passes temporary files)"},
        {kJson,
         {"--json"},
         {},
         "one JSON document instead, for tools (its layout:\ndocs/diff-json.md)"},
    },
    "/dev/null for OLD or NEW is an empty drawing (git gives it for a file\n"
    "added or deleted). Two folders compare drawing sets (diff DIR DIR --help).\n"
    "The comparison's work is bounded: past a bound it says which, shows\n"
    "what it compared (flagged in --json) and exits 2.\n"
    "Exit 0: the same; 1: different; 2: trouble.",
};

namespace {

struct DiffArgs {
  std::vector<std::string> files;
  // Defaults are taken from a default TCompareOptions, so leaving an option out compares exactly
  // as the library's defaults would.
  double tolerance = TCompareOptions{}.tolerance;
  double maxMove = TCompareOptions{}.maxMove;
  std::vector<std::string> labels;  // --label OLD NEW: the names told
  bool json = false;
  bool help = false;

  // The name shown for side 0 (OLD) or 1 (NEW): the --label values when given, else the path as
  // typed on the command line.
  const std::string& Name(size_t side) const { return labels.empty() ? files[side] : labels[side]; }
};

// Reports the message through CommandFail under diff's table and yields exit code 2, which callers
// return directly.
int Fail(const std::string& message) { return CommandFail(kDiffCommandLine, 2, message); }

// An error message, or nothing when the arguments make sense.
std::optional<std::string> Parse(const std::vector<std::string>& args, DiffArgs& a) {
  CliArguments given;
  // Unknown options, missing values and the like are caught by ParseArguments, and its message is
  // passed back unchanged.
  if (auto error = ParseArguments(kDiffCommandLine, args, given)) return error;
  a.help = given.help;
  // With --help nothing else is checked, so help is shown even beside bad values or a wrong number
  // of files.
  if (a.help) return std::nullopt;
  for (const CliGivenOption& o : given.options) {
    switch (o.id) {
      case kTolerance:
      case kMaxMove: {
        double& to = o.id == kTolerance ? a.tolerance : a.maxMove;
        // Zero and negatives are refused along with text that is not a number: --tolerance 0 and
        // --max-move -1 both get the bad-value message.
        if (!ParseOptionNumber(o.Value(), to) || to <= 0) {
          return BadValue(o.name, "a positive number of mm", o.Value());
        }
        break;
      }
      case kLabel:
        // The option table declares two values, OLD and NEW, which PrintText and Name read as
        // labels[0] and labels[1].
        a.labels = o.values;
        break;
      case kJson:
        a.json = true;
        break;
    }
  }
  a.files = given.operands;
  // Checked after the options, so a bad option value is reported first; one or three operands give
  // this message.
  if (a.files.size() != 2) return "name two drawings, OLD and NEW";
  return std::nullopt;
}

// Reads one drawing; false (with the reason said) when it cannot be compared.
// A drawing that stopped early is compared as far as it was read; `partial`
// tells.
bool Load(const std::string& path, TJwwData& doc, bool& partial) {
  // An empty drawing: the other side shows as all added or all removed.
  if (path == kNoDrawingPath) return true;
  if (const std::string why = InputProblem(path); !why.empty()) {
    Fail(path + ": " + why);
    return false;
  }
  const std::u16string name = PathBytesToStr(path);
  const JwwReadReport read = ReadJwwFile(doc, name);
  // A read that stops early leaves what was read in doc; the note goes to standard error so a
  // --json document on standard output stays whole.
  partial = !read;
  if (partial) {
    std::fprintf(stderr,
                 "quenlo-cli diff: %s: reading stopped early (%s); comparing what was read\n",
                 path.c_str(), read.stopMessage.c_str());
  }
  return true;
}

std::string BoxText(const TDrawBox& b) {
  // An empty box reads "nowhere"; otherwise the corners print as (xmin, ymin)-(xmax, ymax).
  if (b.Empty()) return "nowhere";
  return "(" + FormatNumber(b.DrawXmin) + ", " + FormatNumber(b.DrawYmin) + ")-(" +
         FormatNumber(b.DrawXmax) + ", " + FormatNumber(b.DrawYmax) + ")";
}

void PrintText(const DiffArgs& a, const TCompareResult& r) {
  if (!a.labels.empty()) std::printf("%s \u2192 %s\n", a.labels[0].c_str(), a.labels[1].c_str());
  // The shift is printed once, before the summary, because the changes listed below were found
  // with it taken out.
  if (r.offset) {
    std::printf("NEW is offset by (%s, %s)\n", FormatNumber(r.dx).c_str(),
                FormatNumber(r.dy).c_str());
  }
  std::printf("%s\n", ItemSummaryText(r.summary).c_str());
  for (const TChange& c : r.changes) {
    std::printf("%d: %s  at %s\n", c.id, c.description.c_str(), BoxText(c.box).c_str());
    for (const TBlockUse& u : c.inserts) {
      std::printf("   insert at (%s, %s)\n", FormatNumber(u.x).c_str(), FormatNumber(u.y).c_str());
    }
  }
  // Printed only when the comparison found nothing, after the summary line.
  if (r.Same()) std::printf("No differences.\n");
}

}  // namespace

std::string DiffResultJson(const std::string& oldName, const std::string& newName,
                           const TCompareResult& r, double maxMove) {
  // Both drawings are marked as read whole in this document.
  return DiffJson({oldName, newName, false, false, maxMove}, r);
}

int DiffCommand(const std::vector<std::string>& args) {
  // Two folders go to the set comparison before diff's own parsing, so options only the set form
  // knows are not refused here.
  if (NamesDrawingSets(args)) return DrawingSetsDiff(args);
  DiffArgs a;
  if (const auto error = Parse(args, a)) return ArgumentFail(kDiffCommandLine, *error);
  if (a.help) return ShowHelp(kDiffCommandLine);
  try {
    TJwwData oldDoc, newDoc;
    bool oldPartial = false, newPartial = false;
    // Stops at the first side that cannot be read; Load has already said why, so 2 is returned
    // with no further message.
    if (!Load(a.files[0], oldDoc, oldPartial) || !Load(a.files[1], newDoc, newPartial)) return 2;
    const TCompareResult r = CompareDrawings(oldDoc, newDoc, {a.tolerance, a.maxMove, {}});
    if (a.json) {
      std::printf("%s\n",
                  DiffJson({a.Name(0), a.Name(1), oldPartial, newPartial, a.maxMove}, r).c_str());
    } else {
      PrintText(a, r);
    }
    std::fflush(stdout);
    // Output is flushed before any failure so the result is shown; a reached bound wins over a
    // partial read, and both give 2 before same or different is considered.
    if (!r.bound.empty()) return Fail(r.boundNote);
    if (oldPartial || newPartial) return 2;
    return r.Same() ? 0 : 1;
  } catch (const std::exception& e) {  // out of memory on a huge drawing
    // The exception's text becomes the failure message, with exit 2.
    return Fail(e.what());
  }
}

}  // namespace quenlo
