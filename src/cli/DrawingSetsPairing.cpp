/*
 * Pairs the drawing files of two folders by a lower-case key. ListFolder collects each folder's
 * *.jww regular files into a map from key to sorted names, skipping links that lead out of the
 * folder. PairDrawingSets merges both maps into SetDrawing records in key order. A key held by
 * several files of one folder carries an ambiguity message instead of being a clean pair.
 */
#include "cli/DrawingSetsPairing.h"

#include <algorithm>
#include <map>
#include <system_error>

namespace quenlo {

namespace fs = std::filesystem;

namespace {

std::string AsciiLower(std::string s) {
  for (char& c : s) {
    // Only A to Z are lowered; every other byte, including those of UTF-8 sequences, is kept.
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return s;
}

bool IsJwwName(const std::string& name) {
  // More than four characters are required, so a file named just ".jww" is not a drawing while
  // "A.JWW" is.
  return name.size() > 4 && AsciiLower(name.substr(name.size() - 4)) == ".jww";
}

// The drawings of one folder by key; several files under one key are kept
// together so the ambiguity can be told.
bool ListFolder(const fs::path& dir, const std::optional<std::regex>& pairBy,
                std::map<std::string, std::vector<std::string>>& byKey,
                std::vector<SkippedFile>& skipped, std::string& why) {
  std::error_code ec;
  // The folder's canonical path, compared with each link target's parent.
  const fs::path home = fs::canonical(dir, ec);
  fs::directory_iterator it(dir, ec);
  if (ec) {
    why = dir.string() + ": " + ec.message();
    return false;
  }
  for (const fs::directory_entry& e : it) {
    const std::string name = e.path().filename().string();
    if (!IsJwwName(name)) continue;
    std::error_code fileEc;
    const fs::path shown = dir / name;
    if (e.is_symlink(fileEc)) {
      const fs::path target = fs::canonical(e.path(), fileEc);
      // A link must resolve to a file directly in this folder; one into a subfolder or elsewhere,
      // or one that cannot be resolved, is skipped.
      if (fileEc || target.parent_path() != home) {
        skipped.push_back({shown.string(), "a link out of its folder, not followed"});
        continue;
      }
    }
    // Tested after the link check, so for a link it is the target that must be a regular file;
    // folders named *.jww are skipped.
    if (!e.is_regular_file(fileEc)) {
      skipped.push_back({shown.string(), "not a regular file"});
      continue;
    }
    byKey[PairingKey(name, pairBy)].push_back(name);
  }
  // Sorted so names.front() is the lowest name, the one paired, and the ambiguity message lists
  // the names in order.
  for (auto& [key, names] : byKey) std::sort(names.begin(), names.end());
  return true;
}

std::string Ambiguity(const std::string& dir, const std::vector<std::string>& names) {
  // A single file under a key is no ambiguity and gives an empty message.
  if (names.size() < 2) return {};
  std::string s = dir + " holds";
  for (size_t i = 0; i < names.size(); ++i) s += (i == 0 ? " " : ", ") + names[i];
  return s + ", paired alike";
}

}  // namespace

std::string SetDrawing::Label() const {
  if (oldName.empty()) return newName;
  if (newName.empty() || newName == oldName) return oldName;
  return oldName + " \u2192 " + newName;
}

std::string PairingKey(const std::string& name, const std::optional<std::regex>& pairBy) {
  std::smatch m;
  // regex_match must cover the whole name and group 1 must have taken part: with pairBy
  // "(.*)_r[0-9]+[.]jww", "A1_r2.jww" pairs as "a1".
  if (pairBy && std::regex_match(name, m, *pairBy) && m.size() > 1 && m[1].matched) {
    return AsciiLower(m[1].str());
  }
  return AsciiLower(name);
}

bool PairDrawingSets(const fs::path& oldDir, const fs::path& newDir,
                     const std::optional<std::regex>& pairBy, DrawingSetPairs& out,
                     std::string& why) {
  std::map<std::string, std::vector<std::string>> olds, news;
  // When the old folder cannot be listed, the new one is not tried; why names the folder that
  // failed.
  if (!ListFolder(oldDir, pairBy, olds, out.skipped, why) ||
      !ListFolder(newDir, pairBy, news, out.skipped, why)) {
    return false;
  }
  // A map keyed by key merges both sides and yields the drawings in key order.
  std::map<std::string, SetDrawing> all;
  for (const auto& [key, names] : olds) {
    SetDrawing& d = all[key];
    d.key = key;
    d.oldName = names.front();
    d.ambiguity = Ambiguity(oldDir.string(), names);
  }
  for (const auto& [key, names] : news) {
    SetDrawing& d = all[key];
    d.key = key;
    d.newName = names.front();
    // When both folders are ambiguous for a key, OLD's message is kept and NEW's is dropped.
    if (d.ambiguity.empty()) d.ambiguity = Ambiguity(newDir.string(), names);
  }
  for (auto& [key, d] : all) out.drawings.push_back(std::move(d));
  return true;
}

}  // namespace quenlo
