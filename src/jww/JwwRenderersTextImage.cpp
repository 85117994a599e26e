// Texts, dimensions and images are not drawn yet: the driver already calls
// their renderers in their place in the drawing order, and the real renderers
// replace these empty ones.

#include "jww/JwwUnit.h"

namespace quenlo {

void TJwwData::GLDrawImage(TGraph&, bool, uint32_t, const TEntJwwMoji&) const {}

void TJwwData::GLDrawMoji(TGraph&, bool, uint32_t, const TEntJwwMoji&) const {}

void TJwwData::GLDrawSunpo(TGraph&, bool, bool, uint32_t, const TEntJwwSunpo&) const {}

void TJwwData::GLDrawImage2(TGraph&, bool, uint32_t, const TEntJwwMoji&, bool,
                            const TBlockTrans&) const {}

void TJwwData::GLDrawMoji2(TGraph&, bool, uint32_t, const TEntJwwMoji&, bool,
                           const TBlockTrans&) const {}

void TJwwData::GLDrawSunpo2(TGraph&, bool, bool, uint32_t, const TEntJwwSunpo&, bool,
                            const TBlockTrans&) const {}

}  // namespace quenlo
