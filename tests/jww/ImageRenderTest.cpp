#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>

#include "common/ShiftJis.h"
#include "jww/BindImageSource.h"
#include "jww/BindImageTestSupport.h"
#include "jww/JwwUnit.h"
#include "paint/EntityPainter.h"
#include "support/EngineFixture.h"
#include "support/JwwBuilder.h"
#include "support/TestFiles.h"

namespace quenlo {
namespace {

namespace fs = std::filesystem;

// Placed images at 10 px/mm over 0..100 mm. The files exist (the engine
// looks for them); the drawing holds its bound image img1.png (compressed);
// the recording canvas is told their pixel sizes.
class ImageRenderTest : public EngineTest {
 protected:
  ImageRenderTest() {
    SetView(0, 0, 10, 1000, 1000);
    att.SetDisplayMode(true);
    TBindImageType e;
    e.Fname = u"img1.png.gz";
    e.Data = std::make_shared<const test::Bytes>(test::MakeGzip(test::BytesOf(kBoundBytes)));
    doc.BindImage = {e};
    doc.BindImageN = 1;
    BindImageBudget budget;
    doc.BoundImages = HoldBoundImages(doc, budget);
    canvas.AddBitmap(RecordingCanvas::HeldPath(kBoundBytes), 200, 100);
  }
  static constexpr const char* kBoundBytes = "img1 as inflated";

  std::u16string Image(const std::string& rel, int32_t w, int32_t h) {
    const fs::path p = tmp.path() / rel;
    std::ofstream(p).put('x');
    const std::u16string path = Utf8ToStr(p.string());
    canvas.AddBitmap(path, w, h);
    return path;
  }
  TEntJwwMoji Ref(const std::u16string& s, double x = 10, double y = 10) {
    TEntJwwMoji m;
    m.att = test::MakeAttr(1, 2);
    m.start_x = x;
    m.start_y = y;
    m.end_x = x + 1;
    m.end_y = y;
    m.str = s;
    return m;
  }
  static void ExpectRect(const CanvasRect& r, float l, float t, float rr, float b,
                         const char* name) {
    EXPECT_NEAR(r.left, l, 1e-3) << name;
    EXPECT_NEAR(r.top, t, 1e-3) << name;
    EXPECT_NEAR(r.right, rr, 1e-3) << name;
    EXPECT_NEAR(r.bottom, b, 1e-3) << name;
  }

  // Reads display mode from att as it is now.
  TEntityPainter Painter() { return TEntityPainter(g, doc); }

  test::TempFolder tmp;
  TJwwData doc;
};

TEST_F(ImageRenderTest, ReferenceFormsAndTheBoundImageRule) {
  const std::u16string a = Image("a.png", 100, 100);
  const std::u16string bound = RecordingCanvas::HeldPath(kBoundBytes);
  const struct {
    const char* name;
    std::u16string str;
    size_t bitmaps, turns;
    std::u16string path;
    CanvasRect dst;
  } cases[] = {
      // Simple: the height follows the square bitmap (40 mm, not 20).
      {"simple", u"^@BM" + a + u",40,20", 1, 0, a, {100, 500, 500, 900}},
      {"extended, turned", u"^@BM" + a + u",40,20,0.25,0,0.5,30", 1, 1, a, {100, 700, 500, 900}},
      {"bound", u"^@BM%temp%img1.png,40,20", 1, 0, bound, {100, 700, 500, 900}},
      {"bound, extended", u"^@BM%temp%img1.png,40,20,0,0,1,0", 1, 0, bound, {100, 700, 500, 900}},
      {"bound, not held", u"^@BM%temp%img2.png,40,20", 0, 0, u"", {}},
      {"bound, compressed name", u"^@BM%temp%img1.png.gz,40,20", 0, 0, u"", {}},
      {"no comma", u"^@BM" + a, 0, 0, u"", {}},
      {"empty name", u"^@BM,40,20", 0, 0, u"", {}},
      {"bound marker is case-sensitive", u"^@BM%TEMP%img1.png,40,20", 0, 0, u"", {}},
  };
  for (const auto& c : cases) {
    canvas.Reset();
    Painter().DrawImage(Ref(c.str), TDrawTransform::Identity());
    const auto bitmaps = canvas.Of(CallKind::Bitmap);
    ASSERT_EQ(bitmaps.size(), c.bitmaps) << c.name << canvas.Dump();
    EXPECT_EQ(canvas.Count(CallKind::MultiplyTransform), c.turns) << c.name;
    if (c.bitmaps == 0) continue;
    EXPECT_EQ(bitmaps[0]->path, c.path) << c.name;
    ExpectRect(bitmaps[0]->rect, c.dst.left, c.dst.top, c.dst.right, c.dst.bottom, c.name);
  }
}

TEST_F(ImageRenderTest, OutsideDisplayModeAFrameStandsForTheImage) {
  const std::u16string a = Image("a.png", 100, 100);
  att.SetDisplayMode(false);
  Painter().DrawImage(Ref(u"^@BM" + a + u",40,20"), TDrawTransform::Identity());
  EXPECT_EQ(canvas.Count(CallKind::Bitmap), 0u);
  ASSERT_EQ(canvas.Count(CallKind::Polyline), 1u) << canvas.Dump();
  EXPECT_EQ(canvas.Of(CallKind::Polyline)[0]->points.size(), 5u);
  EXPECT_EQ(canvas.Of(CallKind::Polyline)[0]->color, att.GetAttrColcol(2));
}

TEST_F(ImageRenderTest, ImageInATurnedAndScaledBlock) {
  const std::u16string a = Image("a.png", 100, 100);
  // Turned by 90 degrees and scaled by 2, inserted at (50, 20): a simple
  // 10 x 5 reference at the origin becomes 20 x 10 at (50, 20), turned 90.
  Painter().DrawImage(Ref(u"^@BM" + a + u",10,5", 0, 0),
                      TDrawTransform::OfBlock(TBlockTrans{50, 20, 0, -2, 2, 0, 1}, false));
  const auto bitmaps = canvas.Of(CallKind::Bitmap);
  ASSERT_EQ(bitmaps.size(), 1u) << canvas.Dump();
  ExpectRect(bitmaps[0]->rect, 500, 700, 700, 800, "block");
  ExpectRect(bitmaps[0]->src, 0, 50, 100, 100, "block");  // stretched: full width
  // The corner (50, 20) mm stays; a step right turns into a step up.
  double x, y;
  bitmaps[0]->matrix.Map(500, 800, x, y);
  EXPECT_NEAR(x, 500, 1e-6);
  EXPECT_NEAR(y, 800, 1e-6);
  bitmaps[0]->matrix.Map(510, 800, x, y);
  EXPECT_NEAR(x, 500, 1e-6);
  EXPECT_NEAR(y, 790, 1e-6);
}

// One painter draws a whole drawing: a text reached through several inserts
// is read once, and each insert still places its own image.
TEST_F(ImageRenderTest, OneTextThroughSeveralInsertsShowsAnImageAtEach) {
  const TEntJwwMoji ref = Ref(u"^@BM%temp%img1.png,10,5", 0, 0);
  const TEntityPainter painter = Painter();
  for (const double x : {10.0, 40.0, 70.0}) {
    painter.DrawImage(ref, TDrawTransform::OfBlock(TBlockTrans{x, 20, 1, 0, 0, 1, 1}, false));
  }
  const auto bitmaps = canvas.Of(CallKind::Bitmap);
  ASSERT_EQ(bitmaps.size(), 3u) << canvas.Dump();
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(bitmaps[i]->path, RecordingCanvas::HeldPath(kBoundBytes));
    EXPECT_NEAR(bitmaps[i]->rect.left, 100 + 300 * static_cast<double>(i), 1e-3);
  }
}

}  // namespace
}  // namespace quenlo
