#include <gtest/gtest.h>

#include <QColor>
#include <cstdlib>
#include <optional>

#include "attributes/UnitGraAtt.h"
#include "jww/JwwUnit.h"
#include "support/JwwBuilder.h"
#include "viewer/Composition.h"
#include "viewer/Session.h"

namespace quenlo {
namespace {

using test::MakeLine;

// A 100 x 50 pixel view of 0..100 x 0..50 mm with a horizontal line at y 25
// drawn by pen 2 (black by default), 0.5 mm wide: 1 pixel at this scale.
class CompositionTest : public ::testing::Test {
 protected:
  CompositionTest() {
    att.SetDisplayMode(true);
    view.ScrW = 100.4;  // rounds to 100
    view.ScrH = 50;
    view.WinScale = 1;
    view.WinXmin = 0;
    view.WinYmin = 0;
    view.WinXmax = 100.4;
    view.WinYmax = 50;
    doc.entities.line.push_back(MakeLine(0, 25.5, 100, 25.5, 2));
    doc.Enthd.n1 = 1;
    slot.JwType = kJwwDrawingType;
  }

  QImage Render(const std::optional<uint32_t>& color) { return RenderLayer(slot, view, color); }

  TSlot slot;
  TgraAttribute& att = slot.Att;
  TJwwData& doc = slot.Doc;
  TViewState view;
};

TEST_F(CompositionTest, LayerIsViewSizedClearAroundItsStrokesAndDrawnInTheOverride) {
  const QImage own = Render(std::nullopt);
  ASSERT_EQ(own.width(), 100);
  ASSERT_EQ(own.height(), 50);
  EXPECT_EQ(own.pixel(50, 24), 0xFF000000u);  // pen 2
  EXPECT_EQ(own.pixel(50, 5), 0u);            // no sheet: the paper lies under both layers

  const QImage red = Render(0xFFFF0000u);
  EXPECT_EQ(red.pixel(50, 24), 0xFFFF0000u);
  EXPECT_EQ(red.pixel(50, 5), 0u);
  // The override is set per layer: the next layer without one is not red,
  // and the slot's own attribute set never takes it.
  EXPECT_EQ(Render(std::nullopt).pixel(50, 24), 0xFF000000u);
  EXPECT_FALSE(att.GetAll1ColorState());
}

// Neither an empty slot nor a dark background lays anything on the paper.
TEST_F(CompositionTest, NothingDrawnWithoutADrawing) {
  att.SetBackColor(1);
  const struct { int n1, n2, jwType; } cases[] = {{0, 0, kJwwDrawingType}, {1, 0, 0}};
  for (const auto& c : cases) {
    doc.Enthd.n1 = c.n1;
    doc.Enthd.n2 = c.n2;
    slot.JwType = c.jwType;
    const QImage img = Render(0xFFFF0000u);
    EXPECT_EQ(img.pixel(50, 24), 0u) << c.n1 << " " << c.jwType;
    EXPECT_EQ(img.pixel(50, 5), 0u) << c.n1 << " " << c.jwType;
  }
}

// How far a pixel is from the white paper, summed over the channels.
int Ink(QRgb c) { return 3 * 255 - qRed(c) - qGreen(c) - qBlue(c); }

// A stroke only in OLD and one only in NEW reach the same strength whichever
// slot holds it, at any shared opacity; alone at opacity 1 it is the pen itself.
TEST_F(CompositionTest, AStrokeOfOneSideAloneShowsAtItsOpacityInEitherSlot) {
  const TSlot empty;
  const QImage none = RenderLayer(empty, view, 0xFF0000FFu);
  for (const uint32_t colour : {0xFFFF0000u, 0xFF0000FFu}) {
    const QImage line = Render(colour);
    for (const double opacity : {0.25, 0.5, 0.8, 1.0}) {
      SCOPED_TRACE(std::to_string(colour) + " at " + std::to_string(opacity));
      const QRgb inOld = ComposeLayers(line, opacity, none, opacity).pixel(50, 24);
      const QRgb inNew = ComposeLayers(none, opacity, line, opacity).pixel(50, 24);
      EXPECT_EQ(inOld, inNew);
      EXPECT_NEAR(Ink(inOld), Ink(colour) * opacity, 3);
      EXPECT_EQ(ComposeLayers(line, opacity, none, opacity).pixel(50, 5), 0xFFFFFFFFu);
    }
  }
  EXPECT_EQ(ComposeLayers(Render(std::nullopt), 1, none, 1).pixel(50, 24), 0xFF000000u);
}

QImage Filled(QRgb c) {
  QImage img(4, 4, QImage::Format_ARGB32_Premultiplied);
  img.fill(c);
  return img;
}

// Channel values within rounding of the expected mix.
void ExpectMix(QRgb got, int r, int g, int b) {
  EXPECT_LE(std::abs(qRed(got) - r), 1) << std::hex << got;
  EXPECT_LE(std::abs(qGreen(got) - g), 1) << std::hex << got;
  EXPECT_LE(std::abs(qBlue(got) - b), 1) << std::hex << got;
  EXPECT_EQ(qAlpha(got), 255);
}

TEST(ComposeLayers, LayersOverOneWhitePaper) {
  const QRgb red = 0xFFFF0000, blue = 0xFF0000FF, clear = 0;
  const struct {
    QRgb l1;
    double o1;
    QRgb l2;
    double o2;
    int r, g, b;
  } cases[] = {
      {red, 0.5, blue, 0.5, 128, 64, 191},     // both slots: the mixed colour
      {red, 0.5, clear, 0.5, 255, 128, 128},   // slot 1 alone
      {clear, 0.5, blue, 0.5, 128, 128, 255},  // slot 2 alone, as strong
      {red, 1.0, clear, 1.0, 255, 0, 0},       // alone at full strength
      {red, 1.0, blue, 0.25, 191, 0, 64},      // layer 2 lies on top
      {red, 0.0, blue, 0.0, 255, 255, 255},    // the paper
      {clear, 1.0, clear, 1.0, 255, 255, 255},
  };
  for (const auto& c : cases) {
    const QImage out = ComposeLayers(Filled(c.l1), c.o1, Filled(c.l2), c.o2);
    ASSERT_EQ(out.size(), QSize(4, 4));
    ExpectMix(out.pixel(1, 1), c.r, c.g, c.b);
  }
}

}  // namespace
}  // namespace quenlo
