#pragma once

// Where a renderer puts an entity: the main list as it stands (the
// identity), or the contents of a block tree node through the node's
// transform. The engine draws the identity through its plain operations and
// a block through its block forms, whose curve sampling differs.

#include <cstdint>

#include "common/Types.h"
#include "render/BlockTrans.h"

namespace quenlo {

class TDrawTransform {
 public:
  // The main list.
  static TDrawTransform Identity() { return TDrawTransform(TBlockTrans{}, true, true); }
  // A block tree node's transform b; ownScale (the insert's flag 64) draws
  // the contents at scale 1, and their texts with their own group's scale.
  static TDrawTransform OfBlock(const TBlockTrans& b, bool ownScale) {
    return TDrawTransform(b, ownScale, false);
  }

  bool IsIdentity() const { return identity_; }
  // The node's transform as stored (a recomputed dimension value measures
  // through it).
  const TBlockTrans& Stored() const { return stored_; }
  // The transform entities are drawn through: scale 1 when ownScale.
  const TBlockTrans& Drawn() const { return drawn_; }
  // Drawn(), or nullptr for the identity: what the engine's curve and
  // fill operations take.
  const TBlockTrans* Block() const { return identity_ ? nullptr : &drawn_; }
  // A text takes its own layer group's scale (else the insert's stands).
  bool OwnScale() const { return ownScale_; }

  TGraph_Point Map(double u, double v) const {
    return identity_ ? TGraph_Point{u, v} : drawn_.Map(u, v);
  }

 private:
  TDrawTransform(const TBlockTrans& b, bool ownScale, bool identity)
      : stored_(b), drawn_(b), ownScale_(ownScale), identity_(identity) {
    if (ownScale) drawn_.sc = 1;
  }

  TBlockTrans stored_;
  TBlockTrans drawn_;
  bool ownScale_;
  bool identity_;
};

// A point as drawn under transform t. A marker point (isMarker: it carries
// code, angle and scale) keeps code and scale and turns with the block's
// local x axis (a half turn more when b1 < 0); any other point is plain:
// code 0, angle 0, scale 1.
struct TPointMarker {
  TGraph_Point at;
  int32_t code = 0;
  double angle = 0;
  double scale = 1;
};
TPointMarker PlacePointMarker(double x, double y, double angle, double scale, bool isMarker,
                              int32_t code, const TDrawTransform& t);

}  // namespace quenlo
