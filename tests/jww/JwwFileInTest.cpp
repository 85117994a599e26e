#include <gtest/gtest.h>

#include <new>
#include <stdexcept>
#include <string>
#include <vector>

#include "jww/JwwRead.h"
#include "jww/JwwReadSamples.h"
#include "jww/JwwRecordFields.h"
#include "jww/JwwStream.h"
#include "jww/JwwUnit.h"
#include "support/JwwBuilder.h"

namespace quenlo {
namespace {

using namespace quenlo::test;

// What the reader makes of a record written at version `ver`: whole records
// are compared, so a field read from the wrong place shows.
TEntJwwAttr AsRead(TEntJwwAttr a, int32_t ver) {
  if (ver < 351) a.nPenWidth = 0;  // older files do not store it
  return a;
}

TEntJwwLine AsRead(TEntJwwLine l, int32_t ver) {
  l.att = AsRead(l.att, ver);
  return l;
}

TEntJwwTen AsRead(TEntJwwTen t, int32_t ver, double defaultScale) {
  t.att = AsRead(t.att, ver);
  if (!jwwfields::TenHasMarker(t)) {
    t.nCode = 0;
    t.radKaitenKaku = 0;
    t.dBairitsu = defaultScale;
  }
  return t;
}

TEntJwwMoji AsRead(TEntJwwMoji m, int32_t ver) {
  m.att = AsRead(m.att, ver);
  return m;
}

TEntJwwSunpo AsRead(TEntJwwSunpo d, int32_t ver) {
  d.att = AsRead(d.att, ver);
  d.Sen = AsRead(d.Sen, ver);
  d.Moji = AsRead(d.Moji, ver);
  if (ver >= 420) {
    d.Ho1 = AsRead(d.Ho1, ver);
    d.Ho2 = AsRead(d.Ho2, ver);
    for (TEntJwwTen* t : {&d.Te1, &d.Te2, &d.Kt1, &d.Kt2}) *t = AsRead(*t, ver, 0.0);
    return d;
  }
  // Older dimensions: the parts carry the dimension's attributes and nothing else.
  d.bSxfMode = 0;
  d.Ho1 = d.Ho2 = TEntJwwLine{};
  d.Ho1.att = d.Ho2.att = d.att;
  for (TEntJwwTen* t : {&d.Te1, &d.Te2, &d.Kt1, &d.Kt2}) {
    *t = TEntJwwTen{};
    t->att = d.att;
    t->att.nPenStyle = 0;
  }
  return d;
}

TEntJwwSolid AsRead(TEntJwwSolid s, int32_t ver) {
  s.att = AsRead(s.att, ver);
  if (!jwwfields::SolidHasColor(s)) s.Color = 0;
  return s;
}

TEntJwwBlock AsRead(TEntJwwBlock b, int32_t ver) {
  b.att = AsRead(b.att, ver);
  return b;
}

// Every record kind in the main list, one definition with its own list, and
// (from 700) an empty image section.
struct SampleDrawing {
  explicit SampleDrawing(int32_t ver, bool unicode = false) : b(ver) {
    b.UnicodeStrings(unicode).Header();
    b.Count(10);
    b.Line(SampleLine()).Enko(SampleEnko()).Ten(SampleTen(1)).Ten(SampleTen(100));
    b.Moji(SampleMoji()).Sunpo(SampleSunpo()).Solid(SampleSolid(10)).Solid(SampleSolid(9));
    b.Block(SampleBlock(1)).Line(SampleLine(9));
    b.Count(1).BlockDefHead(SampleBlockDef(1, u"\u90E8\u54C1"));
    b.Count(4).Line(SampleLine(-1)).Ten(SampleTen(5)).Moji(SampleMoji());
    lastObject = b.size();
    b.Sunpo(SampleSunpo());
    endOfDefinitions = b.size();
    if (ver >= 700) b.BindImages({});
  }
  JwwBuilder b;
  size_t lastObject;
  size_t endOfDefinitions;
};

class JwwFileInVersion : public ::testing::TestWithParam<int32_t> {};

TEST_P(JwwFileInVersion, ReadsEveryRecordKindInTheVersionsLayout) {
  const int32_t v = GetParam();
  SampleDrawing s(v);
  TJwwData d;
  const JwwReadReport read = ReadJwwBuffer(d, s.b.data(), s.b.size(), JwwReadOptions{.BindImageExr = true});
  ASSERT_TRUE(read) << read.stopMessage;
  EXPECT_EQ(read.bytesConsumed, s.b.size());
  EXPECT_EQ(d.Enthd.n1, 10);
  EXPECT_EQ(d.Enthd.n2, 1);
  ASSERT_EQ(d.entities.line.size(), 2u);
  ASSERT_EQ(d.entities.enko.size(), 1u);
  ASSERT_EQ(d.entities.ten.size(), 2u);
  ASSERT_EQ(d.entities.moji.size(), 1u);
  ASSERT_EQ(d.entities.sunpo.size(), 1u);
  ASSERT_EQ(d.entities.solid.size(), 2u);
  ASSERT_EQ(d.entities.block.size(), 1u);
  EXPECT_EQ(d.entities.line[0], AsRead(SampleLine(), v));
  EXPECT_EQ(d.entities.line[1], AsRead(SampleLine(9), v));
  EXPECT_EQ(d.entities.enko[0], [&] {
    TEntJwwEnko e = SampleEnko();
    e.att = AsRead(e.att, v);
    return e;
  }());
  EXPECT_EQ(d.entities.ten[0], AsRead(SampleTen(1), v, 1.0));
  EXPECT_EQ(d.entities.ten[1], AsRead(SampleTen(100), v, 1.0));
  EXPECT_EQ(d.entities.moji[0], AsRead(SampleMoji(), v));
  EXPECT_EQ(d.entities.sunpo[0], AsRead(SampleSunpo(), v));
  EXPECT_EQ(d.entities.solid[0], AsRead(SampleSolid(10), v));
  EXPECT_EQ(d.entities.solid[1], AsRead(SampleSolid(9), v));
  EXPECT_EQ(d.entities.block[0], AsRead(SampleBlock(1), v));
  const std::vector<std::pair<int32_t, int32_t>> order = {{1, 0}, {2, 0}, {3, 0}, {3, 1}, {4, 0},
                                                          {5, 0}, {6, 0}, {6, 1}, {7, 0}, {1, 1}};
  ASSERT_EQ(d.entities.order.size(), order.size());
  for (size_t i = 0; i < order.size(); ++i) {
    EXPECT_EQ(d.entities.order[i].EntType, order[i].first) << i;
    EXPECT_EQ(d.entities.order[i].EntNo, order[i].second) << i;
  }

  ASSERT_EQ(d.EntBlockDefN, 1);
  const TEntJwwBlockDef& def = d.EntBlockDef[0];
  EXPECT_EQ(def.att, AsRead(SampleBlockDef(1, u"").att, v));
  EXPECT_EQ(def.nNumber, 1u);
  EXPECT_EQ(def.bRefferd, 1u);
  EXPECT_EQ(def.dtime, 5u);
  EXPECT_EQ(def.strName, u"\u90E8\u54C1");
  EXPECT_EQ(def.entities.order.size(), 4u);
  ASSERT_EQ(def.entities.line.size(), 1u);
  ASSERT_EQ(def.entities.ten.size(), 1u);
  ASSERT_EQ(def.entities.moji.size(), 1u);
  ASSERT_EQ(def.entities.sunpo.size(), 1u);
  EXPECT_EQ(def.entities.enko.size() + def.entities.solid.size() + def.entities.block.size(), 0u);
  EXPECT_EQ(def.entities.line[0], AsRead(SampleLine(-1), v));
  EXPECT_EQ(def.entities.ten[0],
            AsRead(SampleTen(5), v, 0.0));  // no stored marker: scale 0 in a definition
  EXPECT_EQ(def.entities.sunpo[0], AsRead(SampleSunpo(), v));
  EXPECT_EQ(def.entities.moji[0], AsRead(SampleMoji(), v));
  ASSERT_EQ(def.entities.order.size(), 4u);
  EXPECT_EQ(def.entities.order[3].EntType, kJwwSunpo);

  // The block tree is built at the end of the read.
  ASSERT_EQ(d.EntBlockTreeN, 1);
  EXPECT_EQ(d.EntBlockTree[0].defno, 0);
}

TEST(JwwFileIn, StringsInTheUtf16Form) {
  SampleDrawing s(700, true);
  TJwwData d;
  const JwwReadReport read = ReadJwwBuffer(d, s.b.data(), s.b.size(), JwwReadOptions{.BindImageExr = true});
  ASSERT_TRUE(read) << read.stopMessage;
  EXPECT_EQ(read.bytesConsumed, s.b.size());
  EXPECT_EQ(d.entities.moji[0], AsRead(SampleMoji(), 700));
  EXPECT_EQ(d.entities.sunpo[0].Moji.str, u"1,500");
  EXPECT_EQ(d.EntBlockDef[0].strName, u"\u90E8\u54C1");
}

INSTANTIATE_TEST_SUITE_P(Versions, JwwFileInVersion,
                         ::testing::Values(220, 230, 231, 300, 350, 351, 419, 420, 600, 700));

// Record images laid out by hand at the offsets of the format (version 351
// on), independent of the descriptions the reader and the builder share:
// a field read from the wrong place fails here.
class ImageBytes {
 public:
  explicit ImageBytes(size_t n) : b_(n, 0) {}
  template <typename T>
  ImageBytes& At(size_t off, T v) {
    JwwStream::EncodeLE(v, b_.data() + off);
    return *this;
  }
  ImageBytes& Attr(const TEntJwwAttr& a) {
    At(0, a.lGroup).At(4, a.nPenStyle).At(5, a.nPenColor).At(7, a.nPenWidth);
    return At(9, a.nLayer).At(11, a.nGLayer).At(13, a.sFlg);
  }
  const std::vector<uint8_t>& bytes() const { return b_; }

 private:
  std::vector<uint8_t> b_;
};

TEST(JwwFileIn, RecordFieldsAtTheirOffsets) {
  const TEntJwwLine line = SampleLine();
  const TEntJwwEnko enko = SampleEnko();
  const TEntJwwTen ten = SampleTen(100);
  const TEntJwwMoji moji = SampleMoji();
  const TEntJwwSolid solid = SampleSolid(10);
  const TEntJwwBlock block = SampleBlock(3);
  JwwBuilder b(600);
  b.Header().Count(6);
  b.Tag("CDataSen").Raw(ImageBytes(47).Attr(line.att).At(15, line.start_x).At(23, line.start_y)
                            .At(31, line.end_x).At(39, line.end_y).bytes()).Advance();
  b.Tag("CDataEnko").Raw(ImageBytes(75).Attr(enko.att).At(15, enko.start_x).At(23, enko.start_y)
                             .At(31, enko.dHankei).At(39, enko.radKaishiKaku)
                             .At(47, enko.radEnkoKaku).At(55, enko.radKatamukiKaku)
                             .At(63, enko.dHenpeiRitsu).At(71, enko.bZenEnFlg).bytes()).Advance();
  b.Tag("CDataTen").Raw(ImageBytes(55).Attr(ten.att).At(15, ten.start_x).At(23, ten.start_y)
                            .At(31, ten.bKariten).At(35, ten.nCode).At(39, ten.radKaitenKaku)
                            .At(47, ten.dBairitsu).bytes()).Advance();
  b.Tag("CDataMoji").Raw(ImageBytes(83).Attr(moji.att).At(15, moji.start_x).At(23, moji.start_y)
                             .At(31, moji.end_x).At(39, moji.end_y).At(47, moji.nMojiShu)
                             .At(51, moji.dSizeX).At(59, moji.dSizeY).At(67, moji.dKankaku)
                             .At(75, moji.degKakudo).bytes());
  b.Str(moji.strFontName).Str(moji.str).Advance();
  b.Tag("CDataSolid").Raw(ImageBytes(83).Attr(solid.att).At(15, solid.start_x)
                              .At(23, solid.start_y).At(31, solid.end_x).At(39, solid.end_y)
                              .At(47, solid.DPoint2_x).At(55, solid.DPoint2_y)
                              .At(63, solid.DPoint3_x).At(71, solid.DPoint3_y)
                              .At(79, solid.Color).bytes()).Advance();
  b.Tag("CDataBlock").Raw(ImageBytes(59).Attr(block.att).At(15, block.DPKijunTen_x)
                              .At(23, block.DPKijunTen_y).At(31, block.dBairitsuX)
                              .At(39, block.dBairitsuY).At(47, block.radKaitenKaku)
                              .At(55, block.nNumber).bytes()).Advance();
  b.Count(0);
  TJwwData d;
  const JwwReadReport read = ReadJwwBuffer(d, b.data(), b.size());
  ASSERT_TRUE(read) << read.stopMessage;
  EXPECT_EQ(read.bytesConsumed, b.size());
  EXPECT_EQ(d.entities.line.at(0), line);
  EXPECT_EQ(d.entities.enko.at(0), enko);
  EXPECT_EQ(d.entities.ten.at(0), ten);
  EXPECT_EQ(d.entities.moji.at(0), moji);
  EXPECT_EQ(d.entities.solid.at(0), solid);
  EXPECT_EQ(d.entities.block.at(0), block);
}

TEST(JwwFileIn, RecordImagesOfOlderVersionsAreTwoBytesShorter) {
  JwwBuilder older(350), newer(351);
  for (JwwBuilder* b : {&older, &newer}) b->Header().Count(1).Line(SampleLine()).Count(0);
  // Same header size (both below 420), so the difference is the record.
  EXPECT_EQ(newer.size() - older.size(), 2u);
}

// The shared index counter: classes take the counter's value when declared;
// every object and every block definition advances it.
TEST(JwwFileIn, ClassIndicesFollowTheSharedCounter) {
  JwwBuilder b(600);
  b.Header().Count(4);
  b.Declare("CDataSen").LineImage(SampleLine(1));  // CDataSen = 1, counter 3 after the line
  b.U16(0x8001).LineImage(SampleLine(2));          // counter 4
  b.Declare("CDataEnko").EnkoImage(SampleEnko());  // CDataEnko = 4
  b.U16(0x8004).EnkoImage(SampleEnko());           // counter 7
  b.Count(1);
  b.Declare("CDataList").Attr(SampleAttr(0, 0)).U32(1).U32(0).U32(0).Str(u"B");  // index 7
  b.Count(3);                                    // counter 9 after the definition
  b.Declare("CDataTen").TenImage(SampleTen(1));  // CDataTen = 9
  b.U16(0x8009).TenImage(SampleTen(1));
  b.U16(0x8001).LineImage(SampleLine(3));  // a class of the main list, used in a definition
  TJwwData d;
  const JwwReadReport read = ReadJwwBuffer(d, b.data(), b.size());
  ASSERT_TRUE(read) << read.stopMessage;
  EXPECT_EQ(d.entities.line.size(), 2u);
  EXPECT_EQ(d.entities.enko.size(), 2u);
  EXPECT_EQ(d.entities.line[1].start_x, 2);
  ASSERT_EQ(d.EntBlockDefN, 1);
  EXPECT_EQ(d.EntBlockDef[0].entities.ten.size(), 2u);
  EXPECT_EQ(d.EntBlockDef[0].entities.line.size(), 1u);
  EXPECT_EQ(d.EntBlockDef[0].entities.line[0].start_x, 3);
}

TEST(JwwFileIn, BackReferencesInTheLongForm) {
  // 0x8000 lines push the counter past what a 15-bit tag can name.
  JwwBuilder b(700);
  const int32_t lines = 0x8000;
  b.Header().Count(lines + 3);
  for (int32_t i = 0; i < lines; ++i) b.Line(SampleLine(i));
  const uint32_t enko = b.counter();
  ASSERT_GT(enko, 0x7FFFu);
  b.Declare("CDataEnko").EnkoImage(SampleEnko()).Advance();
  b.BackRef(enko).EnkoImage(SampleEnko()).Advance();  // 0x7FFF, 0x80000000 | index
  b.U16(0x7FFF).U32(b.ClassIndex("CDataSen")).LineImage(SampleLine(-5)).Advance();  // top bit clear
  b.Count(0).BindImages({});
  TJwwData d;
  const JwwReadReport read = ReadJwwBuffer(d, b.data(), b.size());
  ASSERT_TRUE(read) << read.stopMessage;
  EXPECT_EQ(d.entities.enko.size(), 2u);
  EXPECT_EQ(d.entities.line.size(), static_cast<size_t>(lines + 1));
  EXPECT_EQ(d.entities.line.back().start_x, -5);
  EXPECT_EQ(d.entities.order[lines + 1].EntType, kJwwEnko);
}

TEST(JwwFileIn, TagsThatSelectNoClassAreSkipped) {
  JwwBuilder b(600);
  b.Header().Count(2);
  b.Line(SampleLine(1));
  b.U16(0x8009);  // no class has index 9
  b.U16(0x0005);  // below 0x8000: no class either
  b.U16(0x7FFF).U32(0x80000000u | 77);
  b.Line(SampleLine(2));
  b.Count(0);
  TJwwData d;
  const JwwReadReport read = ReadJwwBuffer(d, b.data(), b.size());
  ASSERT_TRUE(read) << read.stopMessage;
  EXPECT_EQ(d.entities.line.size(), 2u);
  EXPECT_EQ(d.entities.line[1].start_x, 2);
  EXPECT_EQ(read.bytesConsumed, b.size());
  // Too short to have held a record: passed over, no object lost.
  EXPECT_EQ(read.skippedBytes, 10u);
  EXPECT_EQ(read.droppedObjects, 0);
}

// A damaged tag loses its own object only: the reader finds the next record
// at whatever byte it starts (records have odd lengths) and keeps nothing
// read from the damaged bytes.
TEST(JwwFileIn, DamagedTagLosesOnlyItsObject) {
  JwwBuilder b(600);
  std::vector<size_t> tagAt;  // where each object starts
  auto mark = [&] { tagAt.push_back(b.size()); };
  b.Header().Count(7);
  TEntJwwMoji text = SampleMoji();
  text.str = u"\u90E8\u54C1\u756A\u53F7 A-12";
  mark(), b.Line(SampleLine(1));
  mark(), b.Line(SampleLine(2));
  mark(), b.Moji(text);
  mark(), b.Moji(text);
  mark(), b.Line(SampleLine(3));
  mark(), b.Ten(SampleTen(100));
  mark(), b.Line(SampleLine(4));
  b.Count(1).BlockDefHead(SampleBlockDef(1, u"A")).Count(4);
  mark(), b.Line(SampleLine(5));
  mark(), b.Line(SampleLine(6));
  mark(), b.Line(SampleLine(7));
  mark(), b.Line(SampleLine(8));
  tagAt.push_back(b.size());
  TJwwData whole;
  ASSERT_TRUE(ReadJwwBuffer(whole, b.data(), b.size()));

  struct Case {
    size_t object;  // index into tagAt
    uint16_t tag;   // what the damage left
  } cases[] = {
      {1, 0x8011},  // a line: a back-reference to no class
      {1, 0x0001},  // a line: an object reference, no class
      {3, 0x7FFF},  // a text: the long form, its index taken from the record
      {5, 0x8009},  // a point with its marker fields
      {8, 0x8031},  // a line of the definition's list
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.object);
    std::vector<uint8_t> bytes = b.bytes();
    bytes[tagAt[c.object]] = static_cast<uint8_t>(c.tag);
    bytes[tagAt[c.object] + 1] = static_cast<uint8_t>(c.tag >> 8);
    TJwwData d;
    const JwwReadReport read = ReadJwwBuffer(d, bytes.data(), bytes.size());
    ASSERT_TRUE(read) << read.stopMessage;
    EXPECT_EQ(read.droppedObjects, 1);
    EXPECT_EQ(read.skippedBytes, tagAt[c.object + 1] - tagAt[c.object]);
    EXPECT_EQ(read.bytesConsumed, bytes.size());
    // Everything else is read exactly: one object fewer of its kind.
    std::vector<TEntJwwLine> lines = whole.entities.line,
                             defLines = whole.EntBlockDef[0].entities.line;
    std::vector<TEntJwwMoji> texts = whole.entities.moji;
    std::vector<TEntJwwTen> points = whole.entities.ten;
    if (c.object == 1) lines.erase(lines.begin() + 1);
    if (c.object == 8) defLines.erase(defLines.begin() + 1);
    if (c.object == 3) texts.pop_back();
    if (c.object == 5) points.pop_back();
    EXPECT_EQ(d.entities.line, lines);
    EXPECT_EQ(d.entities.moji, texts);
    EXPECT_EQ(d.entities.ten, points);
    ASSERT_EQ(d.EntBlockDefN, 1);
    EXPECT_EQ(d.EntBlockDef[0].entities.line, defLines);
    EXPECT_EQ(d.EntBlockDef[0].strName, u"A");
  }
}

TEST(JwwFileIn, DamagedTagWithNoRecordAfterItStopsTheRead) {
  // The last object of a list: where the list ends is unknown. Garbage
  // after a tag: nothing in the search window looks like a record.
  struct Case {
    const char* what;
    void (*build)(JwwBuilder&);
  } cases[] = {
      {"last object",
       [](JwwBuilder& b) {
         b.Count(3).Line(SampleLine(1)).Line(SampleLine(2)).U16(0x8011).LineImage(SampleLine(3));
         b.Advance().Count(1).BlockDefHead(SampleBlockDef(1, u"A")).Count(1).Line(SampleLine(4));
       }},
      {"garbage",
       [](JwwBuilder& b) {
         b.Count(3).Line(SampleLine(1)).Line(SampleLine(2)).U16(0x8011);
         b.Raw(std::vector<uint8_t>(3000, 0xA5));
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    JwwBuilder b(600);
    b.Header();
    const size_t head = b.size();
    c.build(b);
    TJwwData d;
    const JwwReadReport read = ReadJwwBuffer(d, b.data(), b.size());
    EXPECT_FALSE(read);
    EXPECT_EQ(read.stopReason, JwwStopReason::DamagedTag);
    EXPECT_EQ(d.entities.line.size(), 2u);
    EXPECT_EQ(d.EntBlockDefN, 0);
    EXPECT_GT(read.skippedBytes, 0u);
    EXPECT_LE(read.skippedBytes, b.size() - head);
  }
}

TEST(JwwFileIn, DeclaredClassNames) {
  struct Case {
    std::string name;
    bool known;
  } cases[] = {
      {"CDataList", false},
      {"CDataSen2", false},
      {"cdatasen", false},
      {"", false},
      {std::string(3000, 'C'), false},            // longer than the work buffer
      {std::string("CDataSen\0junk", 13), true},  // the name ends at its NUL
  };
  for (const Case& c : cases) {
    JwwBuilder b(600);
    b.Header().Count(3).Block(SampleBlock(1));
    b.Declare(c.name).LineImage(SampleLine(3)).Advance();
    b.Block(SampleBlock(2)).Count(0);
    TJwwData d;
    const JwwReadReport read = ReadJwwBuffer(d, b.data(), b.size());
    const bool ok = read.complete;
    EXPECT_EQ(ok, c.known) << c.name.size();
    EXPECT_EQ(d.Enthd.n1, 3);
    if (c.known) {
      EXPECT_EQ(d.entities.line.size(), 1u);
      EXPECT_EQ(d.entities.block.size(), 2u);
      continue;
    }
    // Stopped at the declaration: what came before stays, the tree is built.
    EXPECT_EQ(d.entities.line.size(), 0u);
    EXPECT_EQ(d.entities.block.size(), 1u);
    EXPECT_EQ(d.EntBlockTreeN, 1);
    ASSERT_EQ(d.entities.order.size(), 3u);
    EXPECT_EQ(d.entities.order[0].EntType, kJwwBlock);
    EXPECT_EQ(d.entities.order[1].EntType, 0);
    EXPECT_EQ(read.stopReason, JwwStopReason::UnknownClass);
  }
}

TEST(JwwFileIn, LongCountForm) {
  JwwBuilder b(600);
  b.Header().U16(0xFFFF).I32(2).Line(SampleLine(1)).Line(SampleLine(2)).Count(0);
  TJwwData d;
  ASSERT_TRUE(ReadJwwBuffer(d, b.data(), b.size()));
  EXPECT_EQ(d.entities.line.size(), 2u);
}

TEST(JwwFileIn, EmptyDrawing) {
  JwwBuilder b(600);
  b.Header().Count(0).Count(0);
  TJwwData d;
  ASSERT_TRUE(ReadJwwBuffer(d, b.data(), b.size()));
  EXPECT_EQ(d.Enthd.n1, 0);
  EXPECT_EQ(d.Enthd.n2, 0);
  EXPECT_EQ(d.EntBlockTreeN, 0);
}

TEST(JwwFileIn, DefinitionTimeWithTheTopBitSet) {
  JwwBuilder b(600);
  b.Header().Count(0).Count(3);
  b.BlockDefHead(SampleBlockDef(1, u"A", 0x80000001u)).Count(0);
  b.BlockDefHead(SampleBlockDef(2, u"B", 0x80000000u | 77)).Count(0);
  b.BlockDefHead(SampleBlockDef(3, u"C", 0x7FFFFFFFu)).Count(1).Line(SampleLine());
  TJwwData d;
  const JwwReadReport read = ReadJwwBuffer(d, b.data(), b.size());
  ASSERT_TRUE(read) << read.stopMessage;
  EXPECT_EQ(read.bytesConsumed, b.size());
  ASSERT_EQ(d.EntBlockDefN, 3);
  EXPECT_EQ(d.EntBlockDef[0].dtime, 1u);
  EXPECT_EQ(d.EntBlockDef[1].dtime, 2u);
  EXPECT_EQ(d.EntBlockDef[2].dtime, 0x7FFFFFFFu);
  EXPECT_EQ(d.EntBlockDef[1].strName, u"B");
  EXPECT_EQ(d.EntBlockDef[2].entities.line.size(), 1u);
}

TEST(JwwFileIn, CountsTheFileCannotHoldStopTheRead) {
  struct Case {
    const char* what;
    void (*build)(JwwBuilder&);
  } cases[] = {
      {"main list", [](JwwBuilder& b) { b.Count(0x7FFFFFF0).Line(SampleLine()); }},
      {"negative main list", [](JwwBuilder& b) { b.Count(-5).Line(SampleLine()); }},
      {"definitions",
       [](JwwBuilder& b) { b.Count(1).Line(SampleLine()).Count(0x10000000).Zeros(64); }},
      {"definition list",
       [](JwwBuilder& b) {
         b.Count(1).Line(SampleLine()).Count(1).BlockDefHead(SampleBlockDef(1, u"A"));
         b.Count(1000000).Line(SampleLine());
       }},
      {"bound images",
       [](JwwBuilder& b) { b.Count(1).Line(SampleLine()).Count(0).I32(0x7FFFFFFF).Zeros(16); }},
  };
  for (const Case& c : cases) {
    JwwBuilder b(700);
    b.Header();
    c.build(b);
    TJwwData d;
    const JwwReadReport read = ReadJwwBuffer(d, b.data(), b.size(), JwwReadOptions{.BindImageExr = true});
    EXPECT_FALSE(read) << c.what;
    EXPECT_EQ(read.stopReason, JwwStopReason::CountTooLarge) << c.what;
    // What the document holds is consistent with its counts.
    EXPECT_EQ(d.entities.order.size(), static_cast<size_t>(d.Enthd.n1)) << c.what;
    EXPECT_EQ(d.EntBlockDef.size(), static_cast<size_t>(d.EntBlockDefN)) << c.what;
    EXPECT_LE(d.BindImage.size(), 1000u) << c.what;
    EXPECT_LE(d.entities.line.size(), 1u) << c.what;
  }
}

// Everything the document promises after any read, complete or not.
void ExpectConsistent(const TJwwData& d) {
  EXPECT_EQ(d.entities.order.size(), static_cast<size_t>(d.Enthd.n1));
  EXPECT_EQ(d.EntBlockDef.size(), static_cast<size_t>(d.EntBlockDefN));
  EXPECT_EQ(d.EntBlockTree.size(), static_cast<size_t>(d.EntBlockTreeN));
  size_t counts[8] = {};
  ForEachKind(d.entities, [&](TEntJwwKind kind, const auto& list) { counts[kind] = list.size(); });
  bool seenEmpty = false;
  for (const TEntJwwNo& no : d.entities.order) {
    ASSERT_GE(no.EntType, 0);
    ASSERT_LE(no.EntType, 7);
    if (no.EntType == 0) {
      seenEmpty = true;
      continue;
    }
    EXPECT_FALSE(seenEmpty);  // read objects first, then (0, 0)
    EXPECT_LT(static_cast<size_t>(no.EntNo), counts[no.EntType]);
  }
}

int32_t EntitiesHeld(const TJwwData& d) {
  int32_t n = d.entities.line.size() + d.entities.enko.size() + d.entities.ten.size() +
              d.entities.moji.size() + d.entities.sunpo.size() + d.entities.solid.size() +
              d.entities.block.size();
  for (const TEntJwwBlockDef& def : d.EntBlockDef) {
    n += def.entities.line.size() + def.entities.enko.size() + def.entities.ten.size() +
         def.entities.moji.size() + def.entities.sunpo.size() + def.entities.solid.size() +
         def.entities.block.size();
  }
  return n;
}

// Cuts a drawing at every byte from `from` on and reads each cut; every read
// must leave a consistent document and a longer cut never holds less.
// Version 230 is cut everywhere, header included; version 700 (UTF-16
// strings, an image) from just before its entity stream, its header being
// the same items in a longer form.
TEST(JwwFileIn, CutAtEveryByte) {
  struct Case {
    int32_t ver;
    bool unicode;
    bool wholeFile;
  } cases[] = {{230, false, true}, {700, true, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ver);
    SampleDrawing s(c.ver, c.unicode);
    std::vector<uint8_t> bytes = s.b.bytes();
    if (c.ver >= 700) {
      // Replace the empty image section by one holding an image.
      JwwBuilder images(c.ver);
      images.BindImages({{"a.bmp", std::vector<uint8_t>(40, 7)}});
      bytes.resize(s.endOfDefinitions);
      bytes.insert(bytes.end(), images.bytes().begin(), images.bytes().end());
    }
    const size_t headerSize = JwwBuilder(c.ver).UnicodeStrings(c.unicode).Header().size();
    int32_t held = 0;
    TJwwData d;
    for (size_t n = c.wholeFile ? 0 : headerSize - 16; n <= bytes.size(); ++n) {
      // A copy of exactly n bytes, so that reading past them shows under ASan.
      const std::vector<uint8_t> cut(bytes.begin(), bytes.begin() + static_cast<ptrdiff_t>(n));
      const JwwReadReport read = ReadJwwBuffer(d, cut.data(), cut.size(), JwwReadOptions{.BindImageExr = true});
      const bool ok = read.complete;
      // A cut before the last object stops the read. One inside the last
      // object drops only that object, so it completes; so does a
      // cut before the image count (read as 0) or after the room for one
      // entry (count 4 bytes, smallest entry 5), since short image data is
      // no error.
      if (n < s.lastObject) {
        ASSERT_FALSE(ok) << n;
      }
      if (n == s.endOfDefinitions || n >= s.endOfDefinitions + 9) {
        ASSERT_TRUE(ok) << n << ": " << read.stopMessage;
      }
      ASSERT_LE(read.bytesConsumed, n);
      ExpectConsistent(d);
      if (n > headerSize) {
        const int32_t now = EntitiesHeld(d);
        ASSERT_GE(now, held) << n;  // a longer file never holds less
        held = now;
      }
    }
    EXPECT_EQ(held, 14);
    EXPECT_EQ(d.BindImageN, c.ver >= 700 ? 1 : 0);
  }
}

TEST(JwwFileIn, CutInTheMainListKeepsWhatWasRead) {
  JwwBuilder b(600);
  b.Header().Count(3).Line(SampleLine(1)).Line(SampleLine(2));
  const size_t afterTwo = b.size();
  b.Line(SampleLine(3)).Count(0);
  struct Case {
    size_t length;
    int32_t dropped;
  } cases[] = {
      {afterTwo, 0},       // no third tag
      {afterTwo + 1, 1},   // half a tag
      {afterTwo + 2, 1},   // the tag, then no record bytes
      {afterTwo + 20, 1},  // part of the record: never kept with fields missing
      {afterTwo + 48, 1},  // all but its last byte
  };
  for (const Case& c : cases) {
    TJwwData d;
    const JwwReadReport read = ReadJwwBuffer(d, b.data(), c.length);
    EXPECT_FALSE(read);
    EXPECT_EQ(d.entities.line.size(), 2u) << c.length;
    EXPECT_EQ(read.droppedObjects, c.dropped) << c.length;
    EXPECT_EQ(read.stopReason, JwwStopReason::StreamCut);
    EXPECT_EQ(d.Enthd.n1, 3);
    EXPECT_EQ(d.entities.line[1].end_y, 4.125);
  }
}

TEST(JwwFileIn, StoppedReadStillBuildsTheBlockTree) {
  JwwBuilder b(600);
  b.Header().Count(1).Block(SampleBlock(2)).Count(2);
  b.BlockDefHead(SampleBlockDef(2, u"A")).Count(1).Line(SampleLine());
  b.BlockDefHead(SampleBlockDef(3, u"B")).Count(5).Line(SampleLine());  // cut after one
  TJwwData d;
  EXPECT_FALSE(ReadJwwBuffer(d, b.data(), b.size()));
  ASSERT_EQ(d.EntBlockDefN, 2);
  EXPECT_EQ(d.EntBlockDef[1].entities.line.size(), 1u);
  ASSERT_EQ(d.EntBlockTreeN, 1);
  EXPECT_EQ(d.EntBlockTree[0].defno, 0);
}

TEST(JwwFileIn, ImageSectionOnlyFromVersion700) {
  for (int32_t v : {699, 700}) {
    JwwBuilder b(v);
    b.Header().Count(0).Count(0).BindImages({{"x.bmp", {1, 2, 3}}});
    TJwwData d;
    EXPECT_TRUE(ReadJwwBuffer(d, b.data(), b.size(), JwwReadOptions{.BindImageExr = true}));
    EXPECT_EQ(d.BindImageN, v >= 700 ? 1 : 0);
  }
}

TEST(JwwFileIn, AFaultIsReportedAsWhatItWas) {
  struct Case {
    void (*raise)();
    JwwStopReason reason;
    const char* says;
  } cases[] = {
      {[] { throw std::bad_alloc(); }, JwwStopReason::OutOfMemory, "out of memory"},
      {[] { throw std::length_error("vector::reserve"); }, JwwStopReason::Failure,
       "unexpected error while building: vector::reserve"},
      {[] { throw 7; }, JwwStopReason::Failure, "unknown kind"},
  };
  for (const Case& c : cases) {
    JwwReadReport r;
    try {
      c.raise();
    } catch (...) {
      NoteReadException(r, " while building");
    }
    EXPECT_EQ(r.stopReason, c.reason);
    EXPECT_NE(r.stopMessage.find(c.says), std::string::npos) << r.stopMessage;
  }
}

TEST(JwwFileIn, RefusedHeaderLeavesNoTree) {
  JwwBuilder b(701);
  b.Header().Count(1).Block(SampleBlock(1)).Count(0);
  TJwwData d;
  const JwwReadReport read = ReadJwwBuffer(d, b.data(), b.size());
  EXPECT_FALSE(read);
  EXPECT_EQ(d.EntBlockTreeN, 0);
  EXPECT_EQ(read.stopReason, JwwStopReason::HeaderVersion);
  const JwwReadReport read2 = ReadJwwFile(d, u"/nonexistent/quenlo/drawing.jww");
  EXPECT_FALSE(read2);
  EXPECT_EQ(read2.stopReason, JwwStopReason::CannotOpen);
}

}  // namespace
}  // namespace quenlo
