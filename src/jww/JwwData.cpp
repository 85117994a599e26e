#include "jww/JwwUnit.h"

#include <algorithm>
#include <iterator>

namespace quenlo {

namespace {

// Gives the memory back: a slot may next hold a much smaller drawing.
template <typename T>
void Release(std::vector<T>& v) {
  std::vector<T>().swap(v);
}

void ReleaseLists(EntityLists& l) {
  Release(l.order);
  ForEachKind(l, [](TEntJwwKind, auto& list) { Release(list); });
}

}  // namespace

TJwwData::TJwwData() { DataInit(); }

TJwwData::~TJwwData() { DataFree(); }

void TJwwData::DataInit() {
  FileOutOpt = 0;
  Release(EntLgrp);
  Release(EntLay);
  Release(EntCol);
  Release(EntLtp1);
  Release(EntLtp2);
  Release(EntLtp3);
  Release(EntColS);
  Release(EntLtpS);
  Release(EntMoj);
  ReleaseLists(entities);
  Release(EntBlockDef);
  Release(EntBlockTree);
  EntBlockDefN = EntBlockTreeN = 0;
  EntBlockNum = 0;

  Enthd = TEntJwwHeader{};
  TEntJwwHeader& h = Enthd;
  h.dPrtBairitsu = 1.0;
  h.dMemoriHyoujiMin = 1.0;
  h.dMemoriX = 1.0;
  h.dMemoriY = 1.0;
  h.dBairitsu = 1.0;
  h.dHanniBairitsu = 1.0;
  // Jw_cad fills the reserved area with spaces.
  std::fill(std::begin(h.abReserved1), std::end(h.abReserved1), uint8_t{0x20});
  for (int i = 1; i <= 8; ++i) {
    h.dZoomJumpBairitsu[i] = 1.0;
    h.nZoomJumpGLay[i] = -1;
  }
  LastRead = JwwReadReport{};
  BindImageInit();
}

void TJwwData::DataFree() {
  // Release the definitions' own lists first so nothing of them stays reachable.
  for (TEntJwwBlockDef& d : EntBlockDef) {
    ReleaseLists(d.entities);
  }
  DataInit();
}

}  // namespace quenlo
