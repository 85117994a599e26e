#include "cli/DiffCommand.h"

#include <cmath>
#include <cstdio>
#include <exception>
#include <optional>
#include <string>
#include <vector>

#include "cli/DrawingSets.h"
#include "cli/InputFile.h"
#include "cli/JsonText.h"
#include "cli/OptionTable.h"
#include "common/PathText.h"
#include "compare/ChangeText.h"
#include "compare/Compare.h"
#include "jww/JwwUnit.h"
#include "session/ChangeNavigation.h"
#include "viewer/SlotLoad.h"

namespace quenlo {

namespace {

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

// The layout of --json; raised whenever a field changes meaning or goes.
constexpr int kDiffJsonSchema = 1;

struct DiffArgs {
  std::vector<std::string> files;
  double tolerance = TCompareOptions{}.tolerance;
  double maxMove = TCompareOptions{}.maxMove;
  std::vector<std::string> labels;  // --label OLD NEW: the names told
  bool json = false;
  bool help = false;

  const std::string& Name(size_t side) const { return labels.empty() ? files[side] : labels[side]; }
};

int Fail(const std::string& message) { return CommandFail(kDiffCommandLine, 2, message); }

// An error message, or nothing when the arguments make sense.
std::optional<std::string> Parse(const std::vector<std::string>& args, DiffArgs& a) {
  CliArguments given;
  if (auto error = ParseArguments(kDiffCommandLine, args, given)) return error;
  a.help = given.help;
  if (a.help) return std::nullopt;
  for (const CliGivenOption& o : given.options) {
    switch (o.id) {
      case kTolerance:
      case kMaxMove: {
        double& to = o.id == kTolerance ? a.tolerance : a.maxMove;
        if (!ParseOptionNumber(o.Value(), to) || to <= 0) {
          return BadValue(o.name, "a positive number of mm", o.Value());
        }
        break;
      }
      case kLabel:
        a.labels = o.values;
        break;
      case kJson:
        a.json = true;
        break;
    }
  }
  a.files = given.operands;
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
  doc.BindImageExp = false;
  doc.BindImageExr = false;
  partial = !doc.FileIn(name);
  if (partial) {
    std::fprintf(stderr,
                 "quenlo-cli diff: %s: reading stopped early (%s); comparing what was read\n",
                 path.c_str(), doc.LastRead.stopMessage.c_str());
  }
  return true;
}

std::string Number(double v) {
  const std::string s = FormatNumber(v);
  return std::isfinite(v) ? s : "null";
}

std::string BoxJson(const TDrawBox& b) {
  if (b.Empty()) return "null";
  return "[" + Number(b.DrawXmin) + "," + Number(b.DrawYmin) + "," + Number(b.DrawXmax) + "," +
         Number(b.DrawYmax) + "]";
}

std::string BoxText(const TDrawBox& b) {
  if (b.Empty()) return "nowhere";
  return "(" + FormatNumber(b.DrawXmin) + ", " + FormatNumber(b.DrawYmin) + ")-(" +
         FormatNumber(b.DrawXmax) + ", " + FormatNumber(b.DrawYmax) + ")";
}

std::string Value(const TFieldChange& f, const std::string& v) {
  return f.numeric ? v : JsonString(v);
}

std::string LayerIndex(int index) { return index < 0 ? "null" : std::to_string(index); }

std::string FieldJson(const TFieldChange& f) {
  std::string j = "{\"field\":\"" + std::string(f.field) + "\",\"old\":" + Value(f, f.oldValue) +
                  ",\"new\":" + Value(f, f.newValue);
  if (f.oldIndex >= 0 || f.newIndex >= 0) {
    j += ",\"old_index\":" + LayerIndex(f.oldIndex) + ",\"new_index\":" + LayerIndex(f.newIndex);
  }
  return j + "}";
}

std::string ItemJson(const TChangedItem& i) {
  std::string j = "{\"class\":\"" + std::string(ChangeClassName(i.cls)) + "\",\"kind\":\"" +
                  ItemKindName(i.kind) + "\",\"box\":" + BoxJson(i.box) +
                  ",\"old_box\":" + BoxJson(i.oldBox) + ",\"new_box\":" + BoxJson(i.newBox);
  if (!i.name.empty()) j += ",\"name\":" + JsonString(i.name);
  if (!i.text.empty()) j += ",\"string\":" + JsonString(i.text);
  if (i.cls == TChangeClass::Moved || i.cls == TChangeClass::MovedChanged)
    j += ",\"dx\":" + Number(i.dx) + ",\"dy\":" + Number(i.dy);
  j += ",\"fields\":[";
  for (size_t k = 0; k < i.fields.size(); ++k) j += (k > 0 ? "," : "") + FieldJson(i.fields[k]);
  return j + "]}";
}

// A changed definition's name and the inserts it changed at.
std::string BlockJson(const TChange& c) {
  if (c.block.empty()) return {};
  std::string j = ",\"block\":" + JsonString(c.block) + ",\"inserts\":[";
  for (size_t k = 0; k < c.inserts.size(); ++k) {
    const TBlockUse& u = c.inserts[k];
    j += std::string(k > 0 ? "," : "") + "{\"x\":" + Number(u.x) + ",\"y\":" + Number(u.y) +
         ",\"box\":" + BoxJson(u.box) + "}";
  }
  return j + "]";
}

std::string Bool(bool b) { return b ? "true" : "false"; }

std::string ResultJson(const DiffArgs& a, const TCompareResult& r, bool oldPartial,
                       bool newPartial) {
  const TCompareSummary& s = r.summary;
  std::string j = "{\"schema\":" + std::to_string(kDiffJsonSchema) +
                  ",\"old\":" + JsonString(a.Name(0)) + ",\"new\":" + JsonString(a.Name(1));
  j += ",\"partial\":{\"old\":" + Bool(oldPartial) + ",\"new\":" + Bool(newPartial) + "}";
  j += ",\"bound\":" + (r.bound.empty() ? std::string("null")
                                        : "{\"name\":" + JsonString(r.bound) +
                                              ",\"note\":" + JsonString(r.boundNote) + "}");
  j += ",\"tolerance\":" + Number(r.tolerance);
  j += ",\"max_move\":" + Number(a.maxMove);
  j += ",\"offset\":" + (r.offset ? "{\"dx\":" + Number(r.dx) + ",\"dy\":" + Number(r.dy) + "}"
                                  : std::string("null"));
  j += ",\"summary\":{\"unchanged\":" + std::to_string(s.unchanged) +
       ",\"removed\":" + std::to_string(s.removed) + ",\"added\":" + std::to_string(s.added) +
       ",\"moved\":" + std::to_string(s.moved) + ",\"attributes\":" + std::to_string(s.attributes) +
       ",\"text\":" + std::to_string(s.text) + ",\"modified\":" + std::to_string(s.modified) +
       ",\"moved_changed\":" + std::to_string(s.movedChanged) +
       ",\"grouped\":" + std::to_string(s.grouped) + ",\"exploded\":" + std::to_string(s.exploded) +
       ",\"renamed\":" + std::to_string(s.renamed) + "}";
  j += ",\"changes\":[";
  for (const TChange& c : r.changes) {
    if (c.id > 1) j += ",";
    j += "{\"id\":" + std::to_string(c.id) + ",\"class\":\"" + ChangeClassName(c.cls) +
         "\",\"box\":" + BoxJson(c.box) + ",\"description\":" + JsonString(c.description) +
         BlockJson(c) + ",\"items\":[";
    for (size_t k = 0; k < c.items.size(); ++k) j += (k > 0 ? "," : "") + ItemJson(c.items[k]);
    j += "]}";
  }
  return j + "]}";
}

void PrintText(const DiffArgs& a, const TCompareResult& r) {
  if (!a.labels.empty()) std::printf("%s \u2192 %s\n", a.labels[0].c_str(), a.labels[1].c_str());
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
  if (r.Same()) std::printf("No differences.\n");
}

}  // namespace

std::string DiffResultJson(const std::string& oldName, const std::string& newName,
                           const TCompareResult& r, double maxMove) {
  DiffArgs a;
  a.labels = {oldName, newName};
  a.maxMove = maxMove;
  return ResultJson(a, r, false, false);
}

int DiffCommand(const std::vector<std::string>& args) {
  if (NamesDrawingSets(args)) return DrawingSetsDiff(args);
  DiffArgs a;
  if (const auto error = Parse(args, a)) return ArgumentFail(kDiffCommandLine, *error);
  if (a.help) return ShowHelp(kDiffCommandLine);
  try {
    TJwwData oldDoc, newDoc;
    bool oldPartial = false, newPartial = false;
    if (!Load(a.files[0], oldDoc, oldPartial) || !Load(a.files[1], newDoc, newPartial)) return 2;
    const TCompareResult r = CompareDrawings(oldDoc, newDoc, {a.tolerance, a.maxMove, {}});
    if (a.json) {
      std::printf("%s\n", ResultJson(a, r, oldPartial, newPartial).c_str());
    } else {
      PrintText(a, r);
    }
    std::fflush(stdout);
    if (!r.bound.empty()) return Fail(r.boundNote);
    if (oldPartial || newPartial) return 2;
    return r.Same() ? 0 : 1;
  } catch (const std::exception& e) {  // out of memory on a huge drawing
    return Fail(e.what());
  }
}

}  // namespace quenlo
