#include "cli/MarkCommand.h"

#include <cstdio>
#include <exception>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "cli/InputFile.h"
#include "common/PathText.h"
#include "common/ShiftJis.h"
#include "compare/ChangeText.h"
#include "compare/Compare.h"
#include "deliver/MarkDrawing.h"
#include "deliver/MarkLayer.h"
#include "jww/FileReplace.h"
#include "jww/JwwUnit.h"
#include "jww/JwwWrite.h"
#include "viewer/RunFolder.h"

namespace quenlo {

namespace {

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

struct MarkArgs {
  std::vector<std::string> files;
  std::string output;
  std::u16string label = kDefaultRevisionLabel;
  int layer = -1;  // -1: the default
  double tolerance = TCompareOptions{}.tolerance;
  bool help = false;
};

int Fail(const std::string& message) { return CommandFail(kMarkCommandLine, 2, message); }

std::optional<std::string> Parse(const std::vector<std::string>& args, MarkArgs& a) {
  CliArguments given;
  if (auto error = ParseArguments(kMarkCommandLine, args, given)) return error;
  a.help = given.help;
  if (a.help) return std::nullopt;
  for (const CliGivenOption& o : given.options) {
    switch (o.id) {
      case kOutput:
        if (o.Value().empty()) return BadValue(o.name, "a file to write", o.Value());
        a.output = o.Value();
        break;
      case kLabel:
        a.label = Utf8ToStr(o.Value());
        break;
      case kLayer:
        a.layer = ParseLayerName(o.Value());
        if (a.layer < 0) return BadValue(o.name, "a group and layer in hex, like F-0", o.Value());
        break;
      case kTolerance:
        if (!ParseOptionNumber(o.Value(), a.tolerance) || a.tolerance <= 0) {
          return BadValue(o.name, "a positive number of mm", o.Value());
        }
        break;
    }
  }
  a.files = given.operands;
  if (a.files.size() != 2) return "name two drawings, OLD and NEW";
  if (a.output.empty()) return "name the drawing to write with -o";
  return std::nullopt;
}

// Whether `out` names the file at `in` (by another spelling, or a link to it).
bool SameFile(const std::string& in, const std::string& out) {
  std::error_code ec;
  if (std::filesystem::equivalent(in, out, ec)) return true;
  return std::filesystem::weakly_canonical(in, ec) == std::filesystem::weakly_canonical(out, ec);
}

// Reads a drawing whole; the reason when it cannot be read or stops early
// (marks on part of a drawing would drop the rest of it).
std::string Load(const std::string& path, TJwwData& doc) {
  if (std::string why = InputProblem(path); !why.empty()) return path + ": " + why;
  if (!doc.FileIn(PathBytesToStr(path))) {
    return path + ": the drawing stops early (" + doc.LastRead.stopMessage + ")";
  }
  return {};
}

// The change boxes on NEW's own coordinates.
std::vector<RevisionMark> MarksOf(const TCompareResult& r) {
  std::vector<RevisionMark> marks;
  for (const TChange& c : r.changes) {
    TDrawBox box = c.box;
    if (r.offset && !box.Empty()) {
      box = TDrawBox::Of(box.DrawXmin + r.dx, box.DrawYmin + r.dy, box.DrawXmax + r.dx,
                         box.DrawYmax + r.dy);
    }
    marks.push_back({c.id, box});
  }
  return marks;
}

// The layer the marks go on, or the reason there is none.
std::string ChooseLayer(const TJwwData& doc, int& layer) {
  if (layer < 0) {
    layer = DefaultMarkLayer(doc);
    if (layer < 0) return "no empty, unnamed layer is left for the marks; name one with --layer";
    return {};
  }
  const size_t held = ItemsPerLayer(doc)[static_cast<size_t>(layer)];
  if (held > 0) {
    return "layer " + LayerName(layer) + " holds " + std::to_string(held) +
           " items; name an empty layer for the marks";
  }
  return {};
}

int Mark(MarkArgs& a) {
  const std::string& oldPath = a.files[0];
  const std::string& newPath = a.files[1];
  for (const std::string& in : a.files) {
    if (SameFile(in, a.output))
      return Fail(a.output + ": is " + in + "; name another file to write");
  }
  TJwwData oldDoc, newDoc;
  if (std::string why = Load(oldPath, oldDoc); !why.empty()) return Fail(why);
  // NEW is written again: its bound images go through a folder of this run.
  const RunFolder images;
  if (images.path().empty()) return Fail("cannot make a folder for the bound images");
  newDoc.BindImageFolder = PathToStr(images.path()) + u"/";
  newDoc.BindImageExp = newDoc.BindImageExr = newDoc.BindImageAll = true;
  if (std::string why = Load(newPath, newDoc); !why.empty()) return Fail(why);

  const TCompareResult r =
      CompareDrawings(oldDoc, newDoc, {a.tolerance, TCompareOptions{}.maxMove, {}});
  if (!r.bound.empty()) return Fail(r.boundNote);
  const std::vector<RevisionMark> marks = MarksOf(r);
  if (!marks.empty()) {
    if (std::string why = ChooseLayer(newDoc, a.layer); !why.empty())
      return Fail(newPath + ": " + why);
    AddRevisionMarks(newDoc, a.layer, marks, a.label);
  }
  const int32_t version = newDoc.Enthd.jwVer;
  JwwWriteReport report;
  std::vector<uint8_t> bytes;
  if (!WriteJwwBuffer(newDoc, version, {}, bytes, report)) {
    return Fail(a.output + ": cannot write the drawing: " + report.failure);
  }
  for (const std::string& line : report.losses.Lines(version)) {
    std::fprintf(stderr, "quenlo-cli mark: %s: %s\n", a.output.c_str(), line.c_str());
  }
  if (std::string why;
      !ReplaceFileContents(std::filesystem::path(a.output), bytes.data(), bytes.size(), &why)) {
    return Fail(a.output + ": cannot write the drawing: " + why);
  }
  if (marks.empty()) {
    std::printf("No differences.\n%s: written as %s is\n", a.output.c_str(), newPath.c_str());
  } else {
    std::printf("%s: %zu changes marked on layer %s (%s), version %d\n", a.output.c_str(),
                marks.size(), LayerName(a.layer).c_str(), StrToUtf8(kMarkLayerName).c_str(),
                version);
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
