#include <gtest/gtest.h>

#include <QImage>
#include <cmath>
#include <string>

#include "attributes/UnitGraAtt.h"
#include "qt/QtCanvas.h"
#include "render/GraUnit.h"
#include "support/EngineFixture.h"

// Where text ink lands on a real raster canvas: judged by bounding boxes of
// ink, not by glyph pixels, so a font update does not break them.

namespace quenlo {
namespace {

constexpr double kPi = 3.141592653589793;
constexpr QRgb kWhite = 0xFFFFFFFF;

struct InkBox {
  int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;
  int count = 0;
  bool Empty() const { return count == 0; }
  int Width() const { return right - left + 1; }
  int Height() const { return bottom - top + 1; }
};

// A 400 x 400 layer over drawing mm 0..100 at 4 px/mm.
class TextPixelTest : public ::testing::Test {
 protected:
  TextPixelTest()
      : image(400, 400, QImage::Format_ARGB32_Premultiplied), canvas(image), g(canvas, dc) {
    SetView(dc.View, 0, 0, 4, 400, 400);
    g.GCls(kWhite);
    g.GLPenSet(0, 1, 1, 0);
  }

  // Ink (anything not white) within the pixel rectangle, optionally only of
  // pixels whose colour is closer to `colour` than to any other pen.
  InkBox Ink(int x0 = 0, int y0 = 0, int x1 = 399, int y1 = 399) {
    canvas.EndScene();
    InkBox b;
    for (int y = y0; y <= y1; ++y) {
      for (int x = x0; x <= x1; ++x) {
        if (image.pixel(x, y) == kWhite) continue;
        b.left = std::min(b.left, x);
        b.right = std::max(b.right, x);
        b.top = std::min(b.top, y);
        b.bottom = std::max(b.bottom, y);
        ++b.count;
      }
    }
    return b;
  }
  // Dark ink in the rows [y0, y1]: pixels clearly drawn.
  int InkRows(int y0, int y1) {
    canvas.EndScene();
    int n = 0;
    for (int y = y0; y <= y1; ++y) {
      for (int x = 0; x < image.width(); ++x) n += qGray(image.pixel(x, y)) < 128 ? 1 : 0;
    }
    return n;
  }
  // Pixel of drawing mm (x, y).
  static int Px(double x) { return static_cast<int>(std::lround(x * 4)); }
  static int Py(double y) { return static_cast<int>(std::lround(400 - y * 4)); }

  TDrawContext dc;
  TgraAttribute& att = dc.Att;
  QImage image;
  QtCanvas canvas;
  TGraph g;
};

struct CellCase {
  const char* name;
  double h, w, a;
  const char16_t* font;
  const char16_t* s;
};

// The ink of a character lies inside its cell (one pixel of antialiasing
// slack) and fills a fair part of it, whatever the font, class, turn or
// squeeze.
TEST_F(TextPixelTest, InkLiesInsideTheCell) {
  const CellCase cases[] = {
      {"kanji", 10, 10, 0, u"ＭＳ ゴシック", u"漢"},
      {"kanji, narrow", 10, 5, 0, u"ＭＳ 明朝", u"漢"},
      {"kanji, wide", 5, 10, 0, u"ＭＳ ゴシック", u"漢"},
      {"kana, proportional font", 10, 10, 0, u"ＭＳ Ｐゴシック", u"あ"},
      {"latin", 10, 10, 0, u"Arial", u"W"},
      {"kanji turned", 10, 10, kPi / 2, u"ＭＳ ゴシック", u"漢"},
  };
  for (const CellCase& c : cases) {
    g.GCls(kWhite);
    // Anchor 4 (centre) at (50, 50): the cell is the square (or half of it)
    // around it, turned by a.
    ASSERT_EQ(g.GLAText2(50, 50, c.a, c.h, c.w, 0, 0, c.font, c.s), kDrawn) << c.name;
    const InkBox ink = Ink();
    ASSERT_FALSE(ink.Empty()) << c.name;
    const bool full = c.s[0] > 0xFF;
    const double cw = full ? c.w : c.w / 2;
    // The cell in pixels, the base line starting at (50, 50) mm.
    const double along = cw * 4, across = c.h * 4;
    const bool turned = c.a != 0;
    const double left = 200 - (turned ? across : 0);
    const double right = 200 + (turned ? 0 : along);
    const double top = 200 - (turned ? along : across);
    const double bottom = 200;
    EXPECT_GE(ink.left, left - 1) << c.name;
    EXPECT_LE(ink.right, right + 1) << c.name;
    EXPECT_GE(ink.top, top - 1) << c.name;
    EXPECT_LE(ink.bottom, bottom + 1) << c.name;
    // Fills it: at least half of the cell each way.
    EXPECT_GE(ink.Width(), (right - left) / 2) << c.name;
    EXPECT_GE(ink.Height(), (bottom - top) / 2) << c.name;
  }
}

TEST_F(TextPixelTest, VerticalTextStandsUprightAndBarsTurn) {
  // "一" (a horizontal bar) down the page: upright in vertical writing it
  // stays a wide bar; "ー" lies along the run, a tall one.
  ASSERT_EQ(g.GLAText2(50, 90, -kPi / 2, 10, 10, 0, 0, u"@ＭＳ ゴシック", u"一ー"), kDrawn);
  // First cell: x 50..60 mm, y 80..90 mm; second 70..80 mm.
  const InkBox first = Ink(Px(50) - 1, Py(90) - 1, Px(60) + 1, Py(80) + 1);
  const InkBox second = Ink(Px(50) - 1, Py(80) - 1, Px(60) + 1, Py(70) + 1);
  ASSERT_FALSE(first.Empty());
  ASSERT_FALSE(second.Empty());
  EXPECT_GT(first.Width(), 3 * first.Height());
  EXPECT_GT(second.Height(), 3 * second.Width());
  // Nothing outside the two cells.
  EXPECT_EQ(Ink().count, first.count + second.count);
}

TEST_F(TextPixelTest, MirroredTextIsFlippedInItsCell) {
  // "T" has its bar at the top; mirrored (negative height) at the bottom.
  g.GLAText2(40, 40, 0, 20, 20, 0, 0, u"Arial", u"T");
  const int upTop = InkRows(Py(60), Py(50)), upBottom = InkRows(Py(50), Py(40));
  g.GCls(kWhite);
  g.GLAText2(40, 40, 0, -20, 20, 0, 0, u"Arial", u"T");
  const int downTop = InkRows(Py(60), Py(50)), downBottom = InkRows(Py(50), Py(40));
  EXPECT_GT(upTop, upBottom * 3 / 2);
  EXPECT_GT(downBottom, downTop * 3 / 2);
  // Still within the same cell.
  const InkBox ink = Ink();
  EXPECT_GE(ink.top, Py(60) - 1);
  EXPECT_LE(ink.bottom, Py(40) + 1);
}

TEST_F(TextPixelTest, ColourEscapeChangesTheInk) {
  att.SetAttrCol(1, 0xFF000000);
  att.SetAttrCol(3, 0xFF00C000);
  g.GLPenSet(0, 1, 1, 0);
  ASSERT_EQ(g.GLAText3(10, 40, 90, 40, 10, 10, 0, 0, u"ＭＳ ゴシック", u"漢^$3字"), kDrawn);
  canvas.EndScene();
  int black = 0, green = 0, greenLeft = 0;
  for (int y = Py(50); y <= Py(40); ++y) {
    for (int x = Px(10); x <= Px(30); ++x) {
      const QRgb p = image.pixel(x, y);
      if (qGray(p) > 200) continue;
      const bool isGreen = qGreen(p) > qRed(p) + 60;
      (isGreen ? green : black) += 1;
      if (isGreen && x < Px(20)) ++greenLeft;
    }
  }
  EXPECT_GT(black, 20);
  EXPECT_GT(green, 20);
  EXPECT_EQ(greenLeft, 0);  // the first character keeps the pen colour
}

TEST_F(TextPixelTest, GlyphsWithoutAnyMappedFontStillDraw) {
  // Hangul is in Noto Sans CJK, not in the IPA fonts: it comes from the
  // next family of the list, not as a box of nothing.
  ASSERT_EQ(g.GLAText2(10, 10, 0, 20, 20, 0, 0, u"ＭＳ ゴシック", u"한"), kDrawn);
  EXPECT_GT(Ink().count, 30);
}

}  // namespace
}  // namespace quenlo
