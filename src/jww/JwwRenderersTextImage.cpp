// Texts, dimensions and images are not drawn yet: the driver already calls
// their renderers in their place in the drawing order, and the real renderers
// replace these empty ones.

#include "jww/JwwUnit.h"

namespace quenlo {

void TJwwData::GLDrawImage(bool, uint32_t, const TEntJwwMoji&) const {}

void TJwwData::GLDrawMoji(bool, uint32_t, const TEntJwwMoji&) const {}

void TJwwData::GLDrawSunpo(bool, bool, uint32_t, const TEntJwwSunpo&) const {}

void TJwwData::GLDrawImage2(bool, uint32_t, const TEntJwwMoji&, bool, double, double, double,
                            double, double, double, double) const {}

void TJwwData::GLDrawMoji2(bool, uint32_t, const TEntJwwMoji&, bool, double, double, double, double,
                           double, double, double) const {}

void TJwwData::GLDrawSunpo2(bool, bool, uint32_t, const TEntJwwSunpo&, bool, double, double, double,
                            double, double, double, double) const {}

}  // namespace quenlo
