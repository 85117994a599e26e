#pragma once

// Which layer of a drawing the revision marks go on: one that holds nothing,
// so the marks can be shown, hidden or deleted as one in Jw_cad.

#include <array>
#include <cstddef>
#include <string>

namespace quenlo {

class TJwwData;

inline constexpr int kLayerCount = 256;
// Marks go in group F (the last) unless the drawing uses all of it.
inline constexpr int kMarkGroup = 15;

// Entities (of the main list and of every block definition) per layer index,
// group * 16 + layer.
std::array<size_t, kLayerCount> ItemsPerLayer(const TJwwData& d);

// The first layer that holds nothing and has no name: group F first, then E,
// D, ... 0, layers 0 to F within each; a group that is shown before any
// hidden one. -1 when there is none.
int DefaultMarkLayer(const TJwwData& d);

// "F-0" (group and layer, one hexadecimal digit each, either case) as a layer
// index; -1 for anything else. LayerName (compare/ChangeText.h) writes it.
int ParseLayerName(const std::string& s);

}  // namespace quenlo
