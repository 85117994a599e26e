#pragma once

// One Jw_cad drawing in memory: header, tables, entity lists, block
// definitions, the flattened block tree and the bound images.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "jww/jwwtype.h"

namespace quenlo {

class JwwStream;

// Versions of drawings that are read; others are refused.
inline constexpr int32_t kJwwLowestVersion = 220;
inline constexpr int32_t kJwwHighestVersion = 700;

// Where and why the last read ended (for tools; the viewer only needs the result).
struct JwwReadReport {
  size_t fileSize = 0;
  size_t bytesConsumed = 0;  // stream position when the read ended
  bool complete = false;
  std::string stopReason;      // empty after a complete read
  int32_t droppedObjects = 0;  // objects of a list whose record could not be read
};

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
  std::vector<TEntJwwNo> EntNo;              // main list in file order, n1 entries

  std::vector<TEntJwwLine> EntLine;
  int32_t EntLineN = 0;
  std::vector<TEntJwwEnko> EntEnko;
  int32_t EntEnkoN = 0;
  std::vector<TEntJwwTen> EntTen;
  int32_t EntTenN = 0;
  std::vector<TEntJwwMoji> EntMoji;
  int32_t EntMojiN = 0;
  std::vector<TEntJwwSunpo> EntSunpo;
  int32_t EntSunpoN = 0;
  std::vector<TEntJwwSolid> EntSolid;
  int32_t EntSolidN = 0;
  std::vector<TEntJwwBlock> EntBlock;
  int32_t EntBlockN = 0;
  std::vector<TEntJwwBlockDef> EntBlockDef;
  int32_t EntBlockDefN = 0;
  std::vector<TEntJwwBlockTree> EntBlockTree;
  int32_t EntBlockTreeN = 0;
  int32_t EntBlockNum = 0;  // referenced block definitions

  std::u16string BindImageFolder;  // ends with '/'
  std::vector<TBindImageType> BindImage;
  int32_t BindImageN = 0;
  bool BindImageExp = false;  // write bound images into BindImageFolder while reading
  bool BindImageExr = false;  // read the image list even when not writing
  int32_t FileOutOpt = 0;

  JwwReadReport LastRead;  // of the last FileIn / FileHeaderIn

  // Empties the document and sets the header defaults.
  void DataInit();
  // Empties the block definitions' own lists, then DataInit.
  void DataFree();

  // Magic "JwwData." and a version in 220..700; touches nothing.
  bool FileCheck(const std::u16string& FName) const;
  static bool FileCheckBuffer(const uint8_t* data, size_t size);
  // DataInit, then the header alone.
  bool FileHeaderIn(const std::u16string& FName);
  bool FileHeaderInBuffer(const uint8_t* data, size_t size);
  // The whole drawing: true when read to the end; false keeps what was read.
  bool FileIn(const std::u16string& FName);
  bool FileInBuffer(const uint8_t* data, size_t size);

  // Block tree (BlockTree.cpp).
  void MakeBlockTree();

  // Bound images (BindImage.cpp).
  void BindImageInit();
  void BindImageExplode();
  void BindImageDeleteGzFile();
  void BindImageDeleteNonGzFile();
  void BindImageDeleteFile();
  // The bound-image section after the block definitions (version 700 on),
  // from the reader's position. False only when reading must stop (a count
  // that cannot be held); short data is not an error.
  bool BindImageRead(JwwStream& s);

  // ---- layers, extents and drawing (JwwLayers.cpp, JwwExtents.cpp, JwwDraw*.cpp)
  // Layer groups and layers into GAtt (state, 1 / scale, names).
  void SetGAttLayer() const;
  // Bounding box into DrawXmin ... DrawYmax; an empty drawing keeps them.
  void GetMinMaxZahyo() const;
  // The whole drawing through GGra: images, solids, lines, arcs, points,
  // texts, dimensions, then the contents of every block tree node.
  void GLDrawALL() const;
  // Renderers: dcol is an ARGB override (0 none); the *2 forms draw an entity
  // of a block definition through the node's transform (lf: use sc 1).
  void GLDrawLine(bool dispmode, uint32_t dcol, const TEntJwwLine& e) const;
  void GLDrawEnko(bool dispmode, uint32_t dcol, const TEntJwwEnko& e) const;
  void GLDrawTen(bool dispmode, uint32_t dcol, const TEntJwwTen& e) const;
  void GLDrawSolid(bool dispmode, uint32_t dcol, const TEntJwwSolid& e) const;
  void GLDrawImage(bool dispmode, uint32_t dcol, const TEntJwwMoji& e) const;
  void GLDrawMoji(bool dispmode, uint32_t dcol, const TEntJwwMoji& e) const;
  void GLDrawSunpo(bool dispmode, bool hojof, uint32_t dcol, const TEntJwwSunpo& e) const;
  void GLDrawLine2(bool dispmode, uint32_t dcol, const TEntJwwLine& e, bool lf, double sc,
                   double bx, double by, double b1, double b2, double b3, double b4) const;
  void GLDrawEnko2(bool dispmode, uint32_t dcol, const TEntJwwEnko& e, bool lf, double sc,
                   double bx, double by, double b1, double b2, double b3, double b4) const;
  void GLDrawTen2(bool dispmode, uint32_t dcol, const TEntJwwTen& e, bool lf, double sc, double bx,
                  double by, double b1, double b2, double b3, double b4) const;
  void GLDrawSolid2(bool dispmode, uint32_t dcol, const TEntJwwSolid& e, bool lf, double sc,
                    double bx, double by, double b1, double b2, double b3, double b4) const;
  void GLDrawImage2(bool dispmode, uint32_t dcol, const TEntJwwMoji& e, bool lf, double sc,
                    double bx, double by, double b1, double b2, double b3, double b4) const;
  void GLDrawMoji2(bool dispmode, uint32_t dcol, const TEntJwwMoji& e, bool lf, double sc,
                   double bx, double by, double b1, double b2, double b3, double b4) const;
  void GLDrawSunpo2(bool dispmode, bool hojof, uint32_t dcol, const TEntJwwSunpo& e, bool lf,
                    double sc, double bx, double by, double b1, double b2, double b3,
                    double b4) const;

 private:
  // Items of the header from the start of `s`; false when it stopped.
  bool HeaderIn(JwwStream& s);
};

}  // namespace quenlo
