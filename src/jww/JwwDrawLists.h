#pragma once

// The six drawable entity lists of a document or of a block definition, seen
// alike, for the passes that walk both (extents, drawing).

#include <cstddef>
#include <cstdint>
#include <vector>

#include "jww/JwwUnit.h"
#include "jww/UsedEntries.h"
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

}  // namespace quenlo
