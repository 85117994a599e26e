#pragma once

// The six drawable entity lists of a document or of a block definition, seen
// alike, for the passes that walk both (extents, drawing).

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "jww/JwwUnit.h"
#include "jww/jwwtype.h"

namespace quenlo {

struct JwwListsView {
  const std::vector<TEntJwwLine>& line;
  int32_t lineN;
  const std::vector<TEntJwwEnko>& enko;
  int32_t enkoN;
  const std::vector<TEntJwwTen>& ten;
  int32_t tenN;
  const std::vector<TEntJwwMoji>& moji;
  int32_t mojiN;
  const std::vector<TEntJwwSunpo>& sunpo;
  int32_t sunpoN;
  const std::vector<TEntJwwSolid>& solid;
  int32_t solidN;

  static JwwListsView Of(const TJwwData& d) {
    return {d.EntLine, d.EntLineN, d.EntEnko,  d.EntEnkoN,  d.EntTen,   d.EntTenN,
            d.EntMoji, d.EntMojiN, d.EntSunpo, d.EntSunpoN, d.EntSolid, d.EntSolidN};
  }
  static JwwListsView Of(const TEntJwwBlockDef& d) {
    return {d.mLine, d.mLineN, d.mEnko,  d.mEnkoN,  d.mTen,   d.mTenN,
            d.mMoji, d.mMojiN, d.mSunpo, d.mSunpoN, d.mSolid, d.mSolidN};
  }
};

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
