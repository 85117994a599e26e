#pragma once

// One Jw_cad drawing in memory: header, tables, entity lists, block
// definitions, the flattened block tree and the bound images. It is read
// and written by the free functions of jww/JwwRead.h and jww/JwwWrite.h.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "jww/BindImageUse.h"
#include "jww/BlockTree.h"
#include "jww/EntityLists.h"
#include "jww/JwwReadReport.h"
#include "jww/jwwtype.h"
#include "render/BlockTrans.h"

namespace quenlo {

class BindImageSource;
class JwwStream;

// Versions of drawings that are read; others are refused.
inline constexpr int32_t kJwwLowestVersion = 220;
inline constexpr int32_t kJwwHighestVersion = 700;

class TJwwData {
 public:
  TJwwData();
  virtual ~TJwwData();
  TJwwData(const TJwwData&) = delete;
  TJwwData& operator=(const TJwwData&) = delete;

  TEntJwwHeader Enthd;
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
  std::vector<TEntJwwBlockTree> EntBlockTree;
  int32_t EntBlockTreeN = 0;
  int32_t EntBlockNum = 0;  // referenced block definitions

  // The folder a slot names for its drawing (ends with '/'); reading and
  // drawing never write or read there.
  std::u16string BindImageFolder;
  std::vector<TBindImageType> BindImage;
  int32_t BindImageN = 0;
  bool BindImageExp = false;  // keep bound images' bytes while reading
  bool BindImageExr = false;  // read the image list even when not keeping them
  bool BindImageAll = false;  // with BindImageExp: keep every image, not only those a text shows
  BindImageBudget ImageBudget;  // bounds and use of the kept images since BindImageInit
  // The kept images as draws find them by name; set by the reader.
  std::shared_ptr<const BindImageSource> BoundImages;
  int32_t FileOutOpt = 0;

  JwwReadReport LastRead;  // of the last read (jww/JwwRead.h)

  // Empties the document and sets the header defaults.
  void DataInit();
  // Empties the block definitions' own lists, then DataInit.
  void DataFree();

  // ---- writing (jww/JwwWrite.h): the options it reads of the document
  // FileOutOpt := n for 0..15, else 0 (bit 1: image names without path,
  // bit 8: bound-image names without "%temp%").
  void SetFileOutOption(int32_t n);
  // The number a definition numbered n is written with: its running number
  // when referenced, n when not, 0 when no definition has that number.
  uint32_t ChangeBlockNo(uint32_t n) const;
  // Gzip-compresses the kept uncompressed bound images (names get ".gz").
  void BindImagePack();
  // Writes the usable (decompressed) bound images into the folder dst.
  void BindImageCopy(const std::u16string& dst) const;

  // Bound images (BindImage.cpp).
  void BindImageInit();
  // The bound-image section after the block definitions (version 700 on),
  // from the reader's position. False only when reading must stop (a count
  // that cannot be held); short data is not an error.
  bool BindImageRead(JwwStream& s);

};

}  // namespace quenlo
