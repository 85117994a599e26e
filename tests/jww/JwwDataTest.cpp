/*
 * Checks that a new TJwwData and one cleared by ResetDocument reach the same empty state: zero
 * counts, empty record lists, no bound-image source, and header scales at 1.0 with zoom-jump
 * layers at -1. The reset test first fills many kinds of field, including a block definition's own
 * lists and the bound-image pointer, so each must be cleared. It also requires the main line list
 * and the definition list to give their storage back, with capacity 0.
 */
#include <gtest/gtest.h>

#include "jww/BindImageSource.h"
#include "jww/JwwUnit.h"
#include "jww/ResetDocument.h"

namespace quenlo {
namespace {

void ExpectEmpty(const TJwwData& d) {
  EXPECT_EQ(d.Enthd.n1, 0);
  EXPECT_EQ(d.Enthd.n2, 0);
  EXPECT_TRUE(d.Enthd.jwID.empty());
  EXPECT_TRUE(d.Enthd.strMemo.empty());
  EXPECT_EQ(d.Enthd.jwVer, 0);
  // The stored counts sit beside their vectors, so they must reach zero along with the vector
  // contents.
  for (int32_t n : {d.EntBlockDefN, d.EntBlockTreeN, d.EntBlockNum, d.BindImageN}) {
    EXPECT_EQ(n, 0);
  }
  EXPECT_TRUE(d.EntLgrp.empty() && d.EntLay.empty() && d.EntCol.empty() && d.EntColS.empty());
  EXPECT_TRUE(d.EntLtp1.empty() && d.EntLtp2.empty() && d.EntLtp3.empty() && d.EntLtpS.empty());
  EXPECT_TRUE(d.EntMoj.empty() && d.entities.order.empty() && d.BindImage.empty());
  EXPECT_TRUE(d.entities.line.empty() && d.entities.enko.empty() && d.entities.ten.empty() &&
              d.entities.moji.empty());
  EXPECT_TRUE(d.entities.sunpo.empty() && d.entities.solid.empty() && d.entities.block.empty());
  EXPECT_TRUE(d.EntBlockDef.empty() && d.EntBlockTree.empty());
  EXPECT_EQ(d.BoundImages, nullptr);
  const TEntJwwHeader& h = d.Enthd;
  for (double one : {h.dPrtBairitsu, h.dMemoriHyoujiMin, h.dMemoriX, h.dMemoriY, h.dBairitsu,
                     h.dHanniBairitsu}) {
    EXPECT_EQ(one, 1.0);
  }
  // Only zoom-jump slots 1 to 8 are checked, and slot 0 is not.
  for (int i = 1; i <= 8; ++i) {
    EXPECT_EQ(h.dZoomJumpBairitsu[i], 1.0) << i;
    EXPECT_EQ(h.nZoomJumpGLay[i], -1) << i;
    EXPECT_EQ(h.DPZoomJumpGenten_x[i], 0.0) << i;
  }
  EXPECT_EQ(h.dTenkuuZuLevel, 0.0);
  EXPECT_EQ(h.nMaxDrawWid, 0);
  EXPECT_FALSE(h.bSenHaba100);
}

TEST(JwwData, NewDocumentIsEmptyWithHeaderDefaults) {
  TJwwData d;
  ExpectEmpty(d);
}

TEST(JwwData, ResetEmptiesEverythingAndGivesTheMemoryBack) {
  TJwwData d;
  d.Enthd.n1 = 3;
  d.Enthd.dBairitsu = 5;
  d.Enthd.nZoomJumpGLay[4] = 2;
  d.entities.line.resize(2);
  d.EntBlockDef.resize(2);
  d.EntBlockDefN = 2;
  d.EntBlockDef[1].entities.line.resize(4);
  d.EntBlockDef[1].entities.order.resize(4);
  d.EntBlockTree.resize(3);
  d.EntBlockTreeN = 3;
  d.BindImage.resize(1);
  d.BindImageN = 1;
  // Any non-null source is enough here, because the reset must leave BoundImages null.
  d.BoundImages = std::make_shared<const BindImageSource>();
  ResetDocument(d);
  ExpectEmpty(d);
  EXPECT_EQ(d.entities.line.capacity(), 0u);
  EXPECT_EQ(d.EntBlockDef.capacity(), 0u);
}

}  // namespace
}  // namespace quenlo
