#pragma once

#include <cstdint>

namespace quenlo {

// Bounds of TJwwData::MakeBlockTree. A definition that inserts itself, directly
// or through others, would expand without end; expansion stops at either bound
// and the nodes made up to then stay in the tree and are drawn.
//
// Deepest nesting level a node may have (inserts of the main list are level 0).
inline constexpr int32_t kBlockTreeMaxLevel = 31;
// Node total beyond which no node is appended; the inserts of the main list
// always get their level-0 nodes, however many there are.
inline constexpr int32_t kBlockTreeMaxNodes = 1'000'000;

}  // namespace quenlo
