#pragma once

// Debian's emscripten ships a libc++ without std::ranges::for_each, which the
// core uses on whole containers; this stands in for that form only.

#include <version>

#if !defined(__cpp_lib_ranges)
#include <functional>
#include <utility>

namespace std::ranges {
struct ForEachRange {
  template <class R, class F>
  constexpr F operator()(R&& r, F f) const {
    for (auto&& x : r) std::invoke(f, x);
    return f;
  }
};
inline constexpr ForEachRange for_each{};
}  // namespace std::ranges
#endif
