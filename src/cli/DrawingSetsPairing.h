#pragma once

// Which drawing of one folder is which of another: two revisions of a
// drawing set, paired by file name.

#include <filesystem>
#include <optional>
#include <regex>
#include <string>
#include <vector>

namespace quenlo {

// One drawing of the sets: in both (a pair), only in NEW (added) or only in
// OLD (removed); the missing side's name is empty.
struct SetDrawing {
  std::string key;  // what paired it (lower case), for sorting
  std::string oldName, newName;
  // Set when a folder holds more than one file for this key: they are named
  // here and none is compared.
  std::string ambiguity;

  bool Paired() const { return !oldName.empty() && !newName.empty(); }
  // The name to show: NEW's, OLD's when removed, "old → new" when renamed.
  std::string Label() const;
};

// A file a folder holds that is not compared, and why.
struct SkippedFile {
  std::string name;
  std::string why;
};

struct DrawingSetPairs {
  std::vector<SetDrawing> drawings;  // sorted by key
  std::vector<SkippedFile> skipped;  // of either folder
};

// How a file name pairs: with `pairBy` (its first capture group; a name it
// does not match pairs whole), else the whole name; in ASCII lower case.
std::string PairingKey(const std::string& name, const std::optional<std::regex>& pairBy);

// The *.jww files (any letter case) directly in oldDir and newDir, paired by
// key. A link is followed only to a file in its own folder: a set that links
// out of itself is told, not read. False, with the reason, when a folder
// cannot be listed.
bool PairDrawingSets(const std::filesystem::path& oldDir, const std::filesystem::path& newDir,
                     const std::optional<std::regex>& pairBy, DrawingSetPairs& out,
                     std::string& why);

}  // namespace quenlo
