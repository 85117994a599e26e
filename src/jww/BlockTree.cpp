#include "jww/BlockTree.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <unordered_map>

#include "jww/JwwUnit.h"

namespace quenlo {

namespace {

// Index of the first definition with each number, so that a duplicate number
// resolves to the earlier definition.
std::unordered_map<uint32_t, int32_t> FirstDefinitionByNumber(
    const std::vector<TEntJwwBlockDef>& defs, int32_t count) {
  std::unordered_map<uint32_t, int32_t> first;
  first.reserve(static_cast<size_t>(count));
  for (int32_t k = 0; k < count; ++k) first.emplace(defs[k].nNumber, k);
  return first;
}

void Resolve(TEntJwwBlockTree& node, const std::unordered_map<uint32_t, int32_t>& first,
             std::vector<TEntJwwBlockDef>& defs) {
  node.defno = -1;
  node.name.clear();
  const auto it = first.find(node.no);
  if (it == first.end()) return;
  TEntJwwBlockDef& def = defs[it->second];
  node.name = def.strName;
  node.defno = it->second;
  def.ref_flag = true;
}

// Node of an insert from the main list.
TEntJwwBlockTree RootNode(const TEntJwwBlock& b) {
  TEntJwwBlockTree n;
  n.att = b.att;
  n.level = 0;
  n.parent = -1;
  n.no = b.nNumber;
  n.x = b.DPKijunTen_x;
  n.y = b.DPKijunTen_y;
  const double c = std::cos(b.radKaitenKaku), s = std::sin(b.radKaitenKaku);
  n.r1 = b.dBairitsuX * c;
  n.r2 = -b.dBairitsuY * s;
  n.r3 = b.dBairitsuX * s;
  n.r4 = b.dBairitsuY * c;
  return n;
}

// What a child takes from its parent node.
struct NodePlacement {
  int32_t level;
  double x, y, r1, r2, r3, r4;
};

NodePlacement PlacementOf(const TEntJwwBlockTree& n) {
  return {n.level, n.x, n.y, n.r1, n.r2, n.r3, n.r4};
}

// Node of insert c nested in the definition of node p (index parentIndex).
TEntJwwBlockTree ChildNode(const NodePlacement& p, int32_t parentIndex, const TEntJwwBlockDef& d,
                           const TEntJwwBlock& c) {
  TEntJwwBlockTree n;
  n.att = d.att;
  n.level = p.level + 1;
  n.parent = parentIndex;
  n.no = c.nNumber;
  const double t = c.DPKijunTen_x, u = c.DPKijunTen_y;
  const double l = c.dBairitsuX, m = c.dBairitsuY;
  const double co = std::cos(c.radKaitenKaku), so = std::sin(c.radKaitenKaku);
  n.x = p.x + p.r1 * t + p.r2 * u;
  n.y = p.y + p.r3 * t + p.r4 * u;
  n.r1 = p.r1 * l * co + p.r2 * l * so;
  n.r2 = -p.r1 * m * so + p.r2 * m * co;
  n.r3 = p.r3 * l * co + p.r4 * l * so;
  n.r4 = -p.r3 * m * so + p.r4 * m * co;
  return n;
}

}  // namespace

void TJwwData::MakeBlockTree() {
  EntBlockTree.clear();
  EntBlockTreeN = 0;
  // Counts are authoritative, but never trust one beyond its array.
  const int32_t defCount =
      std::clamp<int32_t>(EntBlockDefN, 0, static_cast<int32_t>(EntBlockDef.size()));
  for (int32_t k = 0; k < defCount; ++k) {
    EntBlockDef[k].ref_flag = false;
    EntBlockDef[k].ref_no = -1;
  }
  const int32_t rootCount =
      std::clamp<int32_t>(EntBlockN, 0, static_cast<int32_t>(EntBlock.size()));
  if (rootCount == 0) return;

  try {
    const auto first = FirstDefinitionByNumber(EntBlockDef, defCount);
    EntBlockTree.reserve(static_cast<size_t>(rootCount));
    for (int32_t i = 0; i < rootCount; ++i) {
      EntBlockTree.push_back(RootNode(EntBlock[i]));
      Resolve(EntBlockTree.back(), first, EntBlockDef);
    }

    // Breadth first: children are appended in the order their parents come.
    bool full = false;
    for (size_t i = 0; i < EntBlockTree.size() && !full; ++i) {
      if (EntBlockTree[i].defno < 0 || EntBlockTree[i].level >= kBlockTreeMaxLevel) continue;
      const NodePlacement p = PlacementOf(EntBlockTree[i]);  // the vector may reallocate below
      const TEntJwwBlockDef& d = EntBlockDef[EntBlockTree[i].defno];
      const int32_t n = std::clamp<int32_t>(d.mBlockN, 0, static_cast<int32_t>(d.mBlock.size()));
      for (int32_t j = 0; j < n; ++j) {
        if (EntBlockTree.size() >= static_cast<size_t>(kBlockTreeMaxNodes)) {
          full = true;
          break;
        }
        EntBlockTree.push_back(ChildNode(p, static_cast<int32_t>(i), d, d.mBlock[j]));
        Resolve(EntBlockTree.back(), first, EntBlockDef);
      }
    }
  } catch (const std::bad_alloc&) {
    // Out of memory counts as one more bound: the nodes made so far stay.
  }
  EntBlockTreeN = static_cast<int32_t>(EntBlockTree.size());

  int32_t k = 0;
  for (int32_t j = 0; j < defCount; ++j) {
    if (EntBlockDef[j].ref_flag) EntBlockDef[j].ref_no = k++;
  }
  EntBlockNum = k;
}

}  // namespace quenlo
