#pragma once

// Items filed by a grid cell key, looked up cell by cell. Between unrelated
// drawings most lookups find nothing: a bit per cell key says so without a
// search.

#include <algorithm>
#include <cstdint>
#include <span>
#include <vector>

namespace quenlo {

class CellIndex {
 public:
  struct Entry {
    uint64_t cell = 0;
    uint32_t item = 0;
    auto operator<=>(const Entry&) const = default;
  };

  void Reserve(size_t n) { entries_.reserve(n); }
  void Add(uint64_t cell, uint32_t item) { entries_.push_back({cell, item}); }

  // After the last Add: entries by cell, then by item.
  void Build() {
    std::sort(entries_.begin(), entries_.end());
    size_t bits = 64;
    while (bits < 8 * entries_.size()) bits *= 2;
    mask_ = bits - 1;
    bits_.assign(bits / 64, 0);
    for (const Entry& e : entries_) bits_[(e.cell & mask_) / 64] |= uint64_t{1} << (e.cell % 64);
  }

  // The items filed under cell, by item. Cell keys are mixed hashes: their
  // low bits spread.
  std::span<const Entry> At(uint64_t cell) const {
    if ((bits_[(cell & mask_) / 64] & (uint64_t{1} << (cell % 64))) == 0) return {};
    const auto lo = std::lower_bound(entries_.begin(), entries_.end(), Entry{cell, 0});
    auto hi = lo;
    while (hi != entries_.end() && hi->cell == cell) ++hi;
    return std::span<const Entry>(entries_).subspan(static_cast<size_t>(lo - entries_.begin()),
                                                    static_cast<size_t>(hi - lo));
  }

 private:
  std::vector<Entry> entries_;
  std::vector<uint64_t> bits_ = {0};
  uint64_t mask_ = 63;
};

}  // namespace quenlo
