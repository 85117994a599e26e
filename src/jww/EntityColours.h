#pragma once

// A colour per entity for one draw (highlight mode): the driver asks before
// each entity it draws and sets the draw's single-colour override to the
// answer. A colour whose alpha is 0 leaves the entity out of the draw.

#include <cstdint>

#include "jww/EntityWalk.h"

namespace quenlo {

class TEntityColours {
 public:
  // ref names an entity of the main list (node -1) or of the definition
  // drawn through block tree node `node`.
  virtual uint32_t ColourOf(const TEntityRef& ref, int32_t node) const = 0;

 protected:
  ~TEntityColours() = default;
};

inline bool LeftOut(uint32_t argb) { return (argb >> 24) == 0; }

}  // namespace quenlo
