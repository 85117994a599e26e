#pragma once

// The cloud a revision is marked with: a closed chain of arcs bulging outward
// around a box, the way a checker draws it by hand.

#include <vector>

#include "common/DrawBox.h"

namespace quenlo {

// One arc of a cloud: centre, radius, and the counter-clockwise sweep from
// `start`, angles in radians.
struct CloudArc {
  double cx = 0, cy = 0, r = 0;
  double start = 0, sweep = 0;
};

// About the most arcs one cloud gets (each side rounds its own count): a change spanning a whole
// sheet at a fine arc size gets longer arcs rather than hundreds of thousands of them.
inline constexpr int kMaxCloudArcs = 600;

// Arcs of about `chord` mm (end to end) around `box` widened by half a chord
// on every side, so the cloud clears what it marks; a box of one point or one
// line still gets a ring. The chain runs counter-clockwise from the
// bottom-left corner and each arc ends where the next begins. None for an
// empty or non-finite box or a chord that is not a positive finite length.
std::vector<CloudArc> RevisionCloud(const TDrawBox& box, double chord);

}  // namespace quenlo
