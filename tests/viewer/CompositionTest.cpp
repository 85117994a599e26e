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
    doc.EntLine.push_back(MakeLine(0, 25.5, 100, 25.5, 2));
    doc.EntLineN = 1;
    doc.Enthd.n1 = 1;
    slot.JwType = kJwwDrawingType;
  }

  QImage Render(const std::optional<uint32_t>& color) { return RenderLayer(slot, view, color); }

  TSlot slot;
  TgraAttribute& att = slot.Att;
  TJwwData& doc = slot.Doc;
  TViewState view;
};

TEST_F(CompositionTest, LayerIsOpaqueViewSizedAndDrawnInTheOverride) {
  const QImage own = Render(std::nullopt);
  ASSERT_EQ(own.width(), 100);
  ASSERT_EQ(own.height(), 50);
  EXPECT_EQ(own.pixel(50, 24), 0xFF000000u);  // pen 2
  EXPECT_EQ(own.pixel(50, 5), 0xFFFFFFFFu);   // background

  const QImage red = Render(0xFFFF0000u);
  EXPECT_EQ(red.pixel(50, 24), 0xFFFF0000u);
  EXPECT_EQ(red.pixel(50, 5), 0xFFFFFFFFu);
  // The override is set per layer: the next layer without one is not red,
  // and the slot's own attribute set never takes it.
  EXPECT_EQ(Render(std::nullopt).pixel(50, 24), 0xFF000000u);
  EXPECT_FALSE(att.GetAll1ColorState());
}

TEST_F(CompositionTest, NothingDrawnWithoutADrawing) {
  att.SetBackColor(1);
  const struct { int n1, n2, jwType; } cases[] = {{0, 0, kJwwDrawingType}, {1, 0, 0}};
  for (const auto& c : cases) {
    doc.Enthd.n1 = c.n1;
    doc.Enthd.n2 = c.n2;
    slot.JwType = c.jwType;
    const QImage img = Render(0xFFFF0000u);
    EXPECT_EQ(img.pixel(50, 24), 0xFF000000u) << c.n1 << " " << c.jwType;  // black background
  }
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

TEST(ComposeLayers, SecondLayerOverFirstOverWhite) {
  const QRgb red = 0xFFFF0000, blue = 0xFF0000FF, white = 0xFFFFFFFF;
  const struct {
    QRgb l1;
    double o1;
    QRgb l2;
    double o2;
    int r, g, b;
  } cases[] = {
      {red, 0.5, blue, 0.5, 128, 64, 191},     // both slots: the mixed colour
      {red, 0.5, white, 0.5, 255, 191, 191},   // slot 1 alone
      {white, 0.5, blue, 0.5, 128, 128, 255},  // slot 2 alone
      {red, 1.0, blue, 0.25, 191, 0, 64},      // layer 2 lies on top
      {red, 0.0, blue, 0.0, 255, 255, 255},    // the white backdrop
  };
  for (const auto& c : cases) {
    const QImage out = ComposeLayers(Filled(c.l1), c.o1, Filled(c.l2), c.o2);
    ASSERT_EQ(out.size(), QSize(4, 4));
    ExpectMix(out.pixel(1, 1), c.r, c.g, c.b);
  }
}

}  // namespace
}  // namespace quenlo
