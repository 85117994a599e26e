/*
 * Implements info. For each named file, InputProblem screens it, then ReadJwwFile loads it,
 * listing bound images without their bytes. InfoJson builds one JSON line from the header, the
 * per-kind entity counts of the main list and of the block definitions, the image list and the
 * read report. InfoCommand runs InfoOne on each operand, turns exceptions into a message and code
 * 2, and returns the highest code seen.
 */
#include "cli/InfoCommand.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "cli/InputFile.h"
#include "cli/OptionTable.h"
#include "common/JsonText.h"
#include "common/PathText.h"
#include "common/ShiftJis.h"
#include "jww/JwwRead.h"
#include "jww/JwwUnit.h"
#include "jww/UsedEntries.h"

namespace quenlo {

const CliCommand kInfoCommandLine = {
    "info",
    "FILE.jww [FILE.jww ...]",
    "Reads each drawing and prints one JSON object per line: version, memo,\n"
    "paper, declared object counts (n1, n2), entity counts of the main list\n"
    "and of all block definitions, block tree nodes (and block_tree_cut: the\n"
    "bound that cut the tree, level, nodes, work or memory), bound images,\n"
    "whether the read reached the end (complete) and where it stopped otherwise,\n"
    "objects dropped (a record cut short or a damaged tag) and bytes skipped\n"
    "after damaged tags.",
    {},
    "Exit 0: all complete; 1: a drawing stopped early; 2: a file is not a\n"
    "JWW drawing or cannot be opened.",
};

namespace {

// Objects of each kind, by kind code.
using KindCounts = std::array<int64_t, kJwwBlock + 1>;

// Produces "name":count pairs in kind order from kJwwLine to kJwwBlock, without braces; the caller
// wraps them.
std::string CountsJson(const KindCounts& c) {
  std::string out;
  for (int32_t kind = kJwwLine; kind <= kJwwBlock; ++kind) {
    if (!out.empty()) out += ",";
    out += std::string("\"") + KindPluralName(kind) + "\":" + std::to_string(c[kind]);
  }
  return out;
}

// Adds rather than assigns, so calling it on several lists sums them, as DefinitionCounts does.
void AddCounts(const EntityLists& l, KindCounts& c) {
  ForEachKind(l, [&c](TEntJwwKind kind, const auto& list) {
    c[kind] += static_cast<int64_t>(list.size());
  });
}

KindCounts MainCounts(const TJwwData& d) {
  KindCounts c{};
  AddCounts(d.entities, c);
  return c;
}

// Sums the counts over every used block definition among the first EntBlockDefN.
KindCounts DefinitionCounts(const TJwwData& d) {
  KindCounts c{};
  ForEachUsed(d.EntBlockDef, d.EntBlockDefN,
              [&c](const TEntJwwBlockDef& b) { AddCounts(b.entities, c); });
  return c;
}

// One object per used image with its name and size; no images gives "[]".
std::string ImagesJson(const TJwwData& d) {
  std::string out = "[";
  bool first = true;
  ForEachUsed(d.BindImage, d.BindImageN, [&](const TBindImageType& img) {
    if (!first) out += ",";
    first = false;
    out += "{\"name\":" + JsonString(img.Fname) + ",\"size\":" + std::to_string(img.Fsize) + "}";
  });
  return out + "]";
}

std::string InfoJson(const std::string& path, const TJwwData& d, const JwwReadReport& r, double ms) {
  const TEntJwwHeader& h = d.Enthd;
  // Milliseconds with three decimals: 12.3456 becomes "12.346".
  char msText[32];
  std::snprintf(msText, sizeof msText, "%.3f", ms);
  // The path bytes go through PathBytesToStr to UTF-16, then through the UTF-16 JsonString.
  std::string j = "{\"path\":" + JsonString(PathBytesToStr(path));
  j += ",\"version\":" + std::to_string(h.jwVer);
  j += ",\"memo\":" + JsonString(h.strMemo);
  j += ",\"paper\":" + std::to_string(h.nZumen);
  j += ",\"n1\":" + std::to_string(h.n1) + ",\"n2\":" + std::to_string(h.n2);
  j += ",\"counts\":{" + CountsJson(MainCounts(d)) + ",\"in_definitions\":{" +
       CountsJson(DefinitionCounts(d)) + "}}";
  j += ",\"block_definitions\":" + std::to_string(d.EntBlockDefN);
  j += ",\"block_tree_nodes\":" + std::to_string(d.EntBlockTreeN);
  // A bound that cut the tree: what is drawn is less than the drawing holds.
  if (r.blockTreeCut != BlockTreeCut::None) {
    j += ",\"block_tree_cut\":" + JsonString(std::string(BlockTreeCutName(r.blockTreeCut)));
  }
  j += ",\"bound_images\":" + ImagesJson(d);
  j += std::string(",\"complete\":") + (r.complete ? "true" : "false");
  j += ",\"dropped_objects\":" + std::to_string(r.droppedObjects);
  j += ",\"skipped_bytes\":" + std::to_string(r.skippedBytes);
  // stop_reason and stop_message appear only when the read stopped early.
  if (!r.complete) {
    j += ",\"stop_reason\":" + JsonString(std::string(JwwStopReasonName(r.stopReason)));
    j += ",\"stop_message\":" + JsonString(r.stopMessage);
  }
  j += ",\"bytes_consumed\":" + std::to_string(r.bytesConsumed);
  j += ",\"file_size\":" + std::to_string(r.fileSize);
  j += std::string(",\"load_ms\":") + msText + "}";
  return j;
}

// "quenlo-cli info: PATH: message" on standard error.
void Say(const std::string& path, const std::string& message) {
  // Passes code 0 because CommandFail's return is ignored here; InfoOne decides the exit code
  // itself.
  CommandFail(kInfoCommandLine, 0, path + ": " + message);
}

// Reads one drawing and prints its line; returns its exit code.
int InfoOne(const std::string& path) {
  if (const std::string why = InputProblem(path); !why.empty()) {
    Say(path, why);
    return 2;
  }
  const std::u16string name = PathBytesToStr(path);
  TJwwData doc;
  // List the bound images without keeping their bytes.
  const auto t0 = std::chrono::steady_clock::now();
  const JwwReadReport read = ReadJwwFile(doc, name, JwwReadOptions{.BindImageExr = true});
  const bool complete = read.complete;
  const auto t1 = std::chrono::steady_clock::now();
  // A file that cannot be opened prints no JSON line and gives 2. Any other early stop still
  // prints its line and gives 1.
  if (!complete && read.stopReason == JwwStopReason::CannotOpen) {
    Say(path, read.stopMessage);
    return 2;
  }
  // The note about an unread tail goes to standard error but does not change the exit code.
  if (const std::string tail = UnreadTailNote(read); !tail.empty()) {
    Say(path, tail);
  }
  const double ms = std::chrono::duration<double, std::milli>(t1 - t0).count();
  std::printf("%s\n", InfoJson(path, doc, read, ms).c_str());
  // Flushing each line makes a drawing's result appear before the next file is read.
  std::fflush(stdout);
  return complete ? 0 : 1;
}

}  // namespace

int InfoCommand(const std::vector<std::string>& args) {
  CliArguments given;
  if (auto error = ParseArguments(kInfoCommandLine, args, given)) {
    return ArgumentFail(kInfoCommandLine, *error);
  }
  if (given.help) return ShowHelp(kInfoCommandLine);
  // With no files named, this is an argument error (exit 2 with usage).
  if (given.operands.empty()) return ArgumentFail(kInfoCommandLine, "name at least one drawing");
  int code = 0;
  for (const std::string& path : given.operands) {
    // Starting at 2 makes a thrown exception count as a failed file.
    int one = 2;
    try {
      one = InfoOne(path);
    } catch (const std::exception& e) {
      Say(path, e.what());
    }
    // The highest code wins: codes 0, 1, 2 give 2, and codes 0, 1 give 1.
    code = std::max(code, one);
  }
  return code;
}

}  // namespace quenlo
