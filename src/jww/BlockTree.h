#pragma once

#include <cstdint>
#include <string>

namespace quenlo {

// Bounds of BuildBlockTree. A definition that inserts itself, directly
// or through others, would expand without end, and a few inserts of a large
// definition that double at every level would give the driver more to draw
// than it could finish. Expansion stops at the first bound reached; the nodes
// made up to then stay in the tree and are drawn. The inserts of the main list
// always get their level-0 nodes, however many there are.
//
// Deepest nesting level a node may have (inserts of the main list are level 0).
inline constexpr int32_t kBlockTreeMaxLevel = 31;
// Node total beyond which no node is appended.
inline constexpr int32_t kBlockTreeMaxNodes = 1'000'000;
// Drawing work of the whole tree beyond which no node is appended: each node
// counts 1 plus the entities of its definition's own lists (nested inserts
// are nodes of their own).
inline constexpr int64_t kBlockTreeMaxWork = 10'000'000;

// Which bound ended the expansion; None when every insert was flattened.
enum class BlockTreeCut : uint8_t { None, Level, Nodes, Work, Memory };

struct TJwwData;
struct TEntJwwBlockTree;

// Flattens doc's inserts into doc.EntBlockTree (breadth first, within the
// bounds above), marks the definitions the tree uses and numbers them; says
// which bound cut it.
BlockTreeCut BuildBlockTree(TJwwData& doc);

// The name of the definition a node draws (nodes copy nothing of their
// definition); nullptr for a node that resolved to none.
const std::u16string* BlockTreeNodeName(const TJwwData& doc, const TEntJwwBlockTree& node);

// A word for reports ("level", "nodes", "work", "memory"; "" for None).
const char* BlockTreeCutName(BlockTreeCut cut);

}  // namespace quenlo
