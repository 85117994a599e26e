#pragma once

#include "common/DrawBox.h"

namespace quenlo {

struct TJwwData;

// Bounding box of everything doc draws; an empty drawing gives before, and
// an axis without a single real coordinate keeps before's values.
TDrawBox DrawingExtents(const TJwwData& doc, const TDrawBox& before);

}  // namespace quenlo
