#pragma once

// What the writer changes so that a target version can hold a drawing:
// attribute blocks, the pen and extended tables, image references and the
// combined print value. Applied to copies; the document stays as it is.

#include <cstdint>
#include <string>
#include <vector>

#include "jww/jwwtype.h"

namespace quenlo {

struct TJwwData;

// The attribute block of an entity of `kind` (1 line ... 7 block insert,
// 8 block definition) as written for version `ver`: SXF line types and
// colours mapped onto standard ones before 420, then values out of range
// replaced.
TEntJwwAttr RepairAttr(TEntJwwAttr a, int32_t kind, int32_t ver);

// An image reference as written: with option bit 8 "%temp%" is dropped after
// "^@BM"; with bit 1 the image's path is cut to its file name.
std::u16string ImageTextForOutput(std::u16string s, int32_t fileOutOpt);

// Item 27 of the header: the switch, plus from 600 on ten times the
// resolution selector (1 when it is not above 0).
int32_t CombinedPrtDpi(int32_t dpi, int32_t dispOnlyNonDraw, int32_t ver);

// The header and its tables as the header description walks them, every
// table at its full size (rows a document lacks are zero).
struct JwwHeaderImage {
  TEntJwwHeader Enthd;
  std::vector<TEntJwwLayerGroup> EntLgrp;
  std::vector<TEntJwwLayer> EntLay;
  std::vector<TEntJwwColorNo> EntCol;
  std::vector<TEntJwwLineTypeNo> EntLtp1;
  std::vector<TEntJwwRandomLineNo> EntLtp2;
  std::vector<TEntJwwLineTypeNo> EntLtp3;
  std::vector<TEntJwwColorExNo> EntColS;
  std::vector<TEntJwwLineTypeExNo> EntLtpS;
  std::vector<TEntJwwMojiType> EntMoj;
};

JwwHeaderImage HeaderImageOf(const TJwwData& d);

// Pen widths, colours and radii held within what Jw_cad accepts, the
// extended tables' names and invalid user line types, nMaxDrawWid for
// targets up to 420.
void RepairHeaderImage(JwwHeaderImage& img, int32_t ver);

}  // namespace quenlo
