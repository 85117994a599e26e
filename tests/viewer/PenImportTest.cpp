/*
 * Tests for how a drawing's header, pen tables and line-type tables become TgraAttribute rows.
 * PenWidthStep and LineTypeDot give the millimetres per width step and per pattern dot, from the
 * header and the c300dpi switch. SetTypeFromBits turns a 32-bit pattern into signed runs.
 * JwwFileColorSet and JwwFileLtypeSet copy the tables, choosing printer or screen fields by the
 * coljww and ltypjww switches, and JwwFileColorSet also flips the background switch.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "attributes/UnitGraAtt.h"
#include "jww/JwwUnit.h"
#include "session/PenImport.h"

namespace quenlo {
namespace {

// Sets the three header fields these rules vary; every other field keeps TEntJwwHeader's default.
TEntJwwHeader Hd(int32_t ver, int32_t maxDrawWid, int32_t prtDpi) {
  TEntJwwHeader h;
  h.jwVer = ver;
  h.nMaxDrawWid = maxDrawWid;
  h.nPrtDpi = prtDpi;
  return h;
}

struct DotCase {
  const char* name;
  int32_t ver, maxDrawWid, prtDpi, c300dpi;
  double penStep, typeDot;
};

const DotCase kDotCases[] = {
    {"WidthModeMinus100", 700, -100, 1, 0, 0.01, 0.035},
    {"WidthModeMinus50", 700, -50, 1, 0, 0.02, 0.035},
    {"WidthModeMinus1", 700, -1, 0, 1, 1.0, 0.035},
    {"WidthModeMinus200", 700, -200, 1, 0, 0.01, 0.035},
    {"Recorded300dpi", 700, 0, 1, 0, 0.085, 0.085},
    {"Recorded600dpi", 700, 5, 2, 0, 0.042, 0.042},
    {"RecordedWins300Switch", 600, 0, 2, 1, 0.042, 0.042},
    {"NoResolutionRecorded", 700, 0, 0, 0, 0.042, 0.035},
    {"NoResolution300Switch", 700, 0, 0, 1, 0.085, 0.085},
    // Version 420 itself does not record the resolution.
    {"Version420IgnoresDpi", 420, 0, 1, 0, 0.042, 0.035},
    {"Version420With300Switch", 420, 0, 1, 1, 0.085, 0.085},
};

TEST(PenImportRules, WidthStepAndDotSize) {
  for (const DotCase& c : kDotCases) {
    // The switches are fresh for each row, so only c300dpi differs from the defaults.
    ImportSwitches sw;
    sw.c300dpi = c.c300dpi;
    const TEntJwwHeader h = Hd(c.ver, c.maxDrawWid, c.prtDpi);
    EXPECT_DOUBLE_EQ(PenWidthStep(h, sw), c.penStep) << c.name;
    EXPECT_DOUBLE_EQ(LineTypeDot(h, sw), c.typeDot) << c.name;
  }
}

struct BitsCase {
  const char* name;
  uint32_t bits;
  std::vector<double> runs;  // in bits; sign = dash or gap
};

// Runs are read from the top bit down. Equal neighbouring bits merge into one run, set bits are
// positive and clear bits negative, so 0xFFFF0000 gives 16 then -16.
const BitsCase kBitsCases[] = {
    {"HalfAndHalf", 0xFFFF0000u, {16, -16}},
    {"EightRuns", 0xF0F0F0F0u, {4, -4, 4, -4, 4, -4, 4, -4}},
    {"AllGap", 0u, {-32}},
    {"AllInk", 0xFFFFFFFFu, {32}},
    {"StartsWithGap", 0x0000FFFFu, {-16, 16}},
    {"SingleBits", 0xA0000001u, {1, -1, 1, -28, 1}},
};

TEST(PenImportRules, BitPatternRuns) {
  TgraAttribute att;
  for (const BitsCase& c : kBitsCases) {
    // A row that held three elements before takes every run.
    att.SetAttrTypseg_(3, 3);
    // 0.5 is the millimetres per bit; each run is scaled by it, and the pitch is 32 bits × 0.5 =
    // 16 mm whatever the pattern.
    SetTypeFromBits(att, 3, c.bits, 0.5);
    ASSERT_EQ(att.GetAttrTypseg_(3), static_cast<int32_t>(c.runs.size())) << c.name;
    for (size_t i = 0; i < c.runs.size(); ++i) {
      EXPECT_DOUBLE_EQ(att.GetAttrTyppa1_(3, static_cast<int32_t>(i)), c.runs[i] * 0.5)
          << c.name << " run " << i;
    }
    EXPECT_DOUBLE_EQ(att.GetAttrTyppit_(3), 16.0) << c.name;
  }
}

class PenImportTest : public ::testing::Test {
 protected:
  PenImportTest() {
    // The header gives 0.085 mm per width step and per dot, by the table above.
    doc.Enthd = Hd(700, 0, 1);  // 0.085 mm per step
    // The table sizes make every index written in the tests below valid.
    doc.EntCol.resize(10);
    doc.EntColS.resize(257);
    doc.EntLtp1.resize(8);
    doc.EntLtp2.resize(5);
    doc.EntLtp3.resize(4);
    doc.EntLtpS.resize(33);
  }

  TgraAttribute att;
  TJwwData doc;
  ImportSwitches sw;
};

TEST_F(PenImportTest, PensFromTheChosenFields) {
  // Fields in the order screen colour, screen width, printer colour, printer width, last value.
  // Colours are stored with red in the low byte and come out as opaque ARGB, so printer 0xFF0000
  // becomes 0xFF0000FF.
  doc.EntCol[3] = {0x0000FF, 2, 0xFF0000, 4, 0.7};
  doc.EntColS[5] = {0x00FF00, 30, u"", 0x808080, 50, 0.9};
  const uint32_t pen9 = att.GetAttrColcol(9);

  JwwFileColorSet(doc, att, sw);  // printer fields by default
  EXPECT_EQ(att.GetAttrColcol(3), 0xFF0000FFu);
  EXPECT_DOUBLE_EQ(att.GetAttrColwid(3), 4 * 0.085);
  EXPECT_DOUBLE_EQ(att.GetAttrColten(3), 0.7);
  EXPECT_EQ(att.GetAttrColcol(105), 0xFF808080u);
  // Extended entry i becomes pen 100 + i, and its width counts in 0.01 mm, so 50 gives 0.5.
  EXPECT_DOUBLE_EQ(att.GetAttrColwid(105), 0.5);  // extended pens: 0.01 mm steps
  EXPECT_DOUBLE_EQ(att.GetAttrColten(105), 0.9);
  // Pen 9 keeps its value even though EntCol holds a zeroed entry for it.
  EXPECT_EQ(att.GetAttrColcol(9), pen9);
  // Pens the drawing leaves at zero become black, 0 wide.
  EXPECT_EQ(att.GetAttrColcol(200), 0xFF000000u);
  EXPECT_EQ(att.GetAttrColwid(200), 0.0);

  // Screen fields: colour 0x0000FF becomes 0xFFFF0000, width 2 × 0.085.
  sw.coljww = 1;
  JwwFileColorSet(doc, att, sw);
  EXPECT_EQ(att.GetAttrColcol(3), 0xFFFF0000u);
  EXPECT_DOUBLE_EQ(att.GetAttrColwid(3), 2 * 0.085);
  EXPECT_EQ(att.GetAttrColcol(105), 0xFF00FF00u);

  sw.coljww = 0;
  doc.EntCol[3].aPenColor = 0x123456;
  JwwFileColorSet(doc, att, sw);
  EXPECT_EQ(att.GetAttrColcol(3), 0xFFFF0000u);  // unchanged
}

struct BackCase {
  int32_t r, g, b;
  int32_t before, after;
};

TEST_F(PenImportTest, BackgroundOnlyWhenNearBlackOrWhite) {
  const BackCase cases[] = {
      {10, 10, 10, 0, 1},    {0, 20, 5, 0, 1},      {240, 250, 235, 1, 0}, {255, 255, 255, 1, 0},
      {128, 128, 128, 1, 1}, {128, 128, 128, 0, 0}, {10, 10, 30, 0, 0},    {234, 240, 240, 1, 1},
  };
  for (const BackCase& c : cases) {
    att.SetBackColor(c.before);
    sw.colback = c.before;
    // Packs the colour with red in the low byte, as the tables store it.
    doc.EntCol[0].aPrtPenColor = c.r | (c.g << 8) | (c.b << 16);
    JwwFileColorSet(doc, att, sw);
    EXPECT_EQ(att.GetBackColorNo(), c.after) << c.r << "," << c.g << "," << c.b;
    EXPECT_EQ(sw.colback, c.after);
  }
}

TEST_F(PenImportTest, LineTypesFromTheTables) {
  // Ltp1 and Ltp3 entries are {bits, ?, screen pitch, printer pitch}; Ltp2 entries are {bits,
  // screen amplitude, screen pitch, printer amplitude, printer pitch}, as the checks below bear
  // out.
  doc.EntLtp1[0] = {static_cast<int32_t>(0xFF00FF00u), 0, 1, 2};     // type 2
  doc.EntLtp2[1] = {static_cast<int32_t>(0xF0F0F0F0u), 3, 1, 5, 2};  // type 12
  doc.EntLtp3[3] = {static_cast<int32_t>(0xFFFFFFF0u), 0, 1, 3};     // type 19
  doc.EntLtpS[1].anUDLTypeSegment = 12;                              // type 31
  for (int i = 1; i <= 10; ++i) doc.EntLtpS[1].aadUDLTypePitch[i] = i;
  doc.EntLtpS[2].anUDLTypeSegment = -4;  // type 32
  doc.EntLtpS[2].aadUDLTypePitch[1] = 7;

  JwwFileLtypeSet(doc, att, sw);  // printer pitch, 0.085 mm dots
  // One bit is the pitch times the dot: 2 × 0.085 mm at the printer pitch of 2.
  const double u = 2 * 0.085;
  EXPECT_EQ(att.GetAttrTypseg(2), 4);
  EXPECT_DOUBLE_EQ(att.GetAttrTyppa1(2, 0), 8 * u);
  EXPECT_DOUBLE_EQ(att.GetAttrTyppa1(2, 1), -8 * u);
  EXPECT_DOUBLE_EQ(att.GetAttrTypamp(2), 0);

  EXPECT_EQ(att.GetAttrTypseg(12), 8);
  EXPECT_DOUBLE_EQ(att.GetAttrTypamp(12), 5 * 0.085);
  EXPECT_DOUBLE_EQ(att.GetAttrTyppa1(12, 0), 4 * 2 * 0.085);

  EXPECT_EQ(att.GetAttrTypseg(19), 2);
  // 0xFFFFFFF0 is 28 set bits then 4 clear ones, so 2 runs and a first run of 28 × 3 × 0.085.
  EXPECT_DOUBLE_EQ(att.GetAttrTyppa1(19, 0), 28 * 3 * 0.085);

  // Extended types: at most 10 values in mm, dash and gap alternating.
  EXPECT_EQ(att.GetAttrTypseg(31), 10);
  // Pitch slots are read from index 1, so slot i becomes run i - 1, signed as dash, gap, dash, and
  // so on.
  EXPECT_DOUBLE_EQ(att.GetAttrTyppa1(31, 0), 1);
  EXPECT_DOUBLE_EQ(att.GetAttrTyppa1(31, 1), -2);
  EXPECT_DOUBLE_EQ(att.GetAttrTyppa1(31, 9), -10);
  // The pitch is the sum of the ten kept values, 1 + 2 + … + 10 = 55, and the count of 12 is cut
  // to 10.
  EXPECT_DOUBLE_EQ(att.GetAttrTyppit(31), 55);
  // A negative segment count gives no segments and a pitch of 0.
  EXPECT_EQ(att.GetAttrTypseg(32), 0);
  EXPECT_DOUBLE_EQ(att.GetAttrTyppit(32), 0);
  // Rows the drawing leaves at zero are all gap; solid stays solid.
  EXPECT_EQ(att.GetAttrTypseg(3), 1);
  EXPECT_EQ(att.GetAttrTypseg(1), 0);

  // Screen fields: a pitch of 1 for type 2 and an amplitude of 3 for type 12.
  sw.ltypjww = 1;  // screen pitch
  JwwFileLtypeSet(doc, att, sw);
  EXPECT_DOUBLE_EQ(att.GetAttrTyppa1(2, 0), 8 * 1 * 0.085);
  EXPECT_DOUBLE_EQ(att.GetAttrTypamp(12), 3 * 0.085);
}

// A document with empty tables leaves each row of the attribute as it was.
TEST_F(PenImportTest, MissingTablesChangeNothing) {
  TJwwData empty;
  const uint32_t pen3 = att.GetAttrColcol(3);
  const int32_t seg2 = att.GetAttrTypseg(2);
  JwwFileColorSet(empty, att, sw);
  JwwFileLtypeSet(empty, att, sw);
  EXPECT_EQ(att.GetAttrColcol(3), pen3);
  EXPECT_EQ(att.GetAttrTypseg(2), seg2);
}

}  // namespace
}  // namespace quenlo
