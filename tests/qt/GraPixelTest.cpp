/*
 * Draws through TGraph onto a QtCanvas backed by a 100 x 100 QImage and reads pixels back to check
 * filled arcs and how GLImage2 crops, scales and turns a picture. The fixture clears the page to
 * white. At must be called after drawing, because it ends the scene before sampling. Png writes a
 * colour-block picture into a temporary folder, and GLImage2 then loads it by path.
 */
#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <QTemporaryDir>
#include <numbers>
#include <string>

#include "qt/QtCanvas.h"
#include "render/GraUnit.h"
#include "support/EngineFixture.h"

// What TGraph's fills and images look like on a real raster canvas.

namespace quenlo {
namespace {

constexpr double kPi = std::numbers::pi;
// These are opaque ARGB values as QImage::pixel returns them, and the comparisons are exact.
constexpr QRgb kWhite = 0xFFFFFFFF;
constexpr QRgb kRed = 0xFFFF0000;
constexpr QRgb kGreen = 0xFF00FF00;
constexpr QRgb kBlue = 0xFF0000FF;
constexpr QRgb kYellow = 0xFFFFFF00;

// A 100 x 100 pixel layer showing drawing mm 0..100 at 1 px/mm: drawing
// (x, y) is pixel (x, 100 - y).
class GraPixelTest : public ::testing::Test {
 protected:
  // Members are built in declaration order, so the image exists before the canvas that paints into
  // it, and dc and canvas exist before g.
  GraPixelTest()
      : image(100, 100, QImage::Format_ARGB32_Premultiplied), canvas(image), g(canvas, dc) {
    SetView(dc.View, 0, 0, 1, 100, 100);
    g.GCls(kWhite);
  }

  // EndScene flushes pending drawing into the image; y is flipped because image rows grow
  // downwards.
  QRgb At(int x, int y) {
    canvas.EndScene();
    return image.pixel(x, 100 - y);
  }

  // A PNG made of colour blocks, saved in the temporary folder.
  std::u16string Png(const char* name, int w, int h, QRgb tl, QRgb tr, QRgb bl, QRgb br) {
    QImage img(w, h, QImage::Format_ARGB32);
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) {
        // Image row 0 is the top, so tl fills the upper-left block as the picture is viewed and bl
        // the lower left.
        const bool right = x >= w / 2;
        const bool bottom = y >= h / 2;
        img.setPixel(x, y, bottom ? (right ? br : bl) : (right ? tr : tl));
      }
    }
    const QString path = tmp.filePath(QString::fromUtf8(name));
    // This uses EXPECT rather than ASSERT, because gtest's ASSERT macros only work in functions
    // that return void.
    EXPECT_TRUE(img.save(path, "PNG"));
    return path.toStdU16String();
  }

  TDrawContext dc;
  QImage image;
  QtCanvas canvas;
  TGraph g;
  QTemporaryDir tmp;
};

struct SectorCase {
  const char* name;
  double zf;
  bool nearCentre;  // drawing (55, 55)
  bool nearArc;     // drawing (76, 76), inside the circle near the arc
  bool corner;      // drawing (88, 88), between the arc and its tangents
};

class FilledArcPixels : public GraPixelTest, public ::testing::WithParamInterface<SectorCase> {};

// This is the quarter from 0 to pi/2 of the circle at (50, 50) with radius 40. The point (76, 76)
// is about 36.8 from the centre, and (88, 88) is about 53.7 away but lies inside the tangents x =
// 90 and y = 90.
TEST_P(FilledArcPixels, QuarterOfRadius40) {
  const SectorCase& c = GetParam();
  g.GPenSet(kRed, 0, 1);
  ASSERT_EQ(g.GLSolidArc(101, 50, 50, 40, 1, 0, 0, kPi / 2, c.zf), kDrawn);
  EXPECT_EQ(At(55, 55) == kRed, c.nearCentre);
  EXPECT_EQ(At(76, 76) == kRed, c.nearArc);
  EXPECT_EQ(At(88, 88) == kRed, c.corner);
  EXPECT_EQ(At(30, 70), kWhite);  // the neighbouring quarter
  EXPECT_EQ(At(70, 30), kWhite);
}

// The Segment case leaves (55, 55) out because x + y = 110 falls below the chord x + y = 140,
// while (76, 76) gives 152 and is inside.
INSTANTIATE_TEST_SUITE_P(Cases, FilledArcPixels,
                         ::testing::Values(SectorCase{"Sector", 0, true, true, false},
                                           SectorCase{"Segment", 5, false, true, false},
                                           SectorCase{"TangentCorner", 1, false, false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

struct CropCase {
  const char* name;
  double drx, dry;
  QRgb colour;
};

class CropPixels : public GraPixelTest, public ::testing::WithParamInterface<CropCase> {};

TEST_P(CropPixels, QuarterFillsTheTarget) {
  const CropCase& c = GetParam();
  const std::u16string p = Png("quarters.png", 20, 20, kRed, kGreen, kBlue, kYellow);
  // The 80 mm target is covered by one colour, so the 0.5 crop takes one quadrant. Offset (0, 0)
  // picks blue, the lower left of the picture, so the offsets count from its lower-left corner.
  ASSERT_EQ(g.GLImage2(10, 10, 90, 90, c.drx, c.dry, 0.5, 0, p), kDrawn);
  for (const int v : {20, 50, 80}) {
    EXPECT_EQ(At(v, v), c.colour) << v;
    EXPECT_EQ(At(v, 100 - v), c.colour) << v;
  }
  EXPECT_EQ(At(5, 50), kWhite);
}

INSTANTIATE_TEST_SUITE_P(Cases, CropPixels,
                         ::testing::Values(CropCase{"LowerLeft", 0, 0, kBlue},
                                           CropCase{"LowerRight", 0.5, 0, kYellow},
                                           CropCase{"UpperLeft", 0, 0.5, kRed},
                                           CropCase{"UpperRight", 0.5, 0.5, kGreen}),
                         [](const auto& info) { return std::string(info.param.name); });

struct TurnCase {
  const char* name;
  double dan;
  int redX, redY, blueX, blueY;  // drawing points inside each half
};

class TurnPixels : public GraPixelTest, public ::testing::WithParamInterface<TurnCase> {};

TEST_P(TurnPixels, TurnsCounterClockwiseAboutTheLowerLeftCorner) {
  const TurnCase& c = GetParam();
  // Red left half, blue right half; 40 x 20 mm from (50, 50).
  const std::u16string p = Png("halves.png", 20, 10, kRed, kBlue, kRed, kBlue);
  // A quarter turn about (50, 50) moves the 40 x 20 picture to x 30..50, y 50..90, so the red left
  // half lands near (40, 60) and the blue near (40, 80); -90 puts it below, at y 10..50.
  ASSERT_EQ(g.GLImage2(50, 50, 90, 70, 0, 0, 1, c.dan, p), kDrawn);
  EXPECT_EQ(At(c.redX, c.redY), kRed);
  EXPECT_EQ(At(c.blueX, c.blueY), kBlue);
  // The canvas transform is back to what it was.
  EXPECT_EQ(canvas.Transform(), CanvasMatrix{});
}

INSTANTIATE_TEST_SUITE_P(Cases, TurnPixels,
                         ::testing::Values(TurnCase{"Unturned", 0, 60, 60, 80, 60},
                                           TurnCase{"FullTurn", 360, 60, 60, 80, 60},
                                           TurnCase{"Quarter", 90, 40, 60, 40, 80},
                                           TurnCase{"BackQuarter", -90, 60, 40, 60, 20}),
                         [](const auto& info) { return std::string(info.param.name); });

// The turn moves the picture rather than adding a second copy, so both unturned probes stay white.
TEST_F(GraPixelTest, TurnedImageLeavesItsUnturnedPlaceEmpty) {
  const std::u16string p = Png("halves.png", 20, 10, kRed, kBlue, kRed, kBlue);
  ASSERT_EQ(g.GLImage2(50, 50, 90, 70, 0, 0, 1, 90, p), kDrawn);
  EXPECT_EQ(At(60, 60), kWhite);
  EXPECT_EQ(At(80, 60), kWhite);
}

}  // namespace
}  // namespace quenlo
