/*
 * Tests the header reader against bytes that JwwBuilder writes: the magic and version check, a
 * header round trip at each version, and the numbers the reader derives from stored values. Each
 * round trip fills a TJwwData, writes it with `Header(src)` for one version and reads it into a
 * fresh TJwwData with ReadJwwHeader. Items that the chosen version's layout omits must come back
 * at their defaults. Reads that are refused or cut must still leave the tables at their full sizes
 * and keep the items already read.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "jww/JwwRead.h"
#include "jww/JwwUnit.h"
#include "support/JwwBuilder.h"
#include "support/TestFiles.h"

namespace quenlo {
namespace {

using test::JwwBuilder;

// Writes only the eight magic characters and the version as a 32-bit integer, 12 bytes in all, so
// the file check can be fed any magic and version pair.
std::vector<uint8_t> Prefix(const std::string& magic, int32_t ver) {
  JwwBuilder b(ver);
  b.Raw(std::vector<uint8_t>(magic.begin(), magic.end())).I32(ver);
  return b.bytes();
}

// The cases put the accepted versions at 220 to 700 inclusive. The magic is compared exactly, with
// case and the final dot. A 5-byte stub and an empty buffer are refused.
TEST(JwwFileCheck, MagicAndVersionRange) {
  struct Case {
    std::vector<uint8_t> bytes;
    bool ok;
  } cases[] = {
      {Prefix("JwwData.", 219), false},   {Prefix("JwwData.", 220), true},
      {Prefix("JwwData.", 700), true},    {Prefix("JwwData.", 701), false},
      {Prefix("JWWDATA.", 600), false},   {Prefix("JwwData,", 600), false},
      {{'J', 'w', 'w', 'D', 'a'}, false}, {{}, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(IsJwwBuffer(c.bytes.data(), c.bytes.size()), c.ok);
  }
}

// A path that does not exist and a path that is a folder are both refused, by IsJwwFile and by
// ReadJwwHeaderFile alike.
TEST(JwwFileCheck, ReadsTheFileAndRefusesWhatCannotBeOpened) {
  const test::TempFolder temp("quenlo-filecheck");
  const std::filesystem::path& dir = temp.path();
  const std::filesystem::path p = dir / "filecheck.jww";
  test::WriteFileBytes(p, Prefix("JwwData.", 600));
  TJwwData d;
  // Preset so the test can show that IsJwwFile reads nothing into the document.
  d.Enthd.n1 = 9;  // untouched by the check
  EXPECT_TRUE(IsJwwFile(p.u16string()));
  EXPECT_EQ(d.Enthd.n1, 9);
  EXPECT_FALSE(IsJwwFile((dir / "quenlo_no_such_file.jww").u16string()));
  EXPECT_FALSE(IsJwwFile(dir.u16string()));  // a folder
  EXPECT_FALSE(ReadJwwHeaderFile(d, dir.u16string()));
}

// A header whose fields all differ from the defaults, so a read that skips or
// misplaces an item shows.
void FillDistinctHeader(TJwwData& d) {
  TEntJwwHeader& h = d.Enthd;
  h.strMemo = u"memo\tline";
  h.nZumen = 3;
  h.nWriteGLay = 5;
  h.lnSunpou5 = 55;
  h.nMaxDrawWid = 1;
  h.dPrtBairitsu = 2.5;
  h.DpMemoriKjTen_y = -7.25;
  h.dKabeKageLevel = 8.5;
  h.dTenkuuZuLevel = 9.5;
  h.dTenkuuZuEnkoR = 10.5;
  h.nMMTani3D = 11;
  h.DPHanniGenten_y = 12.5;
  // Indexes 1 to 8 are filled, although versions below 231 store only the first four zoom jumps.
  for (int i = 1; i <= 8; ++i) {
    h.dZoomJumpBairitsu[i] = 20 + i;
    h.DPZoomJumpGenten_y[i] = 30 + i;
    h.nZoomJumpGLay[i] = i;
  }
  h.dMojiBG = 13.5;
  h.nMojiBG = 14;
  h.adFukusenSuuchi[9] = 15.5;
  h.dRyougawaFukusenTomeDe = 16.5;
  h.nPrtKyoutsuuGray = 17;
  // A DPI of 2 and a display mode of 1 share one stored number and must both come back from it.
  h.nPrtDpi = 2;
  h.nPrtDispOnlyNonDraw = 1;
  h.lnDrawTime = 18;
  h.dEye_V_Ichi_3 = 19.5;
  h.dEnHankeiSnpou = 20.5;
  h.nSolidNinniColor = 21;
  h.SolidColor = 0x123456;
  h.dMojiSizeX = 22.5;
  h.nMojiKijunZureOn = 23;
  h.adMojiKijunZureY2 = 24.5;
  // Every table is sized to its full count and only its last row is set, so a read that stops
  // short or runs one row off shows as a wrong value at the end.
  d.EntLgrp.assign(16, {});
  d.EntLay.assign(256, {});
  d.EntLgrp[15].adScale = 50;
  d.EntLgrp[15].aStrGLayName = u"G\tF";
  d.EntLay[255].aanLay = 2;
  d.EntLay[255].aStrLayName = u"\u58C1";  // a kanji, two bytes on disk
  d.EntCol.assign(10, {});
  d.EntCol[9].adPrtTenHankei = 0.75;
  d.EntLtp3.assign(4, {});
  d.EntLtp3[3].anPrtTokushuSenPich = 33;
  // 257 colour rows and 33 line-type rows, the same counts that the refused-read test expects.
  d.EntColS.assign(257, {});
  d.EntColS[256].aPenColor = 0xFF;
  d.EntColS[256].astrUDColorName = u"red";
  d.EntLtpS.assign(33, {});
  d.EntLtpS[32].aadUDLTypePitch[10] = 3.5;
  d.EntMoj.assign(10, {});
  d.EntMoj[9].anMojiCol = 6;
}

class JwwHeaderVersion : public ::testing::TestWithParam<int32_t> {};

// Each item is expected either as written or at its default where the version omits it. The sky
// chart level needs 300, and zoom jumps 5 to 8 need 231 (defaults 1.0 and 0.0). Every zoom-jump
// group layer needs 231 (default -1). Draw time and eye position need 223, the circle radius
// dimension 225, and the solid colour 230. The extended colour and line-type tables need 420.
TEST_P(JwwHeaderVersion, ItemsFollowTheVersionConditions) {
  const int32_t v = GetParam();
  TJwwData src;
  FillDistinctHeader(src);
  JwwBuilder b(v);
  b.Header(src);
  TJwwData d;
  const JwwReadReport read = ReadJwwHeader(d, b.data(), b.size());
  ASSERT_TRUE(read);
  EXPECT_EQ(read.bytesConsumed, b.size());
  const TEntJwwHeader& h = d.Enthd;
  EXPECT_EQ(h.jwID, u"JwwData.");
  EXPECT_EQ(h.jwVer, v);
  EXPECT_EQ(h.strMemo, u"memo\tline");  // the memo keeps control characters
  EXPECT_EQ(h.nWriteGLay, 5);
  EXPECT_EQ(h.lnSunpou5, 55);
  EXPECT_EQ(h.DpMemoriKjTen_y, -7.25);
  EXPECT_EQ(d.EntLgrp[15].adScale, 50);
  // Unlike the memo, the group layer name loses its tab when read: it was written as "G\tF".
  EXPECT_EQ(d.EntLgrp[15].aStrGLayName, u"GF");
  EXPECT_EQ(d.EntLay[255].aanLay, 2);
  EXPECT_EQ(d.EntLay[255].aStrLayName, u"\u58C1");
  EXPECT_EQ(h.dKabeKageLevel, 8.5);
  EXPECT_EQ(h.dTenkuuZuLevel, v >= 300 ? 9.5 : 0.0);
  EXPECT_EQ(h.nMMTani3D, 11);
  EXPECT_EQ(h.DPHanniGenten_y, 12.5);
  for (int i = 1; i <= 8; ++i) {
    // At v=230 and i=3 the zoom factor 23 and origin 33 are stored, but the group layer is still
    // -1, because group layers are stored only from 231.
    const bool stored = v >= 231 || i <= 4;
    EXPECT_EQ(h.dZoomJumpBairitsu[i], stored ? 20.0 + i : 1.0) << i;
    EXPECT_EQ(h.DPZoomJumpGenten_y[i], stored ? 30.0 + i : 0.0) << i;
    EXPECT_EQ(h.nZoomJumpGLay[i], v >= 231 ? i : -1) << i;
  }
  EXPECT_EQ(h.nMojiBG, v >= 231 ? 14 : 0);
  EXPECT_EQ(h.adFukusenSuuchi[9], 15.5);
  EXPECT_EQ(h.dRyougawaFukusenTomeDe, 16.5);
  EXPECT_EQ(d.EntCol[9].adPrtTenHankei, 0.75);
  EXPECT_EQ(d.EntLtp3[3].anPrtTokushuSenPich, 33);
  EXPECT_EQ(h.nPrtKyoutsuuGray, 17);
  EXPECT_EQ(h.nPrtDpi, 2);
  EXPECT_EQ(h.nPrtDispOnlyNonDraw, 1);
  EXPECT_EQ(h.lnDrawTime, v >= 223 ? 18 : 0);
  EXPECT_EQ(h.dEye_V_Ichi_3, v >= 223 ? 19.5 : 0.0);
  EXPECT_EQ(h.dEnHankeiSnpou, v >= 225 ? 20.5 : 0.0);
  EXPECT_EQ(h.SolidColor, v >= 230 ? 0x123456 : 0);
  EXPECT_EQ(d.EntColS[256].aPenColor, v >= 420 ? 0xFF : 0);
  EXPECT_EQ(d.EntColS[256].astrUDColorName, v >= 420 ? u"red" : u"");
  EXPECT_EQ(d.EntLtpS[32].aadUDLTypePitch[10], v >= 420 ? 3.5 : 0.0);
  EXPECT_EQ(d.EntMoj[9].anMojiCol, 6);
  EXPECT_EQ(h.dMojiSizeX, 22.5);
  EXPECT_EQ(h.nMojiKijunZureOn, 23);
  EXPECT_EQ(h.adMojiKijunZureY2, 24.5);
  // The header read does not set n1, so it keeps its default of 0.
  EXPECT_EQ(h.n1, 0);
}

// Each threshold that the expectations test is given with the version on each side of it, together
// with the lowest and highest versions.
INSTANTIATE_TEST_SUITE_P(Versions, JwwHeaderVersion,
                         ::testing::Values(220, 222, 223, 224, 225, 229, 230, 231, 299, 300, 419,
                                           420, 600, 700));

TEST(JwwHeader, SizeOfAnEmptyVersion700Header) {
  // Fixed items plus 256 + 16 + 257 + 33 empty strings of one byte each.
  JwwBuilder b(700);
  b.Header();
  EXPECT_EQ(b.size(), 14095u);
  // Built at 230 with no document, so the size differs from the 700 header only by the parts that
  // 230 lacks.
  JwwBuilder old(230);
  old.Header();
  // No extended tables, 4 zoom jumps, no sky chart; the rest as above.
  EXPECT_EQ(old.size(), 14095u - 2056 - 4369 - 528 - 2805 - (224 + 56 - 96) - 16);
}

// Only widths below -100 set bSenHaba100. The cases give -450 → -50 and -401 → -1, and -250 → 50,
// -201 → 1 and -300 → 100. The edges -400, -500, -501 and -150 all give -100, while -100 and up
// keep their own value as the backup.
TEST(JwwHeader, PenWidthUnitDerivation) {
  struct Case {
    int32_t wid;
    bool senHaba100;
    int32_t bak;
  } cases[] = {
      {-450, true, -50},  {-250, true, 50},   {-150, true, -100}, {-100, false, -100},
      {-500, true, -100}, {-401, true, -1},   {-201, true, 1},    {-300, true, 100},
      {-501, true, -100}, {-400, true, -100}, {0, false, 0},      {300, false, 300},
  };
  for (const Case& c : cases) {
    TJwwData src;
    src.Enthd.nMaxDrawWid = c.wid;
    JwwBuilder b(600);
    b.Header(src);
    TJwwData d;
    ASSERT_TRUE(ReadJwwHeader(d, b.data(), b.size()));
    EXPECT_EQ(d.Enthd.nMaxDrawWid, c.wid);
    EXPECT_EQ(d.Enthd.bSenHaba100, c.senHaba100) << c.wid;
    EXPECT_EQ(d.Enthd.nMaxDrawWidBak, c.bak) << c.wid;
  }
}

// The stored number is the DPI times ten plus the mode: 21 splits into 2 and 1, and -13 splits
// into -1 and -3, since division and remainder truncate toward zero.
TEST(JwwHeader, PrintResolutionAndDisplayModeShareOneNumber) {
  struct Case {
    int32_t stored, dpi, mode;
  } cases[] = {{3, 0, 3}, {21, 2, 1}, {-13, -1, -3}, {0, 0, 0}};
  for (const Case& c : cases) {
    TJwwData src;
    // DPI is zero so that the stored number is exactly the value written below.
    src.Enthd.nPrtDpi = 0;
    src.Enthd.nPrtDispOnlyNonDraw = c.stored;  // written as is
    JwwBuilder b(600);
    b.Header(src);
    TJwwData d;
    ASSERT_TRUE(ReadJwwHeader(d, b.data(), b.size()));
    EXPECT_EQ(d.Enthd.nPrtDpi, c.dpi) << c.stored;
    EXPECT_EQ(d.Enthd.nPrtDispOnlyNonDraw, c.mode) << c.stored;
  }
}

// The memo starts at offset 12, after the magic and version. A 300-character memo is written as
// the marker 0xFF followed by 300 as a little-endian 16-bit length: 0x2C then 0x01.
TEST(JwwHeader, LongMemoUsesTheSixteenBitLength) {
  TJwwData src;
  src.Enthd.strMemo = std::u16string(300, u'm');
  JwwBuilder b(600);
  b.Header(src);
  EXPECT_EQ(b.bytes()[12], 0xFF);
  EXPECT_EQ(b.bytes()[13], 0x2C);
  EXPECT_EQ(b.bytes()[14], 0x01);
  TJwwData d;
  ASSERT_TRUE(ReadJwwHeader(d, b.data(), b.size()));
  EXPECT_EQ(d.Enthd.strMemo, src.Enthd.strMemo);
}

// A refused magic or version still leaves the layer, colour and line-type tables at their full
// sizes. The report names the reason for the stop.
TEST(JwwHeader, RefusedMagicOrVersionKeepsSizedTables) {
  const struct {
    std::vector<uint8_t> bytes;
    JwwStopReason reason;
  } cases[] = {{Prefix("JwwDatx.", 600), JwwStopReason::HeaderMagic},
               {Prefix("JwwData.", 701), JwwStopReason::HeaderVersion}};
  for (const auto& [bytes, reason] : cases) {
    TJwwData d;
    const JwwReadReport read = ReadJwwHeader(d, bytes.data(), bytes.size());
    EXPECT_FALSE(read);
    EXPECT_EQ(d.EntLay.size(), 256u);
    EXPECT_EQ(d.EntColS.size(), 257u);
    EXPECT_EQ(d.EntLtpS.size(), 33u);
    EXPECT_EQ(read.stopReason, reason);
  }
}

// A cut at any length leaves the group and text tables sized. The cases put the edge of
// completeness between cutting 8 bytes off the end, which is incomplete, and cutting 7, which
// still reads as complete.
TEST(JwwHeader, CutHeaderKeepsWhatWasRead) {
  TJwwData src;
  FillDistinctHeader(src);
  JwwBuilder b(700);
  b.Header(src);
  const size_t full = b.size();
  // Offset of the first byte after nMaxDrawWid: magic, version, memo, two
  // ints, 16 group blocks, 56 skipped, 5 ints, 4 skipped, nMaxDrawWid.
  const size_t afterMaxDrawWid = 8 + 4 + 1 + 9 + 8 + 16 * 148 + 56 + 20 + 4 + 4;
  struct Case {
    size_t length;
    bool ok;
  } cases[] = {{0, false},        {7, false},       {12, false},     {afterMaxDrawWid, false},
               {full - 8, false}, {full - 7, true}, {full - 1, true}};
  for (const Case& c : cases) {
    TJwwData d;
    EXPECT_EQ(ReadJwwHeader(d, b.data(), c.length).complete, c.ok) << c.length;
    EXPECT_EQ(d.EntLgrp.size(), 16u);
    EXPECT_EQ(d.EntMoj.size(), 10u);
    // Items before the cut keep their read values, while items after it stay at their defaults.
    if (c.length == afterMaxDrawWid) {
      EXPECT_EQ(d.Enthd.nMaxDrawWid, 1);
      EXPECT_EQ(d.Enthd.lnSunpou5, 55);
      EXPECT_EQ(d.EntLgrp[15].adScale, 50);
      EXPECT_EQ(d.Enthd.dPrtBairitsu, 1.0);  // not reached: the default
      EXPECT_EQ(d.Enthd.nZoomJumpGLay[1], -1);
    }
  }
}

}  // namespace
}  // namespace quenlo
