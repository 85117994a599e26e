#pragma once

// A list's count as the document stores it, never trusted beyond the array
// that holds the entries.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace quenlo {

// Entries in use: the count, bounded by what the array holds (after a read
// that stopped early an array may be longer than its count, never shorter).
template <typename T>
size_t UsedEntries(const std::vector<T>& v, int32_t n) {
  return n <= 0 ? 0 : std::min(v.size(), static_cast<size_t>(n));
}

template <typename T, typename F>
void ForEachUsed(const std::vector<T>& v, int32_t n, F&& f) {
  const size_t used = UsedEntries(v, n);
  for (size_t i = 0; i < used; ++i) f(v[i]);
}

}  // namespace quenlo
