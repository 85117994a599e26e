/*
 * Supplies the header a new drawing starts from; a reset document gets it through TJwwData's
 * default header.
 */
#include "jww/ResetDocument.h"

#include <algorithm>
#include <iterator>

#include "jww/JwwUnit.h"

namespace quenlo {

TEntJwwHeader JwwHeaderDefaults() {
  TEntJwwHeader h;
  for (double* scale : {&h.dPrtBairitsu, &h.dMemoriHyoujiMin, &h.dMemoriX, &h.dMemoriY,
                        &h.dBairitsu, &h.dHanniBairitsu}) {
    *scale = 1.0;
  }
  std::fill(std::begin(h.abReserved1), std::end(h.abReserved1), uint8_t{0x20});
  // Only indices 1 to 8 are set; index 0 of the zoom-jump tables stays zero.
  for (int i = 1; i <= 8; ++i) {
    h.dZoomJumpBairitsu[i] = 1.0;
    h.nZoomJumpGLay[i] = -1;
  }
  return h;
}

void ResetDocument(TJwwData& doc) {
  // Move-assigning an empty document frees every list, keeping no capacity.
  doc = TJwwData{};
}

}  // namespace quenlo
