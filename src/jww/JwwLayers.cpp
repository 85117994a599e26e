#include "jww/JwwLayers.h"

#include <cmath>

#include "attributes/UnitGraAtt.h"
#include "common/UnitVal.h"
#include "jww/JwwUnit.h"

namespace quenlo {

namespace {
constexpr int32_t kShown = 1;
constexpr int32_t kGrey = 2;
constexpr int32_t kHidden = 3;
constexpr size_t kGroups = 16;
constexpr size_t kLayers = 256;
}  // namespace

int32_t LayerDrawState(int32_t groupState, int32_t layerState) {
  if (groupState == 0 || layerState == 0) return kHidden;
  if (groupState == 1 || layerState == 1) return kGrey;
  return kShown;
}

double LayerGroupScale(double adScale) {
  const double sc = 1.0 / adScale;
  return std::isfinite(sc) ? sc : 1.0;
}

void TJwwData::SetGAttLayer() const {
  if (GAtt == nullptr) return;
  GAtt->SetDefaultLayer();
  // Tables that were never read keep the defaults.
  if (EntLgrp.size() < kGroups || EntLay.size() < kLayers) return;
  for (size_t n = 0; n < kLayers; ++n) {
    const TEntJwwLayerGroup& group = EntLgrp[n / 16];
    const TEntJwwLayer& layer = EntLay[n];
    GAtt->SetAttrLayer(static_cast<int32_t>(n), LayerDrawState(group.anGLay, layer.aanLay),
                       LayerGroupScale(group.adScale), group.aStrGLayName, layer.aStrLayName);
  }
}

}  // namespace quenlo
