#include "jww/BlockTree.h"

#include <cmath>
#include <new>
#include <unordered_map>

#include "jww/EntityBox.h"
#include "jww/JwwUnit.h"
#include "jww/UsedEntries.h"

namespace quenlo {

namespace {

// Entries in use, as an index bound (never above the stored count).
template <typename T>
int32_t Used(const std::vector<T>& v, int32_t n) {
  return static_cast<int32_t>(UsedEntries(v, n));
}

// Definition indices by number, resolved once: the first definition with a
// number wins, and every nested insert's target is looked up a single time
// however often its definition is expanded.
class DefinitionIndex {
 public:
  DefinitionIndex(const std::vector<TEntJwwBlockDef>& defs, int32_t count) : nested_(count) {
    first_.reserve(static_cast<size_t>(count));
    for (int32_t k = 0; k < count; ++k) first_.emplace(defs[k].nNumber, k);
    work_.resize(static_cast<size_t>(count));
    for (int32_t k = 0; k < count; ++k) {
      const TEntJwwBlockDef& d = defs[k];
      work_[k] = int64_t{1} + static_cast<int64_t>(DrawnCount(d.entities));
      const int32_t n = static_cast<int32_t>(d.entities.block.size());
      nested_[k].resize(static_cast<size_t>(n));
      for (int32_t j = 0; j < n; ++j) nested_[k][j] = Find(d.entities.block[j].nNumber);
    }
  }

  int32_t Find(uint32_t number) const {
    const auto it = first_.find(number);
    return it == first_.end() ? -1 : it->second;
  }
  // Targets of definition k's nested inserts, in order.
  const std::vector<int32_t>& Nested(int32_t k) const { return nested_[k]; }
  // Drawing work of a node resolved to definition k (-1: none).
  int64_t Work(int32_t k) const { return k < 0 ? 1 : work_[k]; }

 private:
  std::unordered_map<uint32_t, int32_t> first_;
  std::vector<std::vector<int32_t>> nested_;
  std::vector<int64_t> work_;
};

void Attach(TEntJwwBlockTree& node, int32_t defno, std::vector<TEntJwwBlockDef>& defs) {
  if (defno < 0) return;
  node.defno = defno;
  defs[defno].ref_flag = true;
}

// Node of an insert from the main list.
TEntJwwBlockTree RootNode(const TEntJwwBlock& b) {
  TEntJwwBlockTree n;
  n.att = b.att;
  n.level = 0;
  n.parent = -1;
  n.no = b.nNumber;
  const TBlockTrans t = BlockTransOf(b);
  n.x = t.bx;
  n.y = t.by;
  n.r1 = t.b1;
  n.r2 = t.b2;
  n.r3 = t.b3;
  n.r4 = t.b4;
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

const std::u16string* BlockTreeNodeName(const TJwwData& doc, const TEntJwwBlockTree& node) {
  if (node.defno < 0 || static_cast<size_t>(node.defno) >= doc.EntBlockDef.size()) return nullptr;
  return &doc.EntBlockDef[static_cast<size_t>(node.defno)].strName;
}

const char* BlockTreeCutName(BlockTreeCut cut) {
  switch (cut) {
    case BlockTreeCut::Level:
      return "level";
    case BlockTreeCut::Nodes:
      return "nodes";
    case BlockTreeCut::Work:
      return "work";
    case BlockTreeCut::Memory:
      return "memory";
    case BlockTreeCut::None:
      break;
  }
  return "";
}

BlockTreeCut BuildBlockTree(TJwwData& doc) {
  BlockTreeCut cut = BlockTreeCut::None;
  doc.EntBlockTree.clear();
  doc.EntBlockTreeN = 0;
  const int32_t defCount = Used(doc.EntBlockDef, doc.EntBlockDefN);
  for (int32_t k = 0; k < defCount; ++k) {
    doc.EntBlockDef[k].ref_flag = false;
    doc.EntBlockDef[k].ref_no = -1;
  }
  const int32_t rootCount = static_cast<int32_t>(doc.entities.block.size());
  if (rootCount == 0) return cut;

  try {
    const DefinitionIndex index(doc.EntBlockDef, defCount);
    int64_t work = 0;
    doc.EntBlockTree.reserve(static_cast<size_t>(rootCount));
    for (int32_t i = 0; i < rootCount; ++i) {
      doc.EntBlockTree.push_back(RootNode(doc.entities.block[i]));
      const int32_t defno = index.Find(doc.entities.block[i].nNumber);
      Attach(doc.EntBlockTree.back(), defno, doc.EntBlockDef);
      work += index.Work(defno);
    }

    // Breadth first: children are appended in the order their parents come.
    bool full = false;
    for (size_t i = 0; i < doc.EntBlockTree.size() && !full; ++i) {
      const int32_t pdef = doc.EntBlockTree[i].defno;
      if (pdef < 0) continue;
      const std::vector<int32_t>& targets = index.Nested(pdef);
      if (targets.empty()) continue;
      if (doc.EntBlockTree[i].level >= kBlockTreeMaxLevel) {
        cut = BlockTreeCut::Level;
        continue;
      }
      const NodePlacement p = PlacementOf(doc.EntBlockTree[i]);  // the vector may reallocate below
      const TEntJwwBlockDef& d = doc.EntBlockDef[pdef];
      for (size_t j = 0; j < targets.size(); ++j) {
        const int64_t w = index.Work(targets[j]);
        const bool manyNodes = doc.EntBlockTree.size() >= static_cast<size_t>(kBlockTreeMaxNodes);
        if (manyNodes || work + w > kBlockTreeMaxWork) {
          cut = manyNodes ? BlockTreeCut::Nodes : BlockTreeCut::Work;
          full = true;
          break;
        }
        doc.EntBlockTree.push_back(ChildNode(p, static_cast<int32_t>(i), d, d.entities.block[j]));
        Attach(doc.EntBlockTree.back(), targets[j], doc.EntBlockDef);
        work += w;
      }
    }
  } catch (const std::bad_alloc&) {
    // Out of memory counts as one more bound: the nodes made so far stay.
    cut = BlockTreeCut::Memory;
  }
  doc.EntBlockTreeN = static_cast<int32_t>(doc.EntBlockTree.size());

  int32_t k = 0;
  for (int32_t j = 0; j < defCount; ++j) {
    if (doc.EntBlockDef[j].ref_flag) doc.EntBlockDef[j].ref_no = k++;
  }
  doc.EntBlockNum = k;
  return cut;
}

}  // namespace quenlo
