#pragma once

#include <cstdint>

namespace quenlo {

struct TJwwData;
class TgraAttribute;

// Layer groups and layers of doc into the attribute set att it is drawn
// with (state, 1 / scale, names); tables never read leave the defaults.
void ApplyLayers(const TJwwData& doc, TgraAttribute& att);

// Attribute-set layer state (kLayerNormal, kLayerGray, kLayerHidden) of a layer from the
// stored states of its group and itself. A group in state 1 greys its
// visible layers; a layer in state 0 is hidden whatever its group.
int32_t LayerDrawState(int32_t groupState, int32_t layerState);

// The scale handed to the attribute set for a group's scale denominator: its
// reciprocal, or 1 when there is none (a header that stopped early).
double LayerGroupScale(double adScale);

}  // namespace quenlo
