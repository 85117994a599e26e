// The view of ComparisonWindow: mouse gestures, wheel, keys and the view operations.

#include <QCursor>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointingDevice>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

#include "app/ComparisonWindow.h"
#include "app/QtText.h"
#include "app/WindowTexts.h"
#include "jww/JwwUnit.h"
#include "viewer/ViewWindow.h"

namespace quenlo {

namespace {

// One wheel notch or Page key zooms by this factor.
constexpr int kWheelSteps = 1;
constexpr double kWheelRatio = 2;

// What a button going down starts: a band, a drag or neither.
struct Pressed {
  bool band;
  bool drag;
};

Pressed PressedBy(const QMouseEvent* e) {
  const Qt::MouseButtons b = e->buttons() | e->button();
  bool drag = b & Qt::LeftButton;
  if (const QInputDevice* d = e->device()) {
    const QInputDevice::DeviceType t = d->type();
    drag = drag || t == QInputDevice::DeviceType::TouchScreen ||
           t == QInputDevice::DeviceType::Stylus || t == QInputDevice::DeviceType::Airbrush;
  }
  return {bool(b & Qt::RightButton), drag};
}

}  // namespace

bool ComparisonWindow::eventFilter(QObject* watched, QEvent* event) {
  if (watched == DrawingArea) {
    switch (event->type()) {
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonDblClick:
        AreaPress(static_cast<QMouseEvent*>(event));
        return true;
      case QEvent::MouseMove:
        AreaMouseMove(static_cast<QMouseEvent*>(event));
        return true;
      case QEvent::MouseButtonRelease:
        AreaRelease(static_cast<QMouseEvent*>(event));
        return true;
      case QEvent::Wheel:
        AreaWheel(static_cast<QWheelEvent*>(event));
        return true;
      case QEvent::Resize:
        AreaResized();
        return false;
      case QEvent::DragEnter:
      case QEvent::DragMove:
      case QEvent::Drop:
        return DropOnDrawingArea(event);
      default:
        break;
    }
  }
  if (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) {
    // Only keys meant for this window; a popup or a dialog has its own.
    auto* w = qobject_cast<QWidget*>(watched);
    if (w != nullptr && w->window() == this) {
      auto* k = static_cast<QKeyEvent*>(event);
      if (k->key() == Qt::Key_Space && k->modifiers() == Qt::NoModifier) {
        if (!k->isAutoRepeat()) HoldOtherSide(event->type() == QEvent::KeyPress);
        return true;
      }
      if (event->type() == QEvent::KeyPress &&
          KeyPressed(k->key(), k->modifiers(), KeyForDrawingArea(w))) {
        return true;
      }
    }
  }
  return QMainWindow::eventFilter(watched, event);
}

// A key sent to the drawing area, or to the window while no other control
// holds the focus (one a control passed on is not).
bool ComparisonWindow::KeyForDrawingArea(const QWidget* receiver) const {
  if (receiver == DrawingArea) return true;
  const QWidget* focus = focusWidget();
  return receiver == this && (focus == nullptr || focus == DrawingArea);
}

void ComparisonWindow::RefreshScreenSize() {
  View().ScrW = DrawingArea->width();
  View().ScrH = DrawingArea->height();
}

// ---- mouse

void ComparisonWindow::AreaPress(QMouseEvent* e) {
  if (!GestureHeld()) {
    // A new band starts empty, not with the direction of the last one.
    gesture_.from = gesture_.to = e->position();
  }
  const Pressed pressed = PressedBy(e);
  gesture_.band = gesture_.band || pressed.band;
  gesture_.drag = gesture_.drag || pressed.drag;
  if (gesture_.drag && !dragging_) {
    dragging_ = true;
    dragShift_ = QPointF();
  }
}

void ComparisonWindow::AreaMouseMove(QMouseEvent* e) {
  const double x = e->position().x();
  const double y = e->position().y();
  CoordinatesLabel->setText(WindowTexts::Coordinates(PixelToDrawing(View(), x, y)));
  if (gesture_.band) {
    gesture_.to = e->position();
    const QPointF from = gesture_.from;
    GestureLabel->setText(WindowTexts::Band(BandActionOfPixels(from.x(), from.y(), x, y)));
    ShowZoomBand();
  } else if (gesture_.drag) {
    GestureLabel->setText(WindowTexts::View(ViewText::Drag));
    // Both layers follow the mouse; the view changes when the button goes up.
    dragShift_ = e->position() - gesture_.from;
    PlaceLayers();
  }
}

void ComparisonWindow::AreaRelease(QMouseEvent* e) {
  const double x = e->position().x();
  const double y = e->position().y();
  const QPointF from = gesture_.from;
  const TGraph_Point start = PixelToDrawing(View(), from.x(), from.y());
  const TGraph_Point end = PixelToDrawing(View(), x, y);
  const Gesture ended = gesture_;
  gesture_ = Gesture{};
  // Whatever the gesture was, its preview ends with it.
  dragging_ = false;
  dragShift_ = QPointF();
  if (ended.band) {
    ZoomBand->hide();
    const BandAction action = BandActionOfDrawing(start.x, start.y, end.x, end.y, View().WinScale);
    // The action's name stays until its drawing is shown.
    GestureLabel->setText(WindowTexts::Band(action));
    switch (action) {
      case BandAction::Move:
        CentreOn(start.x, start.y);
        break;
      case BandAction::ZoomIn:
        ZoomToBox(start.x, start.y, end.x, end.y);
        break;
      case BandAction::ZoomOut:
        ZoomOutOfBox(start.x, start.y, end.x, end.y);
        break;
      case BandAction::Fit:
        FitView();
        break;
      case BandAction::Paper:
        FitPaper();
        break;
    }
  } else if (ended.drag) {
    GestureLabel->clear();
    autoFit_ = false;
    ViewDrag(View(), from.x(), from.y(), x, y);
    RedrawLayers();
  } else {
    GestureLabel->clear();
  }
}

void ComparisonWindow::AreaWheel(QWheelEvent* e) {
  // Smooth-scrolling devices report fractions of a notch; one notch is one step.
  wheelRest_ += e->angleDelta().y();
  if (std::abs(wheelRest_) < QWheelEvent::DefaultDeltasPerStep) return;
  const bool zoomIn = wheelRest_ >= 0;
  wheelRest_ = 0;
  GestureLabel->setText(WindowTexts::View(zoomIn ? ViewText::WheelIn : ViewText::WheelOut));
  ZoomAbout(WheelFactor(zoomIn, kWheelSteps, kWheelRatio), e->position());
}

// ---- keys

bool ComparisonWindow::KeyPressed(int key, Qt::KeyboardModifiers mods, bool toDrawingArea) {
  const bool shift = mods & Qt::ShiftModifier;
  switch (key) {
    case Qt::Key_PageUp:
      ZoomAbout(WheelFactor(false, kWheelSteps, kWheelRatio));
      return true;
    case Qt::Key_PageDown:
      ZoomAbout(WheelFactor(true, kWheelSteps, kWheelRatio));
      return true;
    case Qt::Key_End:
    case Qt::Key_Insert:
      autoFit_ = false;
      RefreshScreenSize();
      ViewCentreOnExtents(View(), session_->FitBox());
      RedrawLayers();
      return true;
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down: {
      if (!toDrawingArea) return false;  // a list or a combo box moves its own way
      const ArrowKey k = key == Qt::Key_Left    ? ArrowKey::Left
                         : key == Qt::Key_Right ? ArrowKey::Right
                         : key == Qt::Key_Up    ? ArrowKey::Up
                                                : ArrowKey::Down;
      autoFit_ = false;
      ViewPanKey(View(), k, shift);
      RedrawLayers();
      return true;
    }
    default:
      return TriggerShortcut(key, mods);
  }
}

// ---- view operations

// Measures the drawing area, shows what is being done, changes the view, draws.
template <typename ChangeView>
void ComparisonWindow::Navigate(ViewText status, ChangeView change) {
  autoFit_ = false;
  RefreshScreenSize();
  ShowProgress([status] { return WindowTexts::View(status); });
  change();
  RedrawLayers();
}

void ComparisonWindow::FitView() {
  Navigate(ViewText::Drawing, [&] { ViewFit(View(), session_->FitBox()); });
  autoFit_ = true;  // a resize, or a wider change list, fits again
}

void ComparisonWindow::ZoomToBox(double x1, double y1, double x2, double y2) {
  Navigate(ViewText::ZoomInDrawing, [&] { ViewZoomBox(View(), x1, y1, x2, y2); });
}

void ComparisonWindow::ZoomOutOfBox(double x1, double y1, double x2, double y2) {
  Navigate(ViewText::ZoomOutDrawing, [&] { ViewZoomOut(View(), x1, y1, x2, y2); });
}

void ComparisonWindow::FitPaper() {
  // The paper of slot 1's drawing; of slot 2's when only that one is loaded.
  const TSlotFacts first = session_->Fact(1);
  const TSlotFacts slot = first.JwType == kJwwDrawingType ? first : session_->Fact(2);
  const bool loaded = slot.JwType == kJwwDrawingType;
  Navigate(ViewText::PaperDrawing,
           [&] { ViewFitPaper(View(), session_->FitBox(), loaded, loaded ? slot.nZumen : 0); });
}

void ComparisonWindow::CentreOn(double x1, double y1) {
  Navigate(ViewText::PanDrawing, [&] { ViewMove(View(), x1, y1); });
}

void ComparisonWindow::ZoomAbout(double r, std::optional<QPointF> at) {
  autoFit_ = false;
  const QPointF p = at ? *at : QPointF(DrawingArea->mapFromGlobal(QCursor::pos()));
  ViewZoomAbout(View(), p.x(), p.y(), r);
  RedrawLayers();
}

void ComparisonWindow::ShowZoomBand() {
  // The band is in drawing-area pixels; the rubber band lives on the window.
  const QRectF band = QRectF(gesture_.from, gesture_.to).normalized();
  const auto round = [](double v) { return static_cast<int>(std::lround(v)); };
  const QPoint topLeft = DrawingArea->mapTo(this, QPoint(round(band.x()), round(band.y())));
  ZoomBand->setGeometry(QRect(topLeft, QSize(round(band.width()), round(band.height()))));
  ZoomBand->show();
  ZoomBand->raise();
}

}  // namespace quenlo
