/*
 * Builds the keyed item lists the matcher works on. DefinitionDigests computes, lazily and with
 * memoising, an order-free digest of each block definition. ChangedDefinitions uses these to flag
 * every definition that cannot be matched to a uniquely named definition of the other drawing with
 * an equal digest. CollectItems walks the main lists and then the block tree, emitting a key and a
 * source for each entity and each shown insert. For inserts of a flagged definition it also emits
 * that definition's contents as placed by the insert, until the work bound is spent.
 */
#include "compare/CompareItems.h"

#include <algorithm>
#include <string>
#include <type_traits>
#include <unordered_map>

#include "compare/KeyHash.h"
#include "jww/BlockTree.h"
#include "jww/EntityBox.h"
#include "jww/EntityWalk.h"
#include "jww/SettingsText.h"

namespace quenlo {

namespace {

template <typename E>
constexpr bool kIsInsert = std::is_same_v<std::decay_t<E>, TEntJwwBlock>;

// Digest of what each definition draws, in its own coordinates: the keys of
// its entities and nested inserts summed (order-free), each nested insert
// folded with the digest of the definition it inserts.
class DefinitionDigests {
 public:
  DefinitionDigests(const TJwwData& doc, double tol)
      : doc_(doc), tol_(tol), count_(UsedEntries(doc.EntBlockDef, doc.EntBlockDefN)) {
    digest_.assign(count_, 0);
    state_.assign(count_, kTodo);
    // emplace keeps the first definition when a number appears twice.
    for (size_t k = 0; k < count_; ++k) first_.emplace(doc.EntBlockDef[k].nNumber, k);
  }

  uint64_t Of(size_t k, int32_t depth = 0) {
    // Each definition is walked only once, however many inserts reach it.
    if (state_[k] == kDone) return digest_[k];
    // A definition inside itself, or nested past the block tree's bound.
    if (state_[k] == kBusy || depth > kBlockTreeMaxLevel) return kCyclic;
    state_[k] = kBusy;
    const TEntJwwBlockDef& d = doc_.EntBlockDef[k];
    // The definition's layer and pen style take part in the digest along with its contents.
    uint64_t sum = KeyMix(LayerIndex(d.att), d.att.nPenStyle);
    TItemForm f;
    ForEachEntity(d.entities, static_cast<int32_t>(k), [&](const TEntityRef&, const auto& e) {
      if constexpr (kIsInsert<decltype(e)>) {
        const auto it = first_.find(e.nNumber);
        const bool found = it != first_.end();
        InsertForm(d.att, BlockTransOf(e), found ? &doc_.EntBlockDef[it->second].strName : nullptr,
                   e.nNumber, f);
        // A nested insert adds its own key mixed with the inserted definition's digest; a number
        // with no definition mixes in 0.
        sum += KeyMix(ItemKey(f, tol_), found ? Of(it->second, depth + 1) : 0);
      } else {
        // Entities are formed with no transform, so the digest is in the definition's own
        // coordinates.
        EntityForm(e, TBlockTrans{}, f);
        // Summing makes the digest independent of the order of entities.
        sum += ItemKey(f, tol_);
      }
    });
    state_[k] = kDone;
    digest_[k] = sum;
    return sum;
  }

  size_t size() const { return count_; }

 private:
  static constexpr uint8_t kTodo = 0, kBusy = 1, kDone = 2;
  static constexpr uint64_t kCyclic = 0x6379636c6963ULL;

  const TJwwData& doc_;
  double tol_;
  size_t count_;
  std::vector<uint64_t> digest_;
  std::vector<uint8_t> state_;
  std::unordered_map<uint32_t, size_t> first_;
};

// The string an entity's form carries, which counts towards its work.
template <typename E>
const std::u16string* ItemString(const E& e) {
  if constexpr (std::is_same_v<E, TEntJwwMoji>) {
    return &e.str;
  } else if constexpr (std::is_same_v<E, TEntJwwSunpo>) {
    return &e.Moji.str;
  } else {
    return nullptr;
  }
}

struct NamedDigest {
  uint64_t digest = 0;
  int count = 0;
};

std::unordered_map<std::u16string, NamedDigest> ByName(const TJwwData& doc, DefinitionDigests& dd) {
  std::unordered_map<std::u16string, NamedDigest> m;
  for (size_t k = 0; k < dd.size(); ++k) {
    // Definitions that share a name share an entry: count says how many there are, and digest
    // holds the last one's.
    NamedDigest& n = m[doc.EntBlockDef[k].strName];
    n.digest = dd.Of(k);
    ++n.count;
  }
  return m;
}

}  // namespace

std::vector<uint64_t> DefinitionDigestsOf(const TJwwData& doc, double tol) {
  DefinitionDigests dd(doc, tol);
  std::vector<uint64_t> out(dd.size());
  for (size_t k = 0; k < dd.size(); ++k) out[k] = dd.Of(k);
  return out;
}

std::vector<char> ChangedDefinitions(const TJwwData& doc, const TJwwData& other, double tol) {
  DefinitionDigests mine(doc, tol), theirs(other, tol);
  const auto otherByName = ByName(other, theirs);
  const auto myByName = ByName(doc, mine);
  // Every definition starts as changed; a flag is cleared only for a name that is unique on both
  // sides with equal digests.
  std::vector<char> changed(mine.size(), 1);
  for (size_t k = 0; k < mine.size(); ++k) {
    const std::u16string& name = doc.EntBlockDef[k].strName;
    const auto it = otherByName.find(name);
    // A name used twice cannot say which definition is which: compare contents.
    if (it == otherByName.end() || it->second.count != 1 || myByName.at(name).count != 1) continue;
    changed[k] = it->second.digest != mine.Of(k);
  }
  return changed;
}

bool CollectItems(const TJwwData& doc, const std::vector<char>& changedDefs, TGraph_Point shift,
                  double tol, size_t maxWork, std::vector<TCompareItem>& out,
                  const TListFlags* paired) {
  out.clear();
  const size_t nodes = UsedEntries(doc.EntBlockTree, doc.EntBlockTreeN);
  // The reservation counts drawn records less those already paired, plus block tree nodes, capped
  // at the bound.
  size_t drawn = DrawnCount(doc.entities);
  if (paired != nullptr) {
    for (const std::vector<uint8_t>& flags : *paired) {
      drawn -= static_cast<size_t>(std::count(flags.begin(), flags.end(), uint8_t{1}));
    }
  }
  out.reserve(std::min(drawn + nodes, maxWork));
  TItemForm f;
  size_t work = 0;
  bool whole = true;
  // False once the bound is reached: the item is left out, and all after it.
  auto spend = [&](const std::u16string* text) {
    work += 1 + (text != nullptr ? text->size() / kCharsPerWork : 0);
    if (work <= maxWork) return true;
    whole = false;
    return false;
  };
  auto add = [&](const TItemSource& src) {
    // Once the bound is passed, every later add fails at once and the entity walks return early.
    if (!spend(f.text)) return false;
    ShiftForm(f, shift);
    out.push_back({ItemKey(f, tol), src});
    return true;
  };
  auto addEntities = [&](const EntityLists& lists, int32_t def, int32_t node,
                         const TBlockTrans& t) {
    ForEachEntity(lists, def, [&](const TEntityRef& r, const auto& e) {
      if constexpr (!kIsInsert<decltype(e)>) {
        // Settings texts are never items.
        if (!whole || IsSettingsText(e)) return;
        // Paired already, but still counted against the bound.
        if (def < 0 && paired != nullptr && (*paired)[r.kind][static_cast<size_t>(r.index)] != 0) {
          spend(ItemString(e));
          return;
        }
        EntityForm(e, t, f);
        add({r, node});
      }
    });
  };
  // The main lists use no definition, no node and no transform.
  addEntities(doc.entities, -1, -1, TBlockTrans{});

  auto changed = [&](int32_t defno) {
    return defno >= 0 && static_cast<size_t>(defno) < changedDefs.size() && changedDefs[defno] != 0;
  };
  // A nested insert is an item of its own only where its parent's contents are.
  std::vector<char> shown(nodes, 0);
  for (size_t i = 0; i < nodes && whole; ++i) {
    const TEntJwwBlockTree& n = doc.EntBlockTree[i];
    // A node whose parent is not an earlier node is taken as a root, so shown[n.parent] is read
    // only after it has been set.
    const bool root = n.parent < 0 || static_cast<size_t>(n.parent) >= i;
    // A nested insert is an item only when its parent insert is shown and the parent's definition
    // is changed; otherwise the parent's own item covers it.
    shown[i] = root || (shown[n.parent] != 0 && changed(doc.EntBlockTree[n.parent].defno));
    if (shown[i] == 0) continue;
    const TBlockTrans t = BlockTransOf(n);
    const int32_t node = static_cast<int32_t>(i);
    InsertForm(n.att, t, BlockTreeNodeName(doc, n), n.no, f);
    // The node index also serves as the insert's record index, but only while it is below the
    // number of insert records; otherwise the index is -1.
    if (!add({{kJwwBlock, i < doc.entities.block.size() ? node : -1, -1}, node})) {
      break;
    }
    // A changed definition's contents are added under this node's transform, tagged with the
    // definition and the node.
    if (changed(n.defno)) addEntities(doc.EntBlockDef[n.defno].entities, n.defno, node, t);
  }
  return whole;
}

}  // namespace quenlo
