#pragma once

// One Jw_cad drawing in memory, as plain data: header, tables, entity lists,
// block definitions, the flattened block tree and the bound images. It is
// read and written by the free functions of jww/JwwRead.h and
// jww/JwwWrite.h; what is derived from it lives in a LoadedDrawing.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "jww/BlockTree.h"
#include "jww/EntityLists.h"
#include "jww/ResetDocument.h"
#include "jww/jwwtype.h"
#include "render/BlockTrans.h"

namespace quenlo {

class BindImageSource;

// Versions of drawings that are read; others are refused.
inline constexpr int32_t kJwwLowestVersion = 220;
inline constexpr int32_t kJwwHighestVersion = 700;

struct TJwwData {
  TEntJwwHeader Enthd = JwwHeaderDefaults();
  std::vector<TEntJwwLayerGroup> EntLgrp;    // 16
  std::vector<TEntJwwLayer> EntLay;          // 256, group * 16 + layer
  std::vector<TEntJwwColorNo> EntCol;        // 10; 0 is the background
  std::vector<TEntJwwLineTypeNo> EntLtp1;    // 8
  std::vector<TEntJwwRandomLineNo> EntLtp2;  // 5
  std::vector<TEntJwwLineTypeNo> EntLtp3;    // 4
  std::vector<TEntJwwColorExNo> EntColS;     // 257
  std::vector<TEntJwwLineTypeExNo> EntLtpS;  // 33
  std::vector<TEntJwwMojiType> EntMoj;       // 10
  EntityLists entities;                      // the main list; order has n1 entries
  std::vector<TEntJwwBlockDef> EntBlockDef;
  int32_t EntBlockDefN = 0;
  // The inserts flattened by BuildBlockTree (the reader builds it): kept
  // here, where the comparison and the writer read it beside the lists.
  std::vector<TEntJwwBlockTree> EntBlockTree;
  int32_t EntBlockTreeN = 0;
  int32_t EntBlockNum = 0;  // referenced block definitions

  // The image list as read (empty unless the reader was asked for it),
  // with the bytes it was asked to keep.
  std::vector<TBindImageType> BindImage;
  int32_t BindImageN = 0;
  // The kept images as draws find them by name; set by the reader.
  std::shared_ptr<const BindImageSource> BoundImages;
};

}  // namespace quenlo
