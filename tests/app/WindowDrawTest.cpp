// What the drawing area shows: crisp one-pixel lines, hairlines, a fit over
// both drawings, and drawing that never holds up the window.

#include <QTest>

#include "app/WindowFixture.h"
#include "support/JwwBuilder.h"
#include "viewer/Composition.h"
#include "viewer/ViewWindow.h"

namespace quenlo {
namespace {

using test::MakeLine;

constexpr int kRed = 119;

// Rows of column x that are not white, with their colours.
std::vector<std::pair<int, QRgb>> InkInColumn(const QImage& img, int x) {
  std::vector<std::pair<int, QRgb>> ink;
  for (int y = 0; y < img.height(); ++y) {
    const QRgb c = img.pixel(x, y) & 0xFFFFFF;
    if (c != 0xFFFFFF) ink.emplace_back(y, c);
  }
  return ink;
}

// Scale 1, the drawing's y = 0 at pixel row 30 - frac.
void PlaceLineAt(TViewState& v, double frac) {
  v.WinScale = 1;
  v.WinXmin = -10;
  v.WinYmax = 30 - frac;
  v.WinXmax = v.WinXmin + v.ScrW;
  v.WinYmin = v.WinYmax - v.ScrH;
}

// A one-pixel line along a row, in Red at opacity 1 over a clear layer 2:
// one row of pure red wherever the line falls between pixel rows.
TEST_F(WindowTest, OnePixelRedLineIsPureRedInExactlyOneRow) {
  Choose(1, WriteLines("h.jww", {MakeLine(0, 0, 200, 0, 2)}));
  window_->Row(1).colorCombo->setCurrentIndex(kRed);
  window_->Row(1).SetOpacity(1);
  window_->Row(2).SetOpacity(0);
  for (const double frac : {0.0, 0.25, 0.5, 0.75}) {
    SCOPED_TRACE(frac);
    PlaceLineAt(V(), frac);
    window_->RedrawLayers();
    ASSERT_TRUE(Settle());
    const auto ink = InkInColumn(window_->DrawingArea->grab().toImage(), 50);
    ASSERT_EQ(ink.size(), 1u);
    EXPECT_EQ(ink[0].second, 0xFF0000u);
  }
}

// Display mode widens pens with the zoom; hairline mode (W) keeps every
// stroke one pixel wide, and W again goes back.
TEST_F(WindowTest, HairlineKeyDrawsEveryStrokeOnePixelWide) {
  TEntJwwLine thick = MakeLine(-100, 0, 200, 0, 2);
  thick.att.nPenWidth = 100;  // 1 mm: 8 pixels at 8 pixels per mm
  Choose(1, WriteLines("thick.jww", {thick}));
  window_->Row(2).SetOpacity(0);
  const auto rowsAt = [&](bool hairline) {
    if (window_->Hairline != hairline) QTest::keyClick(window_.get(), Qt::Key_W);
    EXPECT_EQ(window_->Hairline, hairline);
    PlaceLineAt(V(), 0.5);
    V().WinScale = 8;
    ViewResize(V(), V().ScrW, V().ScrH);
    window_->RedrawLayers();
    EXPECT_TRUE(Settle());
    return InkInColumn(OnPaper(window_->DrawingArea->image), 50).size();
  };
  EXPECT_EQ(rowsAt(false), 8u);
  EXPECT_EQ(rowsAt(true), 1u);
  EXPECT_EQ(rowsAt(false), 8u);
}

// Two drawings given at once (as on the command line) are fitted together
// and drawn once: no drawing of slot 1 alone first.
TEST_F(WindowTest, TwoDrawingsGivenTogetherAreFittedAndDrawnOnce) {
  Overlay();  // highlight mode draws again once compared
  const QString left = WriteLines("plan-a.jww", {MakeLine(0, 0, 100, 40)});
  const QString right = WriteLines("plan-b.jww", {MakeLine(300, -20, 340, 60)});
  const uint64_t before = window_->DrawsAsked();
  window_->ChooseForSlot(1, left);
  window_->ChooseForSlot(2, right);
  ASSERT_TRUE(Settle());
  EXPECT_EQ(window_->DrawsAsked() - before, 2u);  // one per layer
  EXPECT_EQ(window_->windowTitle(), QStringLiteral("plan-a.jww ↔ plan-b.jww — Quenlo"));

  // Both fill 90 % of the tighter direction, centred on their union.
  const TDrawBox e = Ext();
  EXPECT_EQ(e.DrawXmin, 0);
  EXPECT_EQ(e.DrawXmax, 340);
  EXPECT_EQ(e.DrawYmin, -20);
  EXPECT_EQ(e.DrawYmax, 60);
  const double fx = 340 / (V().WinXmax - V().WinXmin);
  const double fy = 80 / (V().WinYmax - V().WinYmin);
  EXPECT_NEAR(std::max(fx, fy), 0.9, 1e-9);
  EXPECT_NEAR((V().WinXmin + V().WinXmax) / 2, 170, 1e-9);
  EXPECT_NEAR((V().WinYmin + V().WinYmax) / 2, 20, 1e-9);
  EXPECT_EQ(V().ScrW, window_->DrawingArea->width());
  EXPECT_EQ(window_->NewLayer->image.size(), window_->DrawingArea->size());
}

class BusyWindowTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    Choose(1, WriteLines("many.jww", test::ManyWideLines()));
  }
};

// Input is handled while a slot draws: the UI thread never waits on a draw.
TEST_F(BusyWindowTest, InputIsHandledWhileASlotDraws) {
  window_->RedrawLayers();
  ASSERT_TRUE(window_->Busy());
  Mouse(QEvent::MouseMove, Qt::NoButton, {10, 2.5});
  EXPECT_TRUE(window_->CoordinatesLabel->text().startsWith(QStringLiteral("X:")));
  EXPECT_TRUE(window_->Busy()) << "the move waited for the draw";
  ASSERT_TRUE(Settle());
  // The time of the drawing has its own field; the coordinates do not
  // overwrite it.
  const QString time = window_->ProgressLabel->text();
  EXPECT_TRUE(time.startsWith(QStringLiteral("描画完了：")) &&
              time.endsWith(QStringLiteral(" ms")));
  Mouse(QEvent::MouseMove, Qt::NoButton, {20, 5});
  EXPECT_EQ(window_->ProgressLabel->text(), time);
}

// Views changed faster than they draw: the cancelled draws never show, and
// what stays is exactly the drawing of the last view.
TEST_F(BusyWindowTest, CancelledDrawsNeverShow) {
  for (const Qt::Key key : {Qt::Key_Right, Qt::Key_Up, Qt::Key_Left, Qt::Key_Left}) {
    QTest::keyClick(window_.get(), key);
    QApplication::processEvents();
  }
  ASSERT_TRUE(Settle());
  EXPECT_TRUE(window_->DrawingArea->place.isIdentity());
  const QImage fresh =
      RenderLayer(Slot(1), LayerRequest{V(), window_->Row(1).colorCombo->SelectedColor()});
  EXPECT_EQ(window_->DrawingArea->image, fresh);
}

}  // namespace
}  // namespace quenlo
