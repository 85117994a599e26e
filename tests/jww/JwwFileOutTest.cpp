// The writer: documents made in memory, written, and read back with the
// reader; what a target version cannot hold is repaired as Jw_cad expects.

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <csignal>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "common/ShiftJis.h"
#include "jww/BlockTree.h"
#include "jww/EntityWalk.h"
#include "jww/JwwRead.h"
#include "jww/JwwReadSamples.h"
#include "jww/JwwUnit.h"
#include "jww/JwwWrite.h"
#include "support/JwwBuilder.h"
#include "support/TestFiles.h"

namespace quenlo {
namespace {

namespace fs = std::filesystem;
using namespace quenlo::test;

// Exercises the drawing writer by building documents in memory, writing them with WriteJwwBuffer
// or WriteJwwFile at a chosen version, and checking what the reader gets back. NewDoc sets the
// document's own version. Finish must run after entities and definitions are added, so the header
// counts and the block tree match the contents. WriteRead then writes, reads and expects every
// written byte to be consumed. Table-driven and parameterised cases check how header items, entity
// attributes, pen and line-type tables, block definitions, strings and image references are
// altered for each target version. The file tests use a temporary folder to check replacement,
// failure and cleanup of partial files, and the last test checks the loss counts in the write
// report.
void AddLine(TJwwData& d, const TEntJwwLine& l) { AppendEntity(d.entities, l); }

// A new document as the reader would leave it for a drawing of version `ver`.
std::unique_ptr<TJwwData> NewDoc(int32_t ver = 600) {
  auto d = std::make_unique<TJwwData>();
  // Only the version is set here. The document's own version matters apart from the target: a 419
  // document's SXF dimension stays whole when written at 350.
  d->Enthd.jwVer = ver;
  return d;
}

void Finish(TJwwData& d) {
  d.Enthd.n1 = static_cast<int32_t>(d.entities.order.size());
  d.EntBlockDefN = static_cast<int32_t>(d.EntBlockDef.size());
  BuildBlockTree(d);
}

// Written at `ver` and read back; the read must be complete.
std::unique_ptr<TJwwData> WriteRead(TJwwData& d, int32_t ver, std::vector<uint8_t>* bytes = nullptr,
                                    JwwWriteOptions options = {}) {
  std::vector<uint8_t> out;
  JwwWriteReport report;
  // EXPECT rather than ASSERT: on a failed write the report's failure text is printed, but the
  // read-back below still runs on whatever out holds.
  EXPECT_TRUE(WriteJwwBuffer(d, ver, options, out, report)) << report.failure;
  auto back = std::make_unique<TJwwData>();
  const JwwReadReport read = ReadJwwBuffer(*back, out.data(), out.size(), JwwReadOptions{.BindImageExr = true});
  EXPECT_TRUE(read) << read.stopMessage;
  // The reader must consume exactly the written length, so a read that stopped short, or bytes the
  // writer added that the reader skips, fail the test.
  EXPECT_EQ(read.bytesConsumed, out.size());
  // The buffer is moved out only after the read, because the reader was handed out.data() above.
  if (bytes) *bytes = std::move(out);
  return back;
}

// Every header item is set once to a value that differs from what the reader leaves for an absent
// item. The same document is then written at each version in cases, and each item the target
// cannot hold reads back as 0, or as 1.0 and -1 for the zoom entries.
TEST(JwwFileOut, HeaderItemsFollowTheTargetVersion) {
  auto d = NewDoc();
  TEntJwwHeader& h = d->Enthd;
  // Entries 1 to 8 get 11 to 18 and group layers 1 to 8. A 4-entry target keeps entries up to 4,
  // so entry 4 reads 14 at every version and entry 5 reads 15 only from 231.
  for (int i = 1; i <= 8; ++i) {
    h.dZoomJumpBairitsu[i] = 10 + i;
    h.nZoomJumpGLay[i] = i;
  }
  h.dDm11 = 1.5;
  h.nMojiBG = 3;
  h.dTenkuuZuLevel = 2.5;
  h.lnDrawTime = 77;
  h.dSenNagasaSnpou = 4.5;
  h.SolidColor = 0x123;
  h.nPrtDpi = 2;
  h.nPrtDispOnlyNonDraw = 1;
  // Resized to 257 rows so that row 3 exists. Its screen colour reads back only at versions marked
  // extended, 420 and 600.
  d->EntColS.resize(257);
  d->EntColS[3].aPenColor = 0x456;
  h.adMojiKijunZureY2 = 9.25;  // the last item
  Finish(*d);

  // Each row says what the target keeps. For example, 225 keeps the eye and dimension-length items
  // but not the solid colour, which starts at 230. The dpi reads back 2 only at 600 and 0 below,
  // while nPrtDispOnlyNonDraw reads 1 at every version.
  struct Case {
    int32_t ver;
    int zoomJumps;  // 4 or 8 entries
    bool tenkuu, eye, sunpou, solid, extended;
    int32_t dpi, dispOnlyNonDraw;  // as read back
  } cases[] = {
      {222, 4, false, false, false, false, false, 0, 1},
      {223, 4, false, true, false, false, false, 0, 1},
      {225, 4, false, true, true, false, false, 0, 1},
      {230, 4, false, true, true, true, false, 0, 1},
      {231, 8, false, true, true, true, false, 0, 1},
      {300, 8, true, true, true, true, false, 0, 1},
      {419, 8, true, true, true, true, false, 0, 1},
      {420, 8, true, true, true, true, true, 0, 1},
      {600, 8, true, true, true, true, true, 2, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ver);
    auto b = WriteRead(*d, c.ver);
    const TEntJwwHeader& r = b->Enthd;
    EXPECT_EQ(r.jwVer, c.ver);
    EXPECT_EQ(r.dZoomJumpBairitsu[4], 14);
    EXPECT_EQ(r.dZoomJumpBairitsu[5], c.zoomJumps == 8 ? 15 : 1.0);
    // Even group layer 1 is lost with the 4-entry table: the group layers come only with the 8
    // entries.
    EXPECT_EQ(r.nZoomJumpGLay[1], c.zoomJumps == 8 ? 1 : -1);
    // dDm11 and nMojiBG go with the 8-entry zoom table, so they read back only from 231.
    EXPECT_EQ(r.dDm11, c.zoomJumps == 8 ? 1.5 : 0);
    EXPECT_EQ(r.nMojiBG, c.zoomJumps == 8 ? 3 : 0);
    EXPECT_EQ(r.dTenkuuZuLevel, c.tenkuu ? 2.5 : 0);
    EXPECT_EQ(r.lnDrawTime, c.eye ? 77 : 0);
    EXPECT_EQ(r.dSenNagasaSnpou, c.sunpou ? 4.5 : 0);
    EXPECT_EQ(r.SolidColor, c.solid ? 0x123 : 0);
    EXPECT_EQ(b->EntColS[3].aPenColor, c.extended ? 0x456 : 0);
    EXPECT_EQ(r.nPrtDpi, c.dpi);
    EXPECT_EQ(r.nPrtDispOnlyNonDraw, c.dispOnlyNonDraw);
    // The last header item reads back at every version, alongside the exact byte count in
    // WriteRead.
    EXPECT_EQ(r.adMojiKijunZureY2, 9.25);
  }
}

// The same one-line drawing is written at 350 and 351. At 350 the pen width reads back as 0
// instead of the sample's 7. The file is exactly 2 bytes shorter, the size of a single 16-bit
// width for the one line.
TEST(JwwFileOut, AttributeBlocksLoseThePenWidthBefore351) {
  std::vector<uint8_t> older, newer;
  // The address of the buffer decides both the target version and which buffer this pass fills.
  for (auto* out : {&older, &newer}) {
    auto d = NewDoc();
    AddLine(*d, SampleLine());
    Finish(*d);
    auto b = WriteRead(*d, out == &older ? 350 : 351, out);
    EXPECT_EQ(b->entities.line[0].att.nPenWidth, out == &older ? 0 : 7);
  }
  EXPECT_EQ(newer.size() - older.size(), 2u);
}

// One entity of each kind with the given attributes, written and read back.
struct AttrCase {
  // Used as the gtest case name by the generator below, so each must be unique and hold only
  // letters, digits and underscores.
  const char* name;
  TEntJwwKind kind;
  int32_t ver;
  TEntJwwAttr in;
  // Compared whole with operator==, so lGroup and sFlg must come back unchanged as well.
  TEntJwwAttr out;
};

// lGroup 9 and sFlg 0x20 are fixed in every case, so each comparison also shows that the writer
// leaves them as given. Width, layer and group default to 1, 2 and 3 unless a case is about them.
TEntJwwAttr A(uint8_t style, uint16_t color, uint16_t width = 1, uint16_t layer = 2,
              uint16_t group = 3) {
  TEntJwwAttr a;
  a.lGroup = 9;
  a.nPenStyle = style;
  a.nPenColor = color;
  a.nPenWidth = width;
  a.nLayer = layer;
  a.nGLayer = group;
  a.sFlg = 0x20;
  return a;
}

// Writes one sample entity of the given kind carrying attributes a at version ver, reads it back,
// and returns the attributes of the first entity of that kind. Kinds other than the six handled
// add no entity.
TEntJwwAttr WrittenAttr(TEntJwwKind kind, int32_t ver, const TEntJwwAttr& a) {
  auto d = NewDoc();
  switch (kind) {
    case kJwwLine: {
      TEntJwwLine l = SampleLine();
      l.att = a;
      AddLine(*d, l);
      break;
    }
    case kJwwEnko: {
      TEntJwwEnko e = SampleEnko();
      e.att = a;
      AppendEntity(d->entities, e);
      break;
    }
    case kJwwTen: {
      TEntJwwTen t = SampleTen(100);
      t.att = a;
      AppendEntity(d->entities, t);
      break;
    }
    case kJwwMoji: {
      TEntJwwMoji m = SampleMoji();
      m.att = a;
      AppendEntity(d->entities, m);
      break;
    }
    case kJwwSolid: {
      TEntJwwSolid s = SampleSolid(10);
      s.att = a;
      AppendEntity(d->entities, s);
      break;
    }
    case kJwwBlock: {
      TEntJwwBlock b = SampleBlock(1);
      b.att = a;
      AppendEntity(d->entities, b);
      break;
    }
    default:
      break;
  }
  Finish(*d);
  auto b = WriteRead(*d, ver);
  TEntJwwAttr att;
  // The generic lambda is instantiated for each entity type VisitEntity can pass, so each of them
  // needs an att member.
  VisitEntity(*b, TEntityRef{kind, 0, -1}, [&att](const auto& e) { att = e.att; });
  return att;
}

class RepairedAttributes : public ::testing::TestWithParam<AttrCase> {};

TEST_P(RepairedAttributes, AsWritten) {
  const AttrCase& c = GetParam();
  EXPECT_EQ(WrittenAttr(c.kind, c.ver, c.in), c.out);
}

// Read as pairs. At 419, line type 37 becomes 2 and 50 becomes 1, while 420 keeps 37. Text colour
// 110 becomes 8 and solid colour 103 becomes 3 before 420. Colour 10 becomes 1 on a line but stays
// 10 on a solid. Layer 16 and group 20 both become 0. Width 30001 becomes 0 while 30000 stays. A
// block insert keeps style 64 and colour 999.
INSTANTIATE_TEST_SUITE_P(
    Cases, RepairedAttributes,
    ::testing::Values(
        AttrCase{"SxfLineTypeMappedBefore420", kJwwLine, 419, A(37, 1), A(2, 1)},
        AttrCase{"SxfLineTypeKeptFrom420", kJwwLine, 420, A(37, 1), A(37, 1)},
        AttrCase{"UserLineTypeBefore420", kJwwLine, 419, A(50, 1), A(1, 1)},
        AttrCase{"ArcLineType44Before420", kJwwEnko, 419, A(44, 1), A(17, 1)},
        AttrCase{"InvalidLineType", kJwwLine, 600, A(10, 1), A(1, 1)},
        AttrCase{"LineType63", kJwwLine, 600, A(63, 1), A(1, 1)},
        AttrCase{"RandomLineTypeKept", kJwwLine, 600, A(19, 1), A(19, 1)},
        AttrCase{"TextSxfColourBefore420", kJwwMoji, 419, A(1, 110), A(1, 8)},
        AttrCase{"TextSxfColourFrom420", kJwwMoji, 420, A(1, 110), A(1, 110)},
        AttrCase{"TextLineType", kJwwMoji, 600, A(12, 3), A(1, 3)},
        AttrCase{"HighSxfColourBefore420", kJwwLine, 419, A(1, 200), A(1, 1)},
        AttrCase{"ColourBeyond356", kJwwLine, 600, A(1, 357), A(1, 1)},
        AttrCase{"LineColour10", kJwwLine, 600, A(1, 10), A(1, 1)},
        AttrCase{"SolidOwnColour", kJwwSolid, 600, A(1, 10), A(1, 10)},
        AttrCase{"SolidColour11", kJwwSolid, 600, A(1, 11), A(1, 1)},
        AttrCase{"SolidSxfColourBefore420", kJwwSolid, 419, A(1, 103), A(1, 3)},
        AttrCase{"PointLineType5", kJwwTen, 600, A(5, 2), A(1, 2)},
        AttrCase{"PointMarker", kJwwTen, 600, A(100, 2), A(100, 2)},
        AttrCase{"LayerAndGroupAbove15", kJwwLine, 600, A(1, 1, 1, 16, 20), A(1, 1, 1, 0, 0)},
        AttrCase{"WidthAbove30000", kJwwLine, 600, A(1, 1, 30001), A(1, 1, 0)},
        AttrCase{"Width30000", kJwwLine, 600, A(1, 1, 30000), A(1, 1, 30000)},
        AttrCase{"InsertKeepsItsFlagsAndColour", kJwwBlock, 600, A(64, 999), A(64, 999)}),
    [](const auto& info) { return std::string(info.param.name); });

// The marker fields nCode and dBairitsu are written only for line type 100. The type-5 point's
// nCode of 44 reads back as 0 with dBairitsu 1.0, while the marker point keeps the sample's 12 and
// 2.5.
TEST(JwwFileOut, PointMarkerFieldsOnlyForLineType100) {
  auto d = NewDoc();
  TEntJwwTen plain = SampleTen(5), marker = SampleTen(100);
  plain.nCode = 44;
  AppendEntity(d->entities, plain);
  AppendEntity(d->entities, marker);
  Finish(*d);
  auto b = WriteRead(*d, 600);
  EXPECT_EQ(b->entities.ten[0].nCode, 0u);
  EXPECT_EQ(b->entities.ten[0].dBairitsu, 1.0);
  EXPECT_EQ(b->entities.ten[1].nCode, 12u);
  EXPECT_EQ(b->entities.ten[1].dBairitsu, 2.5);
}

// Each row holds one value out of range, and the read-back shows the bounds. Screen width 20
// becomes 16 and 0 becomes 1. Colours -5 and 0x1000000 become 0. Printer width 600 becomes 500.
// Point radius 0.05 becomes 0.1 and 20 becomes 10.
TEST(JwwFileOut, PenTablesHeldWithinRange) {
  auto d = NewDoc();
  d->EntCol.resize(10);
  d->EntCol[3].anPenWidth = 20;
  d->EntCol[4].anPenWidth = 0;
  d->EntCol[5].aPenColor = -5;
  d->EntCol[6].aPenColor = 0x1000000;
  d->EntCol[7].aPenColor = 0x00336699;
  // Row 0's printer colour reads back as 0xFFFFFF rather than the 0x123 set here, while row 2
  // keeps its own.
  d->EntCol[0].aPrtPenColor = 0x123;
  d->EntCol[2].aPrtPenColor = 0x456;
  d->EntCol[3].anPrtPenWidth = 600;
  d->EntCol[3].adPrtTenHankei = 0.05;
  d->EntCol[4].adPrtTenHankei = 20;
  // A NaN radius is expected back as 0.1, the same as a radius below the range.
  d->EntCol[5].adPrtTenHankei = std::nan("");
  d->EntCol[6].adPrtTenHankei = 0.5;
  Finish(*d);
  auto b = WriteRead(*d, 600);
  const auto& c = b->EntCol;
  EXPECT_EQ(c[3].anPenWidth, 16);
  EXPECT_EQ(c[4].anPenWidth, 1);
  EXPECT_EQ(c[5].aPenColor, 0);
  EXPECT_EQ(c[6].aPenColor, 0);
  EXPECT_EQ(c[7].aPenColor, 0x00336699);
  EXPECT_EQ(c[0].aPrtPenColor, 0xFFFFFF);
  EXPECT_EQ(c[2].aPrtPenColor, 0x456);
  EXPECT_EQ(c[3].anPrtPenWidth, 500);
  EXPECT_EQ(c[3].adPrtTenHankei, 0.1);
  EXPECT_EQ(c[4].adPrtTenHankei, 10);
  EXPECT_EQ(c[5].adPrtTenHankei, 0.1);
  EXPECT_EQ(c[6].adPrtTenHankei, 0.5);
}

// Below -101, the value becomes -101 at versions up to 420 and is kept from 421. At 300, -101 and
// -100 are both kept, which shows -101 is the lowest value left unchanged there.
TEST(JwwFileOut, MaxDrawWidRepairedUpTo420) {
  const struct {
    int32_t value, ver, written;
  } cases[] = {{-450, 420, -101}, {-450, 421, -450}, {-101, 300, -101}, {-100, 300, -100}};
  for (const auto& c : cases) {
    auto d = NewDoc();
    d->Enthd.nMaxDrawWid = c.value;
    Finish(*d);
    EXPECT_EQ(WriteRead(*d, c.ver)->Enthd.nMaxDrawWid, c.written) << c.value << " " << c.ver;
  }
}

// Unusable rows of the extended tables get generated names. A colour name of only a space and an
// ideographic space reads back as Color_7. A line type with alLType 0 reads back as -1, named
// LType_5.
TEST(JwwFileOut, ExtendedTableNamesAndUserLineTypes) {
  auto d = NewDoc();
  d->EntColS.resize(257);
  d->EntLtpS.resize(33);
  d->EntColS[7].astrUDColorName = u" \u3000";
  d->EntColS[8].astrUDColorName = u"blue";
  d->EntColS[8].aPrtPenColor = 0x11;
  d->EntColS[20].aPenColor = 0x22;
  d->EntColS[20].aPrtPenColor = 0x33;
  d->EntLtpS[5].alLType = 0;
  d->EntLtpS[18] = TEntJwwLineTypeExNo{0x0F0F, 1, 2, 3, u"mine", 4, {0, 1, 2, 3, 4}};
  // Like row 18, but with 3 segments and pitches of 5. It is not kept: it comes back with the
  // pattern, dot and pitch values and the two segments of 1 that are checked below.
  d->EntLtpS[20] = TEntJwwLineTypeExNo{0x0F0F, 1, 2, 3, u"bad", 3, {0, 5, 5, 5}};
  Finish(*d);
  auto b = WriteRead(*d, 600);
  EXPECT_EQ(b->EntColS[7].astrUDColorName, u"Color_7");
  EXPECT_EQ(b->EntColS[8].astrUDColorName, u"blue");
  EXPECT_EQ(b->EntColS[8].aPrtPenColor, 0x11);     // rows up to 16 keep the printer colour
  EXPECT_EQ(b->EntColS[20].aPrtPenColor, 0x22);    // above, the screen colour
  EXPECT_EQ(b->EntLtpS[5].alLType, -1);
  EXPECT_EQ(b->EntLtpS[5].astrUDLTypeName, u"LType_5");
  EXPECT_EQ(b->EntLtpS[18], d->EntLtpS[18]);  // a valid user line type is kept
  const TEntJwwLineTypeExNo bad = b->EntLtpS[20];
  EXPECT_EQ(static_cast<uint32_t>(bad.alLType), 0xC3C3C3C3u);
  EXPECT_EQ(bad.anTokushuSenUintDot, 8);
  EXPECT_EQ(bad.anTokushuSenPich, 1);
  EXPECT_EQ(bad.anPrtTokushuSenPich, 8);
  EXPECT_EQ(bad.astrUDLTypeName, u"LType_20");
  EXPECT_EQ(bad.anUDLTypeSegment, 2);
  EXPECT_EQ(bad.aadUDLTypePitch[1], 1);
  EXPECT_EQ(bad.aadUDLTypePitch[2], 1);
  EXPECT_EQ(bad.aadUDLTypePitch[3], 0);
}

// Definitions numbered 5, 9 and 12; 9 is inserted and inserts 12.
std::unique_ptr<TJwwData> DocWithDefinitions() {
  auto d = NewDoc();
  d->EntBlockDef.resize(3);
  const uint32_t numbers[] = {5, 9, 12};
  for (size_t i = 0; i < 3; ++i) {
    TEntJwwBlockDef& def = d->EntBlockDef[i];
    def = SampleBlockDef(numbers[i], i == 0 ? u"five" : i == 1 ? u"nine" : u"twelve");
    // SampleLine's argument is the start_x, as the dimension test shows with 9, so each
    // definition's line can be told apart after renumbering.
    AppendEntity(def.entities, SampleLine(static_cast<double>(i)));
  }
  TEntJwwBlockDef& nine = d->EntBlockDef[1];
  AppendEntity(nine.entities, SampleBlock(12));
  AppendEntity(d->entities, SampleBlock(9));
  AppendEntity(d->entities, SampleBlock(7));  // no such definition
  Finish(*d);
  return d;
}

// Every definition is kept unless unused ones are dropped on request; those
// written are renumbered 0, 1, 2, ... in array order, inserts following.
TEST(JwwFileOut, DefinitionsRenumberedAndUnusedOnesKeptUnlessDropped) {
  auto d = DocWithDefinitions();
  const struct {
    uint32_t number, written;
  } numbers[] = {{9, 0}, {12, 1}, {5, 5}, {7, 0}};
  // On this document before any write, ChangeBlockNo is expected to map 9 to 0, 12 to 1, 5 to 5,
  // and 7, which has no definition, to 0.
  for (const auto& n : numbers) EXPECT_EQ(ChangeBlockNo(*d, n.number), n.written) << n.number;

  const struct {
    bool dropUnused;
    std::vector<std::u16string> names;
  } cases[] = {{false, {u"five", u"nine", u"twelve"}}, {true, {u"nine", u"twelve"}}};
  for (const auto& c : cases) {
    // The first field of JwwWriteOptions is the drop flag. With it set, five, which is never
    // inserted, is left out, so nine and twelve are written as 0 and 1.
    auto b = WriteRead(*d, 600, nullptr, JwwWriteOptions{c.dropUnused});
    const int32_t n = static_cast<int32_t>(c.names.size());
    EXPECT_EQ(b->Enthd.n2, n);
    ASSERT_EQ(b->EntBlockDefN, n);
    for (int32_t i = 0; i < n; ++i) {
      EXPECT_EQ(b->EntBlockDef[i].nNumber, static_cast<uint32_t>(i));
      EXPECT_EQ(b->EntBlockDef[i].strName, c.names[i]);
    }
    // nine and twelve are the last two written in both cases, so they are found from the end of
    // the array.
    const TEntJwwBlockDef& nine = b->EntBlockDef[n - 2];
    const TEntJwwBlockDef& twelve = b->EntBlockDef[n - 1];
    EXPECT_EQ(nine.entities.block[0].nNumber, twelve.nNumber);
    EXPECT_EQ(b->entities.block[0].nNumber, nine.nNumber);
    EXPECT_EQ(b->entities.block[1].nNumber, 0u);  // no such definition
    // A definition's contents are written unchanged; only the numbers change.
    EXPECT_EQ(twelve.entities.line[0], d->EntBlockDef[2].entities.line[0]);
  }
}

TEST(JwwFileOut, DefinitionTimeAsStored) {
  auto d = NewDoc();
  JwwBuilder src(600);
  // The builder lays out raw bytes in the reader's order: a header and a count of 2 with two
  // inserts, then a definition count of 2, each followed by one definition head and an entity
  // count of 0.
  src.Header().Count(2).Block(SampleBlock(1)).Block(SampleBlock(2)).Count(2);
  src.BlockDefHead(SampleBlockDef(1, u"A", 0x80000007u)).Count(0);
  src.BlockDefHead(SampleBlockDef(2, u"B", 42)).Count(0);
  ASSERT_TRUE(ReadJwwBuffer(*d, src.data(), src.size()));
  ASSERT_EQ(d->EntBlockDef[0].dtime, 1u);  // the reader's stand-in
  // Written as stored, with the 8 bytes after it, so the reader again stands in.
  auto b = WriteRead(*d, 600);
  EXPECT_EQ(b->EntBlockDef[0].dtimeStored, 0x80000007u);
  EXPECT_EQ(b->EntBlockDef[0].dtime, 1u);
  EXPECT_EQ(b->EntBlockDef[0].strName, u"A");
  // Definition B's ordinary value 42 comes through in dtime unchanged.
  EXPECT_EQ(b->EntBlockDef[1].dtime, 42u);
}

// An SXF-mode dimension in a document newer than 419 is written as its parts when the target is
// below 420: 8 objects instead of 2. Both conditions are needed, as the 420 target, the non-SXF
// case and the 419 document each keep 2.
TEST(JwwFileOut, DimensionPartsBecomeObjectsBefore420) {
  const struct {
    int32_t docVer, ver;
    uint16_t sxf;
    int32_t objects;
  } cases[] = {{600, 350, 1, 8}, {600, 419, 1, 8}, {600, 420, 1, 2}, {600, 350, 0, 2},
               {419, 350, 1, 2}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.docVer) + " to " + std::to_string(c.ver));
    auto d = NewDoc(c.docVer);
    TEntJwwSunpo s = SampleSunpo();
    s.bSxfMode = c.sxf;
    AppendEntity(d->entities, s);
    AddLine(*d, SampleLine(9));
    Finish(*d);
    auto b = WriteRead(*d, c.ver);
    ASSERT_EQ(b->Enthd.n1, c.objects);
    // When the dimension stays whole, only the object count is checked.
    if (c.objects == 2) continue;
    // The written order puts the dimension first, then its two lines and four points, and last the
    // document's own line, which line[2] confirms with start_x 9.
    const int32_t kinds[] = {5, 1, 1, 3, 3, 3, 3, 1};
    for (int i = 0; i < 8; ++i) EXPECT_EQ(b->entities.order[i].EntType, kinds[i]) << i;
    EXPECT_EQ(b->entities.line[0].start_x, s.Ho1.start_x);
    EXPECT_EQ(b->entities.line[1].start_x, s.Ho2.start_x);
    EXPECT_EQ(b->entities.line[2].start_x, 9);
    EXPECT_EQ(b->entities.ten[0].bKariten, s.Te1.bKariten);
    EXPECT_EQ(b->entities.ten[2].bKariten, 1u);  // reference points are temporary
    EXPECT_EQ(b->entities.ten[3].bKariten, 1u);
    EXPECT_EQ(b->entities.ten[3].nCode, 99u);  // marker fields of line type 100 follow
    EXPECT_EQ(b->entities.sunpo[0].Moji.str, s.Moji.str);
  }
}

// FileOutOpt decides how a text's image reference path is shortened. Option 1 strips a drive path,
// 8 strips a %temp% prefix, and 9 strips %temp% together with the subfolder after it. Options 0,
// 16 and -1 change nothing, and a reference with no comma after the file name is left as it is.
TEST(JwwFileOut, ImageReferenceOptions) {
  const struct {
    int32_t option;
    const char16_t* in;
    const char16_t* out;
  } cases[] = {
      {1, u"^@BMC:\\img\\a.bmp,100,50", u"^@BMa.bmp,100,50"},
      {8, u"^@BM%temp%a.bmp,100,50", u"^@BMa.bmp,100,50"},
      {0, u"^@BM%temp%a.bmp,100,50", u"^@BM%temp%a.bmp,100,50"},
      {9, u"^@BM%temp%sub/a.bmp,1,1", u"^@BMa.bmp,1,1"},
      {1, u"^@BMC:\\img\\a.bmp", u"^@BMC:\\img\\a.bmp"},  // no comma: not a reference
      {16, u"^@BMC:\\img\\a.bmp,1,1", u"^@BMC:\\img\\a.bmp,1,1"},  // out of range: 0
      {-1, u"^@BM%temp%a.bmp,1,1", u"^@BM%temp%a.bmp,1,1"},
  };
  for (const auto& c : cases) {
    auto d = NewDoc();
    TEntJwwMoji m = SampleMoji();
    m.str = c.in;
    AppendEntity(d->entities, m);
    TEntJwwSunpo s = SampleSunpo();
    s.Moji.str = c.in;  // a dimension's text is never adjusted
    AppendEntity(d->entities, s);
    Finish(*d);
    // Only the plain text is adjusted. The dimension carrying the same text must come back exactly
    // as given.
    auto b = WriteRead(*d, 600, nullptr, JwwWriteOptions{.FileOutOpt = c.option});
    EXPECT_EQ(b->entities.moji[0].str, c.out) << c.option;
    EXPECT_EQ(b->entities.sunpo[0].Moji.str, c.in) << c.option;
  }
}

// Version 700 keeps UTF-16. Lower targets go through code page 932, so the expected text is the
// input converted to Shift_JIS and back, which holds a '?' as the last check confirms. Caret-m
// pairs and control characters are removed, and texts longer than 0xFFFD characters are cut to
// that length at both 600 and 700.
TEST(JwwFileOut, StringsAsTheTargetHoldsThem) {
  const std::u16string beyond932 = u"A\u00E9\u4E02B";  // é and 丂 are not in code page 932
  const struct {
    std::u16string in;
    int32_t ver;
    std::u16string out;
  } cases[] = {
      {beyond932, 700, beyond932},  // version 700 strings are UTF-16
      {beyond932, 699, SjisBytesToStr(StrToSjisBytes(beyond932))},
      {u"\u58C1 A-1", 600, u"\u58C1 A-1"},
      {u"a^mb\tc", 600, u"abc"},  // "^m" pairs and control characters go
      {u"\t", 600, u" "},        // a text of which nothing is left is one space
      {u"", 700, u""},
      {std::u16string(300, u'x'), 600, std::u16string(300, u'x')},
      {std::u16string(70000, u'y'), 600, std::u16string(0xFFFD, u'y')},  // the longest prefix
      {std::u16string(70000, u'y'), 700, std::u16string(0xFFFD, u'y')},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.in.size()) + " at " + std::to_string(c.ver));
    auto d = NewDoc();
    TEntJwwMoji m = SampleMoji();
    m.str = c.in;
    AppendEntity(d->entities, m);
    Finish(*d);
    auto b = WriteRead(*d, c.ver);
    EXPECT_EQ(b->entities.moji[0].str, c.out);
    // The font name after the text comes back unchanged in every case, the cut ones included.
    EXPECT_EQ(b->entities.moji[0].strFontName, m.strFontName);
  }
  EXPECT_NE(SjisBytesToStr(StrToSjisBytes(beyond932)).find(u'?'), std::u16string::npos);
}

// Each test gets its own temporary folder. dir_ is declared after temp_, so it is initialised from
// a folder that already exists; reordering the members would break that.
class FileOutFiles : public ::testing::Test {
 protected:
  std::unique_ptr<TJwwData> Drawing() {
    auto d = NewDoc();
    AddLine(*d, SampleLine());
    Finish(*d);
    return d;
  }
  // Lists the entries directly in dir, so tests can check that no partial or extra file is left
  // beside the target.
  static std::vector<fs::path> FilesIn(const fs::path& dir) {
    std::vector<fs::path> out;
    for (const auto& e : fs::directory_iterator(dir)) out.push_back(e.path());
    return out;
  }
  TempFolder temp_{"quenlo_fileout"};
  const fs::path dir_ = temp_.path();
};

// The target already holds three bytes that are not a drawing. The write replaces them and leaves
// exactly one file.
TEST_F(FileOutFiles, WritesAndReplacesAnExistingFile) {
  const fs::path p = dir_ / "a.jww";
  WriteFileBytes(p, {1, 2, 3});
  auto d = Drawing();
  ASSERT_TRUE(WriteJwwFile(*d, p.u16string(), 600));
  TJwwData back;
  EXPECT_TRUE(ReadJwwFile(back, p.u16string()));
  EXPECT_EQ(back.entities.line[0], SampleLine());
  EXPECT_EQ(FilesIn(dir_).size(), 1u);  // nothing else left beside it
}

// Four writes must fail: a missing parent folder, a folder at the target path, and versions 219
// and 701. Afterwards the missing folder has not been created, the folder remains, keep.jww holds
// its old bytes, and only those two entries exist.
TEST_F(FileOutFiles, FailuresLeaveNoFileAndKeepTheOldOne) {
  const fs::path existing = dir_ / "keep.jww";
  const std::vector<uint8_t> old = {9, 8, 7};
  WriteFileBytes(existing, old);
  fs::create_directory(dir_ / "folder.jww");
  auto d = Drawing();
  const struct {
    const char* what;
    fs::path path;
    int32_t ver;
  } cases[] = {
      {"missing folder", dir_ / "missing" / "a.jww", 600},
      {"a folder in the way", dir_ / "folder.jww", 600},
      {"version too low", existing, 219},
      {"version too high", existing, 701},
  };
  for (const auto& c : cases) {
    EXPECT_FALSE(WriteJwwFile(*d, c.path.u16string(), c.ver)) << c.what;
  }
  EXPECT_FALSE(fs::exists(dir_ / "missing"));
  EXPECT_TRUE(fs::is_directory(dir_ / "folder.jww"));
  EXPECT_TRUE(ReadFileBytes(existing) == old);
  EXPECT_EQ(FilesIn(dir_).size(), 2u);
}

// The disk fills up while the drawing is written over an existing file: the
// write fails, the old file is unchanged and the partial one is gone. A file
// size limit stands in for the full disk, in a child process so the limit
// stays there.
TEST_F(FileOutFiles, FailedWriteOverAnExistingFileKeepsIt) {
  const fs::path existing = dir_ / "keep.jww";
  const std::vector<uint8_t> old(100, 0x5A);
  WriteFileBytes(existing, old);
  auto d = Drawing();
  const pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    // With SIGXFSZ ignored, going past the limit makes the write call return an error instead of
    // ending the child, so WriteJwwFile can report the failure.
    std::signal(SIGXFSZ, SIG_IGN);
    // Files the child writes may reach at most 1000 bytes, and the test expects the drawing to
    // need more.
    rlimit limit{1000, 1000};
    setrlimit(RLIMIT_FSIZE, &limit);
    // _exit skips the test framework's teardown in the child. The result is inverted, so exit code
    // 0 means the write failed as expected.
    _exit(WriteJwwFile(*d, existing.u16string(), 600) ? 1 : 0);
  }
  int status = 0;
  ASSERT_EQ(waitpid(pid, &status, 0), pid);
  // A child ended by a signal fails here rather than being read as a success.
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "the write should have failed";
  EXPECT_TRUE(ReadFileBytes(existing) == old);
  EXPECT_EQ(FilesIn(dir_).size(), 1u);
}

// The partial file of a writer that was killed is removed by the next write
// of the same drawing; that of a writer still running is not.
TEST_F(FileOutFiles, PartialFilesOfGoneWritersAreRemoved) {
  // A child that exits at once and is reaped supplies the process id of a writer that is no longer
  // running.
  const pid_t gone = fork();
  ASSERT_GE(gone, 0);
  if (gone == 0) _exit(0);
  ASSERT_EQ(waitpid(gone, nullptr, 0), gone);
  const fs::path target = dir_ / "a.jww";
  // Partial file names are the target name, ".quenlo-", a process id, a further number and ".tmp".
  // This one names the exited child.
  const fs::path stale = dir_ / ("a.jww.quenlo-" + std::to_string(gone) + "-7.tmp");
  // The parent of the test process is still running, so its partial file must survive the write.
  const fs::path running = dir_ / ("a.jww.quenlo-" + std::to_string(getppid()) + "-7.tmp");
  const fs::path other = dir_ / ("b.jww.quenlo-" + std::to_string(gone) + "-7.tmp");
  for (const fs::path& p : {stale, running, other}) WriteFileBytes(p, {1});
  auto d = Drawing();
  ASSERT_TRUE(WriteJwwFile(*d, target.u16string(), 600));
  EXPECT_FALSE(fs::exists(stale));
  EXPECT_TRUE(fs::exists(running));
  EXPECT_TRUE(fs::exists(other));  // another drawing's: its own next write removes it
}

// What a target cannot hold is counted by kind as the drawing is written.
TEST(JwwFileOut, LossesOfTheTargetVersionAreCounted) {
  auto d = NewDoc(700);
  TEntJwwLine sxf = SampleLine();
  sxf.att.nPenColor = 104;
  sxf.att.nPenStyle = 37;
  sxf.att.nPenWidth = 5;
  AddLine(*d, sxf);
  TEntJwwMoji text = SampleMoji();
  text.str = u"A\u00E9\u4E00";  // e-acute is not in code page 932; the ideograph is
  AppendEntity(d->entities, text);
  TEntJwwSunpo dim = SampleSunpo();
  AppendEntity(d->entities, dim);
  Finish(*d);
  const struct {
    int32_t ver;
    int64_t colours, lineTypes;
    bool widths;
    int64_t chars, dimensions;
  } cases[] = {
      {700, 0, 0, false, 0, 0},
      {600, 0, 0, false, 1, 0},
      {419, 1, 1, false, 1, 1},
      {350, 1, 1, true, 1, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.ver);
    std::vector<uint8_t> out;
    JwwWriteReport r;
    ASSERT_TRUE(WriteJwwBuffer(*d, c.ver, {}, out, r));
    EXPECT_EQ(r.losses.sxfColours, c.colours);
    EXPECT_EQ(r.losses.sxfLineTypes, c.lineTypes);
    // Only whether widths were counted is checked, not how many.
    EXPECT_EQ(r.losses.penWidths > 0, c.widths);
    // Only é is counted; the ideograph is in code page 932.
    EXPECT_EQ(r.losses.unmappedChars, c.chars);
    EXPECT_EQ(r.losses.dimensionParts, c.dimensions);
  }
}

}  // namespace
}  // namespace quenlo
