/*
 * Tests QtCanvas by drawing onto a 100 x 100 premultiplied ARGB image and reading back single
 * pixels. The fixture clears the canvas white, and each read goes through At, which ends the scene
 * so that queued painting has reached the image first. Tests may keep drawing after a read without
 * calling BeginScene again, as HugeAndNonFinitePoints does. The cases cover strokes, fills,
 * transforms, text and bitmaps, and end with one engine line drawn through TGraph.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <array>
#include <cmath>

#include "attributes/UnitGraAtt.h"
#include "qt/QtCanvas.h"
#include "render/GraUnit.h"
#include "support/EngineFixture.h"

namespace quenlo {
namespace {

// Every constant has full alpha, so a painted opaque pixel compares equal to it exactly.
constexpr uint32_t kWhite = 0xFFFFFFFF;
constexpr uint32_t kRed = 0xFFFF0000;
constexpr uint32_t kBlue = 0xFF0000FF;

class QtCanvasTest : public ::testing::Test {
 protected:
  QtCanvasTest() : image(100, 100, QImage::Format_ARGB32_Premultiplied), canvas(image) {
    canvas.Clear(kWhite);
  }
  // Every read ends the scene, so a test that reads between draws flushes the painting each time.
  uint32_t At(int x, int y) {
    canvas.EndScene();
    return image.pixel(x, y);
  }

  QImage image;
  QtCanvas canvas;
};

TEST_F(QtCanvasTest, StrokeHasItsColourAndRoundCaps) {
  ASSERT_TRUE(canvas.BeginScene());
  canvas.DrawLine({20, 50}, {80, 50}, CanvasStroke{kRed, 10, DashStyle::Solid});
  // A 10 px pen centred on row 50 covers rows 45..55, so row 53 is red and row 57 is white.
  EXPECT_EQ(At(50, 50), kRed);
  EXPECT_EQ(At(50, 53), kRed);
  EXPECT_EQ(At(50, 57), kWhite);
  // Beyond the end on the axis the round cap paints; at the corner of where
  // a square cap would reach it does not.
  EXPECT_EQ(At(17, 50), kRed);
  // A square cap would reach out to x 15 and down to y 45. This corner lies about 7.07 px from the
  // end (20, 50), which is beyond the round cap's 5 px radius.
  EXPECT_EQ(At(15, 45), kWhite);
  // x 13 lies 7 px past the end on the axis, beyond the 5 px cap radius.
  EXPECT_EQ(At(13, 50), kWhite);
}

TEST_F(QtCanvasTest, PolygonFillHasNoOutline) {
  const CanvasPoint tri[] = {{10, 10}, {90, 10}, {10, 90}};
  // The 30 px pen stays set on the canvas, so a fill that also stroked its outline would show it.
  canvas.DrawLine({0, 0}, {1, 1}, CanvasStroke{kRed, 30, DashStyle::Solid});  // a wide pen set
  canvas.FillPolygon(tri, 3, kBlue);
  EXPECT_EQ(At(30, 30), kBlue);
  EXPECT_EQ(At(80, 80), kWhite);
  // Just outside the slanted edge: a 30-pixel stroke would have painted here.
  EXPECT_EQ(At(55, 55), kWhite);
  // Row 6 is 4 px above the top edge at y 10, which only a stroke could reach.
  EXPECT_EQ(At(50, 6), kWhite);
}

// Fills reach the canvas unclipped, so their points can lie far outside.
TEST_F(QtCanvasTest, HugeAndNonFinitePoints) {
  const CanvasPoint huge[] = {{-1e9f, -1e9f}, {1e9f, -1e9f}, {0, 1e9f}};
  canvas.FillPolygon(huge, 3, kBlue);
  EXPECT_EQ(At(50, 50), kBlue);
  const float nan = std::nanf("");
  const CanvasPoint bad[] = {{10, 10}, {90, 10}, {nan, 90}};
  canvas.Clear(kWhite);
  canvas.FillPolygon(bad, 3, kRed);
  canvas.DrawPolyline(bad, 3, CanvasStroke{kRed, 5, DashStyle::Solid});
  canvas.DrawLine({10, 50}, {nan, 50}, CanvasStroke{kRed, 5, DashStyle::Solid});
  // The grid is sampled every 5 px. A single NaN coordinate must leave the fill, the polyline and
  // the line with no painted pixel.
  for (int y = 0; y < 100; y += 5) {
    for (int x = 0; x < 100; x += 5) ASSERT_EQ(At(x, y), kWhite) << x << "," << y;
  }
}

TEST_F(QtCanvasTest, ClearInsideASceneIgnoresTheTransform) {
  canvas.BeginScene();
  canvas.SetTransform(CanvasMatrix::Translation(50, 50));
  canvas.Clear(kBlue);
  // Translated by 50, a transformed clear would leave (0, 0) white, so both corners being blue
  // shows the clear covers the whole image.
  EXPECT_EQ(At(0, 0), kBlue);
  EXPECT_EQ(At(99, 99), kBlue);
}

TEST_F(QtCanvasTest, TransformAppliesNewFirstAndSurvivesScenes) {
  canvas.SetTransform(CanvasMatrix::Translation(40, 0));
  canvas.MultiplyTransform(CanvasMatrix::Scaling(2, 1));  // scale, then translate
  const CanvasMatrix m = canvas.Transform();
  double x = 0, y = 0;
  // The point (10, 5) scales to (20, 5) and is then moved by 40, giving (60, 5).
  m.Map(10, 5, x, y);
  EXPECT_DOUBLE_EQ(x, 60);
  EXPECT_DOUBLE_EQ(y, 5);
  canvas.BeginScene();  // the transform set before the scene applies inside it
  const CanvasRect box{5, 40, 10, 60};
  canvas.FillPolygon(std::array<CanvasPoint, 4>{{{5, 40}, {10, 40}, {10, 60}, {5, 60}}}.data(), 4,
                     kRed);
  (void)box;
  EXPECT_EQ(At(55, 50), kRed);  // x 5..10 -> 50..60
  // x 7 lies inside the untransformed rectangle 5..10, so it stays white.
  EXPECT_EQ(At(7, 50), kWhite);
}

TEST_F(QtCanvasTest, TextIsDrawnCentredInItsRectangle) {
  CanvasFont font;
  font.family = u"ＭＳ ゴシック";
  font.pixelSize = 40;
  canvas.DrawText({30, 30, 70, 70}, u"田", font, 0xFF000000);
  canvas.EndScene();
  int inside = 0, outside = 0;
  for (int y = 0; y < 100; ++y) {
    for (int x = 0; x < 100; ++x) {
      if (qGray(image.pixel(x, y)) > 128) continue;
      // The text rectangle 30..70 is widened by 2 px on each side to allow for antialiasing.
      const bool in = x >= 28 && x < 72 && y >= 28 && y < 72;
      (in ? inside : outside)++;
    }
  }
  EXPECT_GT(inside, 100);
  EXPECT_EQ(outside, 0);
}

// A four-colour 4 x 4 bitmap: top left red, top right green, bottom left
// blue, bottom right black.
QImage Quadrants() {
  // RGB32 stores opaque pixels, so read-back colours equal the full-alpha constants.
  QImage img(4, 4, QImage::Format_RGB32);
  for (int y = 0; y < 4; ++y) {
    for (int x = 0; x < 4; ++x) {
      const bool right = x >= 2, bottom = y >= 2;
      img.setPixel(x, y, bottom ? (right ? 0xFF000000 : kBlue) : (right ? 0xFF00FF00 : kRed));
    }
  }
  return img;
}

TEST_F(QtCanvasTest, BitmapFilesOfEveryFormatAreSizedAndDrawn) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  for (const char* fmt : {"bmp", "png", "tif", "tiff", "jpg", "jpeg"}) {
    const QString path = dir.filePath(QStringLiteral("img.") + fmt);
    // JPEG at quality 100 may still shift colours, so the loop checks only the size and whether
    // DrawImage succeeds, not the pixels.
    ASSERT_TRUE(Quadrants().save(path, nullptr, 100)) << fmt;
    const std::u16string p = path.toStdU16String();
    const CanvasImage img = canvas.OpenImage(p);
    EXPECT_TRUE(img.Valid()) << fmt;
    EXPECT_EQ(img.width, 4) << fmt;
    EXPECT_EQ(img.height, 4) << fmt;
    EXPECT_TRUE(canvas.DrawImage(img, {0, 0, 4, 4}, {0, 0, 40, 40}, 1)) << fmt;
  }
  // Qt writes no GIF: a 1 x 1 red one by hand.
  const unsigned char gif[] = {0x47, 0x49, 0x46, 0x38, 0x39, 0x61, 0x01, 0x00, 0x01,
                               0x00, 0x80, 0x00, 0x00, 0xFF, 0x00, 0x00, 0x00, 0x00,
                               0x00, 0x2C, 0x00, 0x00, 0x00, 0x00, 0x01, 0x00, 0x01,
                               0x00, 0x00, 0x02, 0x02, 0x44, 0x01, 0x00, 0x3B};
  const QString gifPath = dir.filePath("img.gif");
  QFile f(gifPath);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(reinterpret_cast<const char*>(gif), sizeof gif);
  f.close();
  const CanvasImage gifImg = canvas.OpenImage(gifPath.toStdU16String());
  EXPECT_TRUE(gifImg.Valid());
  EXPECT_EQ(gifImg.width, 1);
  // The 1 x 1 source is stretched over the 60..80 square, so its centre (70, 70) takes the single
  // red pixel.
  EXPECT_TRUE(canvas.DrawImage(gifImg, {0, 0, 1, 1}, {60, 60, 80, 80}, 1));
  EXPECT_EQ(At(70, 70), kRed);
}

TEST_F(QtCanvasTest, BitmapSourceCropLandsInTheDestination) {
  QTemporaryDir dir;
  const QString path = dir.filePath("q.png");
  ASSERT_TRUE(Quadrants().save(path));
  // The lower-right quadrant (black) into 20..60.
  ASSERT_TRUE(
      canvas.DrawImage(canvas.OpenImage(path.toStdU16String()), {2, 2, 4, 4}, {20, 20, 60, 60}, 1));
  // The source rectangle 2..4 stretched over 20..60 makes every destination pixel black; (25, 25)
  // near its corner checks for no bleed from the neighbouring quadrants.
  EXPECT_EQ(At(40, 40), 0xFF000000u);
  EXPECT_EQ(At(25, 25), 0xFF000000u);
  EXPECT_EQ(At(10, 10), kWhite);
}

TEST_F(QtCanvasTest, UnreadableBitmapsAreRefused) {
  QTemporaryDir dir;
  const QString junk = dir.filePath("junk.png");
  QFile f(junk);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write("not an image");
  f.close();
  // A file with a PNG name but no image data and a path that does not exist must both give an
  // invalid image of size 0 x 0.
  for (const QString& p : {junk, dir.filePath("missing.bmp")}) {
    const CanvasImage img = canvas.OpenImage(p.toStdU16String());
    EXPECT_FALSE(img.Valid());
    EXPECT_EQ(img.width, 0);
    EXPECT_EQ(img.height, 0);
    EXPECT_FALSE(canvas.DrawImage(img, {0, 0, 1, 1}, {0, 0, 10, 10}, 1));
  }
  // The refused draws painted nothing.
  EXPECT_EQ(At(5, 5), kWhite);
}

// The engine through the real canvas: a pen colour reaches the pixels.
TEST_F(QtCanvasTest, TGraphLineReachesThePixels) {
  TDrawContext dc;
  // At 1 px/mm the 100 mm view fills the 100 px image, so drawing y 80 mm lands on row 100 - 80 =
  // 20.
  SetView(dc.View, 0, 0, 1, 100, 100);
  dc.Att.SetAttrCol(2, kBlue);
  dc.Att.SetDisplayMode(true);
  {
    TGraph g(canvas, dc);
    g.GLPenSet(0, 2, 1, 4);  // 4 px
    EXPECT_EQ(g.GLLine(10, 80, 90, 80), kDrawn);
  }
  EXPECT_EQ(At(50, 20), kBlue);  // y 80 mm -> row 20
  // Row 23 is 3 px from the line's centre, past the 2 px half width of the 4 px pen.
  EXPECT_EQ(At(50, 23), kWhite);
}

}  // namespace
}  // namespace quenlo
