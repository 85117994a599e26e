#pragma once

// An entity list in file order (the main list or a block definition's): its
// entries and the arrays they index, for the passes that follow file order
// (writing, dumping).

#include <cstddef>
#include <cstdint>
#include <vector>

#include "jww/JwwDrawLists.h"
#include "jww/JwwUnit.h"
#include "jww/UsedEntries.h"
#include "jww/jwwtype.h"

namespace quenlo {

struct JwwObjectList {
  const std::vector<TEntJwwNo>& no;
  JwwListsView lists;
  const std::vector<TEntJwwBlock>& block;
  int32_t blockN;

  static JwwObjectList Of(const TJwwData& d) {
    return {d.EntNo, JwwListsView::Of(d), d.EntBlock, d.EntBlockN};
  }
  static JwwObjectList Of(const TEntJwwBlockDef& d) {
    return {d.mNo, JwwListsView::Of(d), d.mBlock, d.mBlockN};
  }

  // Whether an entry names an object the list holds (kind 0 marks one the
  // reader dropped).
  bool Holds(const TEntJwwNo& e) const {
    if (e.EntNo < 0) return false;
    const size_t i = static_cast<size_t>(e.EntNo);
    const JwwListsView& l = lists;
    switch (e.EntType) {
      case kJwwLine: return i < UsedEntries(l.line, l.lineN);
      case kJwwEnko: return i < UsedEntries(l.enko, l.enkoN);
      case kJwwTen: return i < UsedEntries(l.ten, l.tenN);
      case kJwwMoji: return i < UsedEntries(l.moji, l.mojiN);
      case kJwwSunpo: return i < UsedEntries(l.sunpo, l.sunpoN);
      case kJwwSolid: return i < UsedEntries(l.solid, l.solidN);
      case kJwwBlock: return i < UsedEntries(block, blockN);
      default: return false;
    }
  }
};

}  // namespace quenlo
