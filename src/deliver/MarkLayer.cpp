/*
 * Counts the entities on each of the 256 layers, then picks the layer for revision marks by
 * searching from group kMarkGroup downward, and parses "G-L" layer names. DefaultMarkLayer relies
 * on ItemsPerLayer's counts and on the drawing's group and layer tables.
 */
#include "deliver/MarkLayer.h"

#include "jww/EntityWalk.h"
#include "jww/JwwUnit.h"

namespace quenlo {

namespace {

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// An empty name, or one of only ASCII or ideographic spaces, counts as no name.
bool Blank(const std::u16string& s) {
  for (char16_t c : s) {
    if (c != u' ' && c != u'\u3000') return false;
  }
  return true;
}

}  // namespace

std::array<size_t, kLayerCount> ItemsPerLayer(const TJwwData& d) {
  std::array<size_t, kLayerCount> n{};
  ForEachEntity(d, [&](const TEntityRef&, const auto& e) {
    // The writer files a group or layer above 15 under 0: count it there.
    const size_t group = e.att.nGLayer > 15 ? 0 : e.att.nGLayer;
    const size_t layer = e.att.nLayer > 15 ? 0 : e.att.nLayer;
    ++n[group * 16 + layer];
  });
  return n;
}

int DefaultMarkLayer(const TJwwData& d) {
  // Without full group and layer tables there is nothing to check, so no layer is offered.
  if (d.EntLgrp.size() < 16 || d.EntLay.size() < static_cast<size_t>(kLayerCount)) return -1;
  const std::array<size_t, kLayerCount> items = ItemsPerLayer(d);
  // The first pass skips groups whose anGLay is 0 and the second takes every group, so a free
  // layer in a shown group wins over one in a hidden group.
  for (const bool shownOnly : {true, false}) {
    for (int group = kMarkGroup; group >= 0; --group) {
      if (shownOnly && d.EntLgrp[static_cast<size_t>(group)].anGLay == 0) continue;
      for (int layer = 0; layer < 16; ++layer) {
        // Group 15, layer 0 gives index 240.
        const size_t index = static_cast<size_t>(group * 16 + layer);
        if (items[index] == 0 && Blank(d.EntLay[index].aStrLayName)) return static_cast<int>(index);
      }
    }
  }
  return -1;
}

int ParseLayerName(const std::string& s) {
  if (s.size() != 3 || s[1] != '-') return -1;
  const int group = HexValue(s[0]), layer = HexValue(s[2]);
  if (group < 0 || layer < 0) return -1;
  // "F-0" gives 15 * 16 + 0 = 240, and "a-3" gives 10 * 16 + 3 = 163.
  return group * 16 + layer;
}

}  // namespace quenlo
