/*
 * Drives the comparison window with mouse, wheel, key and resize events and checks the view state
 * that results: its scale, its corners in drawing units, and the labels and layers shown
 * meanwhile. Each test reads the view through V() and maps pixels with PixelToDrawing, so an
 * expected value is worked out from the view as it stood before the event. DrawnWindowTest puts a
 * horizontal line in slot 1 and a vertical one in slot 2, so a pan can be measured as a shift of
 * inked rows and columns. Settle() has to succeed before the redrawn images are compared.
 */
#include <QTest>
#include <QWheelEvent>
#include <cmath>

#include "app/WindowFixture.h"
#include "support/JwwBuilder.h"
#include "viewer/ViewWindow.h"

namespace quenlo {
namespace {

using test::MakeLine;

// A snapshot of the five fields that define the view. The defaulted == compares every field
// exactly, so a match shows the view was not touched at all, not just nearly kept.
struct View {
  double xmin, ymin, xmax, ymax, scale;
  static View Of(const TViewState& v) {
    return {v.WinXmin, v.WinYmin, v.WinXmax, v.WinYmax, v.WinScale};
  }
  bool operator==(const View&) const = default;
};

// The view's centre in drawing units, the midpoint of its extents. Pans and zooms are checked
// against the centre because the corners move with the scale.
double CentreX(const TViewState& v) { return (v.WinXmin + v.WinXmax) / 2; }
double CentreY(const TViewState& v) { return (v.WinYmin + v.WinYmax) / 2; }

// Nothing is loaded: the extents are -200 .. 200 both ways.
TEST_F(WindowTest, RightButtonBandDirectionChoosesTheViewAction) {
  struct Case {
    const char* name;
    QPointF from, to;
    const char16_t* label;  // shown while the band is dragged
  };
  // The drag direction alone picks the action. A press and release two pixels apart counts as a
  // click and re-centres.
  const Case cases[] = {
      {"click re-centres", {100, 80}, {102, 81}, u"[画面移動]"},
      {"right and down zooms in", {50, 40}, {150, 120}, u"[画面拡大]"},
      {"left and up zooms out", {150, 120}, {50, 40}, u"[画面縮小]"},
      {"right and up fits", {50, 120}, {150, 40}, u"[全体表示]"},
      {"left and down fits the paper", {150, 40}, {50, 120}, u"[用紙範囲表示]"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Start each case from a view off the origin at scale 2.
    V().WinScale = 2;
    V().WinXmin = -30;
    V().WinYmax = 70;
    // The far corners come from the pixel size and the scale. For example, ScrW 800 at scale 2
    // gives WinXmax = -30 + 400 = 370. The view is rebuilt on every pass because the previous case
    // changed it.
    V().WinXmax = V().WinXmin + V().ScrW / V().WinScale;
    V().WinYmin = V().WinYmax - V().ScrH / V().WinScale;
    // Both band corners are mapped from the starting view before any event arrives, since the
    // gesture itself rewrites V().
    const TGraph_Point a = PixelToDrawing(V(), c.from.x(), c.from.y());
    const TGraph_Point b = PixelToDrawing(V(), c.to.x(), c.to.y());

    Mouse(QEvent::MouseButtonPress, Qt::RightButton, c.from);
    Mouse(QEvent::MouseMove, Qt::NoButton, c.to);
    EXPECT_TRUE(window_->ZoomBand->isVisible());
    // The band's geometry is in window coordinates, so the drawing-area point is mapped into the
    // window. Taking the smaller x and y makes the expected top-left right for every drag
    // direction.
    const QPoint corner = window_->DrawingArea->mapTo(
        window_.get(), QPoint(std::min(c.from.x(), c.to.x()), std::min(c.from.y(), c.to.y())));
    EXPECT_EQ(window_->ZoomBand->geometry().topLeft(), corner);
    Mouse(QEvent::MouseMove, Qt::NoButton, c.to);  // the label follows one move behind
    EXPECT_EQ(window_->GestureLabel->text(), QString::fromStdU16String(c.label));
    Mouse(QEvent::MouseButtonRelease, Qt::RightButton, c.to);
    EXPECT_FALSE(window_->ZoomBand->isVisible());
    EXPECT_FALSE(window_->GestureHeld());

    const std::u16string label = c.label;
    // A re-centre keeps scale 2 and puts the drawing point under the press, a, in the middle.
    if (label == u"[画面移動]") {
      EXPECT_EQ(V().WinScale, 2);
      EXPECT_NEAR(CentreX(V()), a.x, 1e-9);
      EXPECT_NEAR(CentreY(V()), a.y, 1e-9);
    } else if (label == u"[画面拡大]") {
      // For example, the band (50,40)-(150,120) is 100 × 80 pixels at scale 2, which is 50 × 40
      // drawing units. The new scale min(ScrW/50, ScrH/40) makes the whole band fit, centred on
      // its middle.
      EXPECT_DOUBLE_EQ(V().WinScale,
                       std::min(V().ScrW / std::fabs(b.x - a.x), V().ScrH / std::fabs(b.y - a.y)));
      EXPECT_NEAR(CentreX(V()), (a.x + b.x) / 2, 1e-9);
    } else if (label == u"[画面縮小]") {
      // Zooming out from the starting scale of 2 lands at 1, centred on the middle of the band.
      EXPECT_DOUBLE_EQ(V().WinScale, 1);
      EXPECT_NEAR(CentreY(V()), (a.y + b.y) / 2, 1e-9);
    } else if (label == u"[全体表示]") {
      // The extents are 400 across both ways, filled to 90 % in the tighter direction. For
      // example, ScrW 800 and ScrH 600 give 600 / 400 × 0.9 = 1.35, centred on the origin.
      EXPECT_DOUBLE_EQ(V().WinScale, std::min(V().ScrW, V().ScrH) / 400 * 0.9);
      EXPECT_NEAR(CentreX(V()), 0, 1e-9);
    } else {
      // This case divides by 400 × 1.05 instead. For example, ScrH 600 gives 600 / 420 ≈ 1.43,
      // again centred on the origin.
      EXPECT_DOUBLE_EQ(V().WinScale, std::min(V().ScrW, V().ScrH) / (400 * 1.05));
      EXPECT_NEAR(CentreY(V()), 0, 1e-9);
    }
    // Whichever action ran, the view's width in drawing units still equals the pixel width divided
    // by the scale.
    EXPECT_NEAR(V().WinXmax - V().WinXmin, V().ScrW / V().WinScale, 1e-9);
  }
}

// A line in each slot, crossing near the middle of the start view.
class DrawnWindowTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    // Overlay() runs before the files are chosen. Both lines span -100 to 100 through the origin,
    // so they cross in the middle.
    Overlay();
    Choose(1, WriteLines("h.jww", {MakeLine(-100, 0, 100, 0, 2)}));
    Choose(2, WriteLines("v.jww", {MakeLine(0, -100, 0, 100, 2)}));
  }
  // Rows (or columns) of the drawing area where the layer shows ink.
  static std::vector<int> InkedLines(const QImage& shown, bool rows) {
    std::vector<int> found;
    const int n = rows ? shown.height() : shown.width();
    for (int i = 0; i < n; ++i) {
      // With rows set, the scan walks down the column a quarter of the way across, where slot 1's
      // horizontal line crosses. Otherwise it walks along the row a quarter of the way down, where
      // slot 2's vertical line crosses.
      const int x = rows ? shown.width() / 4 : i;
      const int y = rows ? i : shown.height() / 4;
      // The alpha byte is masked off, and any pixel that is not pure white counts as ink,
      // antialiased edges included. So front() is the first row or column touched by the line.
      if ((shown.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF) found.push_back(i);
    }
    return found;
  }
  QImage Shown() { return window_->DrawingArea->grab().toImage(); }
};

TEST_F(DrawnWindowTest, LeftDragMovesBothLayersThenTheView) {
  const std::vector<int> rows = InkedLines(Shown(), true);
  const std::vector<int> cols = InkedLines(Shown(), false);
  ASSERT_FALSE(rows.empty());
  ASSERT_FALSE(cols.empty());
  // The drawing point under the press. After the drag it has to sit under the release pixel.
  const TGraph_Point grabbed = PixelToDrawing(V(), 100, 100);
  const View before = View::Of(V());

  Mouse(QEvent::MouseButtonPress, Qt::LeftButton, {100, 100});
  Mouse(QEvent::MouseMove, Qt::NoButton, {130, 110});
  EXPECT_EQ(window_->GestureLabel->text(), QStringLiteral("[ドラッグ移動]"));
  // The preview: slot 1's row and slot 2's column both moved by (30, 10).
  const QImage preview = Shown();
  // The preview shifts the grabbed images by the drag, 30 pixels right and 10 down, while the view
  // itself stays as it was.
  EXPECT_EQ(InkedLines(preview, true).front(), rows.front() + 10);
  EXPECT_EQ(InkedLines(preview, false).front(), cols.front() + 30);
  EXPECT_TRUE(View::Of(V()) == before);
  Mouse(QEvent::MouseButtonRelease, Qt::LeftButton, {130, 110});
  ASSERT_TRUE(Settle());

  // Mapping with the new view puts the grabbed point under (130,110). This means WinXmin fell by
  // 30/scale and WinYmax rose by 10/scale.
  const TGraph_Point under = PixelToDrawing(V(), 130, 110);
  EXPECT_NEAR(under.x, grabbed.x, 1e-9);
  EXPECT_NEAR(under.y, grabbed.y, 1e-9);
  EXPECT_FALSE(window_->GestureHeld());
  // Redrawn where the preview had them, and the drag's name is gone.
  EXPECT_EQ(InkedLines(Shown(), true).front(), rows.front() + 10);
  EXPECT_EQ(InkedLines(Shown(), false).front(), cols.front() + 30);
  EXPECT_TRUE(window_->GestureLabel->text().isEmpty());
}

// While a redraw is pending the last images are shown moved and scaled to
// the new view at once; the redraw then replaces them.
TEST_F(DrawnWindowTest, PendingRedrawShowsTheLastImageMovedAndScaled) {
  const QPointF at(20, 20);
  // An angle delta of +120 at (20,20) doubles the scale, the same step WheelZoomsAboutTheMouse
  // checks.
  QWheelEvent e(at, window_->DrawingArea->mapToGlobal(at), QPoint(), QPoint(0, 120), Qt::NoButton,
                Qt::NoModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(window_->DrawingArea, &e);
  // Not yet drawn: the old layer images, doubled about the mouse.
  const QTransform place = window_->DrawingArea->place;
  // The old images are scaled by two about the mouse. (60,50) lies (40,30) from (20,20), so it
  // lands at (100,80).
  const QPointF moved = place.map(QPointF(60, 50));
  EXPECT_NEAR(moved.x(), 20 + 40 * 2, 1e-9);
  EXPECT_NEAR(moved.y(), 20 + 30 * 2, 1e-9);
  // Both layers get the same transform, so the two drawings stay aligned during the wait.
  EXPECT_EQ(window_->NewLayer->place, place);
  ASSERT_TRUE(Settle());
  // Once the redraw lands, the transforms go back to identity and the image matches the widget
  // size.
  EXPECT_TRUE(window_->DrawingArea->place.isIdentity());
  EXPECT_TRUE(window_->NewLayer->place.isIdentity());
  EXPECT_EQ(window_->DrawingArea->image.size(), window_->DrawingArea->size());
  EXPECT_TRUE(window_->GestureLabel->text().isEmpty());  // the wheel's name ends with its drawing
  // The progress label reports the drawing time, ending in " ms".
  EXPECT_TRUE(window_->ProgressLabel->text().endsWith(QStringLiteral(" ms")));
}

TEST_F(WindowTest, MovingShowsTheRoundedCoordinates) {
  V().WinScale = 1;
  // The left edge sits 0.00004 below -10, so the x under pixel 10 is just below zero.
  V().WinXmin = -10.00004;
  V().WinYmax = 20;
  V().WinXmax = V().WinXmin + V().ScrW;
  V().WinYmin = V().WinYmax - V().ScrH;
  // x = -10.00004 + 10 = -0.00004, which is shown rounded as 0 with no minus sign. y = 20 - 2.5 =
  // 17.5.
  Mouse(QEvent::MouseMove, Qt::NoButton, {10, 2.5});
  EXPECT_EQ(window_->CoordinatesLabel->text(), QStringLiteral("X:0，Y:17.5"));
  EXPECT_TRUE(window_->GestureLabel->text().isEmpty());  // no gesture, no name
}

TEST_F(WindowTest, WheelZoomsAboutTheMouse) {
  const struct {
    int delta;
    double factor;
    const char* label;
  } cases[] = {{120, 2, "[ホイール拡大]"}, {-120, 0.5, "[ホイール縮小]"}};
  for (const auto& c : cases) {
    // The second case starts from the first case's result, so the scale goes ×2 and then ×0.5 back
    // to where it began.
    const double scale = V().WinScale;
    const QPointF at(60, 50);
    const TGraph_Point before = PixelToDrawing(V(), at.x(), at.y());
    QWheelEvent e(at, window_->DrawingArea->mapToGlobal(at), QPoint(), QPoint(0, c.delta),
                  Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(window_->DrawingArea, &e);
    EXPECT_DOUBLE_EQ(V().WinScale, scale * c.factor);
    const TGraph_Point after = PixelToDrawing(V(), at.x(), at.y());
    // The drawing point under the mouse is the same before and after the zoom.
    EXPECT_NEAR(after.x, before.x, 1e-9);
    EXPECT_NEAR(after.y, before.y, 1e-9);
    EXPECT_EQ(window_->GestureLabel->text(), QString::fromUtf8(c.label));
  }
}

TEST_F(WindowTest, KeysPanZoomAndFit) {
  const struct {
    Qt::Key key;
    Qt::KeyboardModifiers mods;
    double dx, dy, factor;  // centre moves in view widths / heights; scale factor
  } cases[] = {
      {Qt::Key_Right, Qt::NoModifier, 0.5, 0, 1},    {Qt::Key_Left, Qt::NoModifier, -0.5, 0, 1},
      {Qt::Key_Up, Qt::NoModifier, 0, 0.5, 1},       {Qt::Key_Down, Qt::NoModifier, 0, -0.5, 1},
      {Qt::Key_Right, Qt::ShiftModifier, 0.1, 0, 1}, {Qt::Key_Down, Qt::ShiftModifier, 0, -0.1, 1},
  };
  for (const auto& c : cases) {
    // Expected steps are fractions of the view's current size. For example, with w = 800, Right
    // moves the centre 400 and Shift+Right moves it 80.
    const double w = V().WinXmax - V().WinXmin, h = V().WinYmax - V().WinYmin;
    const double cx = CentreX(V()), cy = CentreY(V()), s = V().WinScale;
    // The arrow keys move the drawing while the drawing area has the focus.
    window_->DrawingArea->setFocus();
    QTest::keyClick(window_->DrawingArea, c.key, c.mods);
    EXPECT_NEAR(CentreX(V()) - cx, c.dx * w, 1e-9) << c.key;
    EXPECT_NEAR(CentreY(V()) - cy, c.dy * h, 1e-9) << c.key;
    // An exact comparison works here because every case's factor is 1, and s * 1 is exactly s.
    EXPECT_EQ(V().WinScale, s * c.factor);
  }

  QCursor::setPos(window_->DrawingArea->mapToGlobal(QPoint(10, 10)));
  const double s = V().WinScale;
  QTest::keyClick(window_.get(), Qt::Key_PageDown);
  // PageDown doubles the scale and PageUp halves it back to s.
  EXPECT_DOUBLE_EQ(V().WinScale, 2 * s);
  QTest::keyClick(window_.get(), Qt::Key_PageUp);
  EXPECT_DOUBLE_EQ(V().WinScale, s);

  QTest::keyClick(window_.get(), Qt::Key_Home);
  // Home fits the extents at 90 % of the tighter direction, the same formula as the right-up band.
  EXPECT_DOUBLE_EQ(V().WinScale, std::min(V().ScrW, V().ScrH) / 400 * 0.9);
  QTest::keyClick(window_.get(), Qt::Key_Right);
  // Right pans the fitted view off centre, and End brings the centre back to 0 at the same fitted
  // scale.
  QTest::keyClick(window_.get(), Qt::Key_End);
  EXPECT_NEAR(CentreX(V()), 0, 1e-9);
  EXPECT_DOUBLE_EQ(V().WinScale, std::min(V().ScrW, V().ScrH) / 400 * 0.9);
}

TEST_F(DrawnWindowTest, ResizeKeepsTopLeftAndScaleAndRedraws) {
  // Move off the fitted view first: a view a load fitted fits again instead.
  QTest::keyClick(window_.get(), Qt::Key_Right);
  ASSERT_TRUE(Settle());
  // The top-left corner and the scale are recorded from the settled, panned view.
  const double xmin = V().WinXmin, ymax = V().WinYmax, scale = V().WinScale;
  window_->resize(window_->width() + 120, window_->height() + 60);
  // Delivers the resize before the view is checked.
  QApplication::processEvents();
  EXPECT_EQ(V().ScrW, window_->DrawingArea->width());
  EXPECT_EQ(V().WinXmin, xmin);
  EXPECT_EQ(V().WinYmax, ymax);
  EXPECT_EQ(V().WinScale, scale);
  // Only the far edges move. The width in drawing units follows the new ScrW at the old scale.
  EXPECT_DOUBLE_EQ(V().WinXmax - V().WinXmin, V().ScrW / V().WinScale);
  EXPECT_EQ(window_->NewLayer->geometry(), window_->DrawingArea->rect());
  // A second Settle waits for both layer images to be redrawn at the new size.
  ASSERT_TRUE(Settle());
  EXPECT_EQ(window_->DrawingArea->image.size(), window_->DrawingArea->size());
  EXPECT_EQ(window_->NewLayer->image.size(), window_->DrawingArea->size());
}

TEST_F(DrawnWindowTest, ResizeOfTheFittedViewFitsAgain) {
  window_->resize(window_->width() + 200, window_->height() + 100);
  ASSERT_TRUE(Settle());
  // Still 90 % of the tighter direction, both lines centred.
  const TDrawBox e = Ext();
  // The share of the view each direction of the extents fills. The larger one is the tighter
  // direction, which the refit keeps at 90 %.
  const double fx = (e.DrawXmax - e.DrawXmin) / (V().WinXmax - V().WinXmin);
  const double fy = (e.DrawYmax - e.DrawYmin) / (V().WinYmax - V().WinYmin);
  EXPECT_NEAR(std::max(fx, fy), 0.9, 1e-9);
  EXPECT_EQ(window_->DrawingArea->image.size(), window_->DrawingArea->size());
}

}  // namespace
}  // namespace quenlo
