#include <QTest>
#include <QWheelEvent>
#include <cmath>

#include "app/WindowFixture.h"
#include "viewer/ViewWindow.h"

namespace quenlo {
namespace {

double CentreX(const TViewState& v) { return (v.WinXmin + v.WinXmax) / 2; }
double CentreY(const TViewState& v) { return (v.WinYmin + v.WinYmax) / 2; }

// Nothing is loaded: the extents are -200 .. 200 both ways.
TEST_F(WindowTest, RightButtonBandDirectionChoosesTheViewAction) {
  struct Case {
    const char* name;
    QPointF from, to;
    const char16_t* label;  // shown while the band is dragged
  };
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
    V().WinXmax = V().WinXmin + V().ScrW / V().WinScale;
    V().WinYmin = V().WinYmax - V().ScrH / V().WinScale;
    const TGraph_Point a = PixelToDrawing(V(), c.from.x(), c.from.y());
    const TGraph_Point b = PixelToDrawing(V(), c.to.x(), c.to.y());

    Mouse(QEvent::MouseButtonPress, Qt::RightButton, c.from);
    Mouse(QEvent::MouseMove, Qt::NoButton, c.to);
    EXPECT_TRUE(form_->Selection1->isVisible());
    const QPoint corner = form_->Layout1->mapTo(
        form_.get(), QPoint(std::min(c.from.x(), c.to.x()), std::min(c.from.y(), c.to.y())));
    EXPECT_EQ(form_->Selection1->geometry().topLeft(), corner);
    Mouse(QEvent::MouseMove, Qt::NoButton, c.to);  // the label follows one move behind
    EXPECT_EQ(form_->Label1->text(), QString::fromStdU16String(c.label));
    Mouse(QEvent::MouseButtonRelease, Qt::RightButton, c.to);
    EXPECT_FALSE(form_->Selection1->isVisible());
    EXPECT_EQ(form_->MouseBtnState, 0);

    const std::u16string label = c.label;
    if (label == u"[画面移動]") {
      EXPECT_EQ(V().WinScale, 2);
      EXPECT_NEAR(CentreX(V()), a.x, 1e-9);
      EXPECT_NEAR(CentreY(V()), a.y, 1e-9);
    } else if (label == u"[画面拡大]") {
      EXPECT_DOUBLE_EQ(V().WinScale,
                       std::min(V().ScrW / std::fabs(b.x - a.x), V().ScrH / std::fabs(b.y - a.y)));
      EXPECT_NEAR(CentreX(V()), (a.x + b.x) / 2, 1e-9);
    } else if (label == u"[画面縮小]") {
      EXPECT_DOUBLE_EQ(V().WinScale, 1);
      EXPECT_NEAR(CentreY(V()), (a.y + b.y) / 2, 1e-9);
    } else if (label == u"[全体表示]") {
      EXPECT_DOUBLE_EQ(V().WinScale, std::min(V().ScrW, V().ScrH) / 400 * 0.9);
      EXPECT_NEAR(CentreX(V()), 0, 1e-9);
    } else {
      EXPECT_DOUBLE_EQ(V().WinScale, std::min(V().ScrW, V().ScrH) / (400 * 1.05));
      EXPECT_NEAR(CentreY(V()), 0, 1e-9);
    }
    EXPECT_NEAR(V().WinXmax - V().WinXmin, V().ScrW / V().WinScale, 1e-9);
  }
}

TEST_F(WindowTest, LeftDragMovesLayerOneThenTheView) {
  form_->dispDraw();
  // Something to see move: a dark block in layer 1's snapshot.
  form_->Layout1->image.fill(Qt::white);
  for (int y = 10; y < 20; ++y) {
    for (int x = 10; x < 20; ++x) form_->Layout1->image.setPixel(x, y, qRgb(0, 0, 0));
  }
  const QImage layer2 = form_->Layout2->image;
  const TGraph_Point grabbed = PixelToDrawing(V(), 100, 100);

  Mouse(QEvent::MouseButtonPress, Qt::LeftButton, {100, 100});
  Mouse(QEvent::MouseMove, Qt::NoButton, {130, 110});
  EXPECT_EQ(form_->Label1->text(), QStringLiteral("[ドラッグ移動]"));
  EXPECT_EQ(form_->Layout1->image.pixel(45, 25), qRgb(0, 0, 0));  // shifted by (30, 10)
  EXPECT_EQ(form_->Layout1->image.pixel(15, 15), qRgb(255, 255, 255));
  EXPECT_EQ(form_->Layout2->image, layer2);  // layer 2 waits for the release
  EXPECT_FALSE(form_->WrkBmp.isNull());
  Mouse(QEvent::MouseButtonRelease, Qt::LeftButton, {130, 110});

  const TGraph_Point under = PixelToDrawing(V(), 130, 110);
  EXPECT_NEAR(under.x, grabbed.x, 1e-9);
  EXPECT_NEAR(under.y, grabbed.y, 1e-9);
  EXPECT_TRUE(form_->WrkBmp.isNull());
  EXPECT_EQ(form_->MouseBtnState, 0);
}

TEST_F(WindowTest, MovingShowsTheRoundedCoordinates) {
  V().WinScale = 1;
  V().WinXmin = -10.00004;
  V().WinYmax = 20;
  V().WinXmax = V().WinXmin + V().ScrW;
  V().WinYmin = V().WinYmax - V().ScrH;
  Mouse(QEvent::MouseMove, Qt::NoButton, {10, 2.5});
  EXPECT_EQ(form_->Label2->text(), QStringLiteral("X:0，Y:17.5"));
  EXPECT_TRUE(form_->Label1->text().isEmpty());  // no gesture, no name
}

TEST_F(WindowTest, WheelZoomsAboutTheMouse) {
  const struct {
    int delta;
    double factor;
    const char* label;
  } cases[] = {{120, 2, "[ホイール拡大]"}, {-120, 0.5, "[ホイール縮小]"}};
  for (const auto& c : cases) {
    const double scale = V().WinScale;
    const QPointF at(60, 50);
    const TGraph_Point before = PixelToDrawing(V(), at.x(), at.y());
    QWheelEvent e(at, form_->Layout1->mapToGlobal(at), QPoint(), QPoint(0, c.delta), Qt::NoButton,
                  Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(form_->Layout1, &e);
    EXPECT_DOUBLE_EQ(V().WinScale, scale * c.factor);
    const TGraph_Point after = PixelToDrawing(V(), at.x(), at.y());
    EXPECT_NEAR(after.x, before.x, 1e-9);
    EXPECT_NEAR(after.y, before.y, 1e-9);
    EXPECT_EQ(form_->Label1->text(), QString::fromUtf8(c.label));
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
    const double w = V().WinXmax - V().WinXmin, h = V().WinYmax - V().WinYmin;
    const double cx = CentreX(V()), cy = CentreY(V()), s = V().WinScale;
    // Keys reach the window whichever control holds the focus.
    form_->ComboBox1->setFocus();
    QTest::keyClick(form_->ComboBox1, c.key, c.mods);
    EXPECT_NEAR(CentreX(V()) - cx, c.dx * w, 1e-9) << c.key;
    EXPECT_NEAR(CentreY(V()) - cy, c.dy * h, 1e-9) << c.key;
    EXPECT_EQ(V().WinScale, s * c.factor);
  }

  QCursor::setPos(form_->Layout1->mapToGlobal(QPoint(10, 10)));
  const double s = V().WinScale;
  QTest::keyClick(form_.get(), Qt::Key_PageDown);
  EXPECT_DOUBLE_EQ(V().WinScale, 2 * s);
  QTest::keyClick(form_.get(), Qt::Key_PageUp);
  EXPECT_DOUBLE_EQ(V().WinScale, s);

  QTest::keyClick(form_.get(), Qt::Key_Home);
  EXPECT_DOUBLE_EQ(V().WinScale, std::min(V().ScrW, V().ScrH) / 400 * 0.9);
  QTest::keyClick(form_.get(), Qt::Key_Right);
  QTest::keyClick(form_.get(), Qt::Key_End);
  EXPECT_NEAR(CentreX(V()), 0, 1e-9);
  EXPECT_DOUBLE_EQ(V().WinScale, std::min(V().ScrW, V().ScrH) / 400 * 0.9);
}

TEST_F(WindowTest, ResizeKeepsTopLeftAndScale) {
  form_->dispDraw();
  const double xmin = V().WinXmin, ymax = V().WinYmax, scale = V().WinScale;
  form_->resize(form_->width() + 120, form_->height() + 60);
  QApplication::processEvents();
  EXPECT_EQ(V().ScrW, form_->Layout1->width());
  EXPECT_EQ(V().WinXmin, xmin);
  EXPECT_EQ(V().WinYmax, ymax);
  EXPECT_EQ(V().WinScale, scale);
  EXPECT_DOUBLE_EQ(V().WinXmax - V().WinXmin, V().ScrW / V().WinScale);
  EXPECT_EQ(form_->Layout2->geometry(), form_->Layout1->rect());
}

}  // namespace
}  // namespace quenlo
