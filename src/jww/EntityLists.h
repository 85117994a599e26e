#pragma once

// The entity lists of the main list or of one block definition: the objects
// in file order and one list per kind. A list's count is its size, so no
// count can disagree with what it holds. This is the one place that names
// the seven kinds: their codes, their class names in the file and the words
// that count them.

#include <cstddef>
#include <cstdint>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "jww/jwwtype.h"

namespace quenlo {

struct EntityLists {
  // Every object in file order; EntType 0 for one that could not be read.
  std::vector<TEntJwwNo> order;
  std::vector<TEntJwwLine> line;
  std::vector<TEntJwwEnko> enko;
  std::vector<TEntJwwTen> ten;
  std::vector<TEntJwwMoji> moji;
  std::vector<TEntJwwSunpo> sunpo;
  std::vector<TEntJwwSolid> solid;
  std::vector<TEntJwwBlock> block;

  bool operator==(const EntityLists&) const = default;
};

// A block definition: its head and its own lists.
struct TEntJwwBlockDef {
  TEntJwwAttr att;
  uint32_t nNumber = 0;
  uint32_t bRefferd = 0;
  uint32_t dtime = 0;
  // dtime as the file stored it and, when its top bit is set, the 8 bytes
  // after it: written back unchanged so a definition keeps its time stamp.
  uint32_t dtimeStored = 0;
  uint8_t dtimeTail[8] = {};
  std::u16string strName;
  EntityLists entities;
  bool ref_flag = false;
  int32_t ref_no = -1;

  bool operator==(const TEntJwwBlockDef&) const = default;
};

// Calls f(kind, list) for the seven kind lists of l (const or not) in the
// order the layers stack them: solids, lines, arcs, points, texts (placed
// images among them), dimensions, then the block inserts.
template <typename Lists, typename F>
void ForEachKind(Lists& l, F&& f) {
  f(kJwwSolid, l.solid);
  f(kJwwLine, l.line);
  f(kJwwEnko, l.enko);
  f(kJwwTen, l.ten);
  f(kJwwMoji, l.moji);
  f(kJwwSunpo, l.sunpo);
  f(kJwwBlock, l.block);
}

// Appends rec to the list of its type and to the file order.
template <typename T>
void AppendEntity(EntityLists& l, T rec) {
  ForEachKind(l, [&](TEntJwwKind kind, auto& list) {
    if constexpr (std::is_same_v<typename std::decay_t<decltype(list)>::value_type, T>) {
      l.order.push_back(TEntJwwNo{kind, static_cast<int32_t>(list.size())});
      list.push_back(std::move(rec));
    }
  });
}

// Entities that are drawn (inserts excluded): the work a list gives a draw.
inline size_t DrawnCount(const EntityLists& l) {
  size_t n = 0;
  ForEachKind(l, [&n](TEntJwwKind kind, const auto& list) {
    if (kind != kJwwBlock) n += list.size();
  });
  return n;
}

// Whether code names one of the seven kinds.
inline bool IsEntityKind(int32_t code) { return code >= kJwwLine && code <= kJwwBlock; }

// The class a kind's objects declare in the file ("CDataSen" ...), and the
// block definition's; nullptr for other codes.
inline const char* KindClassName(int32_t code) {
  constexpr const char* kNames[] = {nullptr,      "CDataSen",   "CDataEnko",
                                    "CDataTen",   "CDataMoji",  "CDataSunpou",
                                    "CDataSolid", "CDataBlock", "CDataList"};
  return code >= kJwwLine && code <= kBlockDefKind ? kNames[code] : nullptr;
}

// What a count of a kind is called ("lines", "arcs" ...); nullptr for other codes.
inline const char* KindPluralName(int32_t code) {
  constexpr const char* kNames[] = {nullptr, "lines",      "arcs",   "points",
                                    "texts", "dimensions", "solids", "inserts"};
  return IsEntityKind(code) ? kNames[code] : nullptr;
}

}  // namespace quenlo
