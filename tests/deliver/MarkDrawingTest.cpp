// Revision marks added to a drawing and written by the writer: read back, the
// drawing is the one it was plus the marks' layer, in every version.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "common/SjisWidth.h"
#include "compare/Compare.h"
#include "compare/Sketch.h"
#include "deliver/MarkDrawing.h"
#include "deliver/RevisionCloud.h"
#include "jww/EntityWalk.h"
#include "jww/JwwRead.h"
#include "jww/JwwWrite.h"

namespace quenlo {
namespace {

using namespace test;

// Index 240 is the layer LayerName shows as "F-0".
constexpr int kLayerF0 = 240;

// A sheet at 1:scale: its texts' base lines run `scale` drawing mm per mm
// of character width.
std::vector<uint8_t> SheetBytes(double scale) {
  // Five entities in all (two lines, one arc, two texts), with every coordinate multiplied by
  // scale and a header whose layers are shown at that scale.
  Sketch s;
  s.lines = {MakeLine(0, 0, 100 * scale, 0), MakeLine(0, 0, 0, 80 * scale)};
  s.arcs = {MakeArc(50 * scale, 40 * scale, 5 * scale, 0, 3)};
  s.texts = {MakeText(10 * scale, 10 * scale, u"平面図", 5, scale),
             MakeText(10 * scale, 20 * scale, u"事務室", 4, scale)};
  TJwwData header;
  ShowAllLayers(header, scale);
  return SketchBytes(s, &header);
}

std::unique_ptr<TJwwData> Read(const std::vector<uint8_t>& bytes) {
  auto d = std::make_unique<TJwwData>();
  // EXPECT rather than ASSERT, because a helper returning a value cannot ASSERT. A failed read is
  // recorded and the document is still returned.
  EXPECT_TRUE(ReadJwwBuffer(*d, bytes.data(), bytes.size()));
  return d;
}

// Both the plain and the marked document pass through this, so any change the writer makes at a
// version falls on both alike.
std::unique_ptr<TJwwData> WrittenAndRead(TJwwData& d, int32_t version) {
  std::vector<uint8_t> out;
  JwwWriteReport report;
  EXPECT_TRUE(WriteJwwBuffer(d, version, {}, out, report)) << report.failure;
  return Read(out);
}

// The second box is a single point at (60, 60).
const std::vector<RevisionMark> kMarks = {{1, TDrawBox::Of(10, 10, 40, 25)},
                                          {2, TDrawBox::Of(60, 60, 60, 60)}};

class MarkRoundTrip : public ::testing::TestWithParam<int32_t> {};

TEST_P(MarkRoundTrip, OnlyTheMarkLayerDiffers) {
  const int32_t version = GetParam();
  const std::vector<uint8_t> sheet = SheetBytes(1);
  const auto plainDoc = Read(sheet);
  const auto markedDoc = Read(sheet);
  // Both documents come from the same bytes, so the marks are the only difference before writing.
  AddRevisionMarks(*markedDoc, kLayerF0, kMarks, kDefaultRevisionLabel);
  const auto plain = WrittenAndRead(*plainDoc, version);
  const auto marked = WrittenAndRead(*markedDoc, version);

  const TCompareResult r = CompareDrawings(*plain, *marked);
  size_t added = 0;
  for (const TChange& c : r.changes) {
    for (const TChangedItem& i : c.items) {
      EXPECT_EQ(i.cls, TChangeClass::Added);
      // Every difference must be an addition, and each added entity must sit on the marks' layer.
      VisitEntity(*marked, i.newSrc.ref,
                  [](const auto& e) { EXPECT_EQ(LayerIndex(e.att), kLayerF0); });
      ++added;
    }
  }
  // Expected additions are each cloud's arcs plus one label per mark. The 5 unchanged items are
  // the sheet's two lines, one arc and two texts.
  const size_t arcs = RevisionCloud(kMarks[0].box, kCloudChordPaper).size() +
                      RevisionCloud(kMarks[1].box, kCloudChordPaper).size();
  EXPECT_EQ(added, arcs + kMarks.size());
  EXPECT_EQ(r.summary.unchanged, 5u);

  EXPECT_EQ(marked->EntLay[kLayerF0].aStrLayName, kMarkLayerName);
  TEntJwwHeader header = marked->Enthd;
  // n1 is copied across, so it is the only header field allowed to differ. Likewise, only the F-0
  // entry of the layer table may differ.
  header.n1 = plain->Enthd.n1;
  EXPECT_EQ(header, plain->Enthd);
  std::vector<TEntJwwLayer> layers = marked->EntLay;
  layers[kLayerF0] = plain->EntLay[kLayerF0];
  EXPECT_EQ(layers, plain->EntLay);
  EXPECT_EQ(marked->EntLgrp, plain->EntLgrp);
  EXPECT_EQ(marked->entities.line, plain->entities.line);
  EXPECT_EQ(marked->EntColS, plain->EntColS);
  // The two labels are appended after the sheet's own texts, which keep their places. A label is
  // the prefix, a hyphen and the mark's number, as "△2" with mark 7 gives "△2-7" below.
  ASSERT_EQ(marked->entities.moji.size(), plain->entities.moji.size() + 2);
  EXPECT_TRUE(std::equal(plain->entities.moji.begin(), plain->entities.moji.end(),
                         marked->entities.moji.begin()));
  EXPECT_EQ(marked->entities.moji.back().str, u"△1-2");
  EXPECT_TRUE(std::equal(plain->entities.enko.begin(), plain->entities.enko.end(),
                         marked->entities.enko.begin()));
}

// 700 and 600 as Jw_cad writes today, 420 the first with SXF pens, 351 the
// first with pen widths, 230 the oldest header with solid colours.
INSTANTIATE_TEST_SUITE_P(Versions, MarkRoundTrip, ::testing::Values(700, 600, 420, 351, 230));

// A sheet whose coordinates are real-world mm at 1:100 gets marks a hundred
// times larger than one drawn in paper mm: the same on paper.
TEST(MarkDrawing, MarksAreSizedLikeTheDrawingsTexts) {
  for (const double scale : {1.0, 100.0}) {
    const auto d = Read(SheetBytes(scale));
    const size_t texts = d->entities.moji.size(), arcs = d->entities.enko.size();
    const TDrawBox box = TDrawBox::Of(10 * scale, 10 * scale, 40 * scale, 25 * scale);
    AddRevisionMarks(*d, kLayerF0, {{7, box}}, u"△2");
    ASSERT_EQ(d->entities.moji.size(), texts + 1);
    const TEntJwwMoji& label = d->entities.moji.back();
    EXPECT_EQ(label.str, u"△2-7");
    // The label's height stays kLabelHeightPaper at both scales, while its base line grows with
    // scale: at 1:100, a text width of w paper mm runs 100·w drawing mm.
    EXPECT_EQ(label.dSizeY, kLabelHeightPaper);
    EXPECT_NEAR(label.end_x - label.start_x, GetTextWidth(label.str, label.dSizeX, 0) * scale,
                1e-9 * scale);
    // The label starts right of the marked box.
    EXPECT_GT(label.start_x, box.DrawXmax);
    // The cloud's chord is scaled like the texts, so its last arc's radius must match the
    // drawing's last arc.
    const std::vector<CloudArc> cloud = RevisionCloud(box, kCloudChordPaper * scale);
    ASSERT_EQ(d->entities.enko.size(), arcs + cloud.size());
    EXPECT_DOUBLE_EQ(d->entities.enko.back().dHankei, cloud.back().r);
  }
}

TEST(MarkDrawing, OlderVersionsGetAPenTheyHold) {
  // Each version gets a pen its format holds: 102 at 600, 5 at 351. Writing then reports no
  // losses.
  for (const auto& [version, pen] : {std::pair{600, 102}, std::pair{351, 5}}) {
    const auto d = Read(SheetBytes(1));
    d->Enthd.jwVer = version;
    AddRevisionMarks(*d, kLayerF0, kMarks, kDefaultRevisionLabel);
    EXPECT_EQ(d->entities.enko.back().att.nPenColor, pen) << version;
    std::vector<uint8_t> out;
    JwwWriteReport report;
    ASSERT_TRUE(WriteJwwBuffer(*d, version, {}, out, report));
    EXPECT_FALSE(report.losses.Any()) << version;
  }
}

}  // namespace
}  // namespace quenlo
