#include "jww/BindImageUse.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "common/ShiftJis.h"
#include "jww/JwwUnit.h"
#include "jww/UsedEntries.h"

namespace quenlo {

namespace {

constexpr std::u16string_view kBoundPrefix = u"^@BM%temp%";

}  // namespace

// The names image texts give, as a trie of upper-cased characters.
struct ShownBoundImages::Trie {
  Trie() : ends_(1, false) {}

  // The name a text gives when it shows a bound image.
  void AddShownBy(const TEntJwwMoji& m) {
    const std::u16string& s = m.str;
    if (s.size() <= kBoundPrefix.size() || s.compare(0, kBoundPrefix.size(), kBoundPrefix) != 0) {
      return;
    }
    const size_t comma = s.find(u',', kBoundPrefix.size());
    if (comma == std::u16string::npos) return;
    Add(UpperStr(s.substr(kBoundPrefix.size(), comma - kBoundPrefix.size())));
  }

  void Add(const std::u16string& name) {
    uint32_t node = 0;
    for (const char16_t c : name) {
      const auto [it, added] = edges_.try_emplace(Key(node, c), static_cast<uint32_t>(ends_.size()));
      if (added) ends_.push_back(false);
      node = it->second;
    }
    ends_[node] = true;
  }

  // Whether some added name begins `s` (an added empty name begins every name).
  bool HasPrefixOf(const std::u16string& s) const {
    uint32_t node = 0;
    for (const char16_t c : s) {
      if (ends_[node]) return true;
      const auto it = edges_.find(Key(node, c));
      if (it == edges_.end()) return false;
      node = it->second;
    }
    return ends_[node];
  }

  bool Empty() const { return ends_.size() == 1 && !ends_[0]; }

  static uint64_t Key(uint32_t node, char16_t c) { return (uint64_t{node} << 16) | c; }

  std::unordered_map<uint64_t, uint32_t> edges_;  // (node, character) -> node
  std::vector<bool> ends_;                         // per node: an added name ends here
};

ShownBoundImages::ShownBoundImages(const TJwwData& doc) : names_(std::make_unique<Trie>()) {
  const auto add = [this](const TEntJwwMoji& m) { names_->AddShownBy(m); };
  std::ranges::for_each(doc.entities.moji, add);
  ForEachUsed(doc.EntBlockDef, doc.EntBlockDefN,
              [&add](const TEntJwwBlockDef& d) { std::ranges::for_each(d.entities.moji, add); });
}

ShownBoundImages::~ShownBoundImages() = default;

bool ShownBoundImages::Shows(const std::u16string& fname) const {
  return !names_->Empty() && names_->HasPrefixOf(UpperStr(fname));
}

}  // namespace quenlo
