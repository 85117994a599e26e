#pragma once

// Folding values into 64-bit keys, and the grids values are quantised on.

#include <bit>
#include <cmath>
#include <cstdint>

namespace quenlo {

// Mixes v into h (a splitmix64 finaliser over h and v).
inline uint64_t KeyMix(uint64_t h, uint64_t v) {
  uint64_t z = h ^ (v + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2));
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
  return z ^ (z >> 31);
}

// Folds v into h with one multiply: each step is one-to-one in h, so
// sequences that differ in one value never fold alike. Spread the result
// with KeyMix before using its bits.
inline uint64_t KeyFold(uint64_t h, uint64_t v) {
  return std::rotl((h ^ v) * 0x9e3779b97f4a7c15ULL, 31);
}

namespace key_hash_detail {
// Beyond this a quantised value no longer fits; such values (and NaN) each
// get one fixed step, so a damaged record still equals itself.
inline constexpr double kMaxStep = 4e18;
inline int64_t Clamped(double r) {
  if (std::isnan(r)) return INT64_MIN;
  if (r > kMaxStep) return INT64_MAX;
  if (r < -kMaxStep) return INT64_MIN + 1;
  return static_cast<int64_t>(r);
}
}  // namespace key_hash_detail

// v to the nearest multiple of step, as a count of steps: values less than
// step apart share a step or lie in neighbouring ones.
inline int64_t Quantise(double v, double step) {
  return key_hash_detail::Clamped(std::floor(v / step + 0.5));
}

// The grid cell of side `cell` that v lies in.
inline int64_t GridCell(double v, double cell) {
  return key_hash_detail::Clamped(std::floor(v / cell));
}

}  // namespace quenlo
