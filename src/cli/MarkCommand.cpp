/*
 * Implements mark. Parse turns the arguments into MarkArgs, checks each option's value, and
 * requires exactly two operands and -o. Mark screens both inputs with InputProblem, passes
 * everything to WriteMarkedDrawing and reports the outcome. Any error from that call, including
 * the lack of a free layer, becomes exit 2 with one message. Losses are printed line by line, but
 * the drawing still counts as written. MarkCommand turns exceptions thrown while marking into exit
 * 2.
 */
#include "cli/MarkCommand.h"

#include <cstdio>
#include <exception>
#include <optional>
#include <string>
#include <vector>

#include "cli/InputFile.h"
#include "common/PathText.h"
#include "common/ShiftJis.h"
#include "compare/ChangeText.h"
#include "compare/Compare.h"
#include "deliver/MarkDrawing.h"
#include "deliver/MarkFile.h"
#include "deliver/MarkLayer.h"

namespace quenlo {

namespace {

// These ids tie the rows of the option table to the cases of Parse's switch.
enum MarkOption { kOutput, kLabel, kLayer, kTolerance };

}  // namespace

const CliCommand kMarkCommandLine = {
    "mark",
    "OLD.jww NEW.jww -o OUT.jww [options]",
    "Writes NEW as it is plus one layer, named \u5909\u66f4, holding a revision cloud\n"
    "around each change from OLD and a label with the change's number beside\n"
    "it (\u25b31-1, \u25b31-2, ... as quenlo-cli diff numbers them), in NEW's own\n"
    "version. Nothing else in the drawing changes.",
    {
        {kOutput, {"-o", "--output"}, {"OUT"}, "the drawing to write (never OLD or NEW)"},
        {kLabel, {"--revision-label"}, {"TEXT"}, "what each label begins with (default \u25b31)"},
        {kLayer,
         {"--layer"},
         {"G-L"},
         "the layer for the marks, group and layer in hex as\nJw_cad shows them (F-0); it must "
         "hold nothing\n(default: the first empty, unnamed layer of group F,\nthen E, D, ...)"},
        {kTolerance, {"--tolerance"}, {"MM"}, "points this close are equal (default 0.01)"},
    },
    "Without differences OUT is NEW unchanged.\n"
    "Exit 0: written; 2: not written (the reason on standard error).",
};

namespace {

// Layer -1 leaves the choice of layer to WriteMarkedDrawing; the tolerance default comes from
// TCompareOptions.
struct MarkArgs {
  std::vector<std::string> files;
  std::string output;
  std::u16string label = kDefaultRevisionLabel;
  int layer = -1;  // -1: the default
  double tolerance = TCompareOptions{}.tolerance;
  bool help = false;
};

// Every failure after parsing exits with 2.
int Fail(const std::string& message) { return CommandFail(kMarkCommandLine, 2, message); }

std::optional<std::string> Parse(const std::vector<std::string>& args, MarkArgs& a) {
  CliArguments given;
  if (auto error = ParseArguments(kMarkCommandLine, args, given)) return error;
  a.help = given.help;
  // ParseArguments stops at -h, so help is shown without checking files or other options.
  if (a.help) return std::nullopt;
  // A repeated option overrides the earlier one: "-o a -o b" writes b.
  for (const CliGivenOption& o : given.options) {
    switch (o.id) {
      case kOutput:
        // An empty -o is refused here, because an empty output below means -o was not given.
        if (o.Value().empty()) return BadValue(o.name, "a file to write", o.Value());
        a.output = o.Value();
        break;
      case kLabel:
        a.label = Utf8ToStr(o.Value());
        break;
      case kLayer:
        // ParseLayerName gives a negative value for text it cannot read as group and layer.
        a.layer = ParseLayerName(o.Value());
        if (a.layer < 0) return BadValue(o.name, "a group and layer in hex, like F-0", o.Value());
        break;
      case kTolerance:
        // Zero, negative, infinite and NaN values are refused; "0.05" is accepted.
        if (!ParseOptionNumber(o.Value(), a.tolerance) || a.tolerance <= 0) {
          return BadValue(o.name, "a positive number of mm", o.Value());
        }
        break;
    }
  }
  a.files = given.operands;
  // The operand count is checked before -o, so its message comes first.
  if (a.files.size() != 2) return "name two drawings, OLD and NEW";
  if (a.output.empty()) return "name the drawing to write with -o";
  return std::nullopt;
}

int Mark(MarkArgs& a) {
  // Both inputs are screened before anything is written.
  for (const std::string& in : a.files) {
    if (std::string why = InputProblem(in); !why.empty()) return Fail(in + ": " + why);
  }
  const MarkOutcome done =
      WriteMarkedDrawing({a.files[0], a.files[1], a.output, a.label, a.layer, a.tolerance});
  // Adds a hint to the message, since --layer lets the user pick the layer.
  if (done.failure == MarkFailure::NoFreeLayer) return Fail(done.error + "; name one with --layer");
  if (!done.error.empty()) return Fail(done.error);
  // Each loss is prefixed with the output path; the write still succeeded, so the exit code stays
  // 0.
  for (const std::string& line : done.losses) {
    std::fprintf(stderr, "quenlo-cli mark: %s: %s\n", a.output.c_str(), line.c_str());
  }
  // With no marks, OUT holds NEW unchanged.
  if (done.marks == 0) {
    std::printf("No differences.\n%s: written as %s is\n", a.output.c_str(), a.files[1].c_str());
  } else {
    std::printf("%s: %zu changes marked on layer %s (%s), version %d\n", a.output.c_str(),
                done.marks, LayerName(done.layer).c_str(), StrToUtf8(kMarkLayerName).c_str(),
                done.version);
  }
  return 0;
}

}  // namespace

int MarkCommand(const std::vector<std::string>& args) {
  MarkArgs a;
  if (const auto error = Parse(args, a)) return ArgumentFail(kMarkCommandLine, *error);
  if (a.help) return ShowHelp(kMarkCommandLine);
  try {
    return Mark(a);
  } catch (const std::exception& e) {  // out of memory on a huge drawing
    return Fail(e.what());
  }
}

}  // namespace quenlo
