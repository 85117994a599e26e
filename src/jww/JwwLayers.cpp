/*
 * Maps the document's layer tables onto the attribute set a drawing is shown with. Each of the 256
 * layers gets a state from its own and its group's stored states, its group's scale as a
 * reciprocal, and both names.
 */
#include "jww/JwwLayers.h"

#include <cmath>

#include "attributes/UnitGraAtt.h"
#include "jww/JwwUnit.h"

namespace quenlo {

namespace {
constexpr size_t kGroups = 16;
constexpr size_t kLayers = 256;
}  // namespace

int32_t LayerDrawState(int32_t groupState, int32_t layerState) {
  if (groupState == 0 || layerState == 0) return kLayerHidden;
  if (groupState == 1 || layerState == 1) return kLayerGray;
  return kLayerNormal;
}

double LayerGroupScale(double adScale) {
  const double sc = 1.0 / adScale;
  // A scale of 0 gives an infinite reciprocal, and NaN stays NaN; both fall back to 1.
  return std::isfinite(sc) ? sc : 1.0;
}

void ApplyLayers(const TJwwData& doc, TgraAttribute& att) {
  att.SetDefaultLayer();
  // Tables that were never read keep the defaults.
  if (doc.EntLgrp.size() < kGroups || doc.EntLay.size() < kLayers) return;
  for (size_t n = 0; n < kLayers; ++n) {
    // Layers are grouped 16 to a group, so layer 37 belongs to group 2.
    const TEntJwwLayerGroup& group = doc.EntLgrp[n / 16];
    const TEntJwwLayer& layer = doc.EntLay[n];
    att.SetAttrLayer(static_cast<int32_t>(n), LayerDrawState(group.anGLay, layer.aanLay),
                     LayerGroupScale(group.adScale), group.aStrGLayName, layer.aStrLayName);
  }
}

}  // namespace quenlo
