// Navigation of TForm1: mouse gestures, wheel, keys and the view operations.

#include <QCursor>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointingDevice>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

#include "app/QtText.h"
#include "app/Unit1.h"
#include "app/WindowTexts.h"
#include "jww/JwwUnit.h"
#include "viewer/ViewWindow.h"

namespace quenlo {

namespace {

// Bits of MouseBtnState.
constexpr int kLeft = 0x001;
// The right button draws the zoom band.
constexpr int kRight = 0x002;
constexpr int kMiddle = 0x004;
// Set only for a double-click event.
constexpr int kDouble = 0x008;
constexpr int kShift = 0x010;
constexpr int kAlt = 0x020;
constexpr int kCtrl = 0x040;
// The Meta modifier.
constexpr int kCommand = 0x080;
// Set when the event comes from a touch screen.
constexpr int kTouch = 0x100;
// Set for a stylus or an airbrush.
constexpr int kPen = 0x200;
// The band is drawn while the right-button bit is set.
constexpr int kBand = kRight;
// Any of left button, touch or pen starts a drag.
constexpr int kDrag = kLeft | kTouch | kPen;

// Folds buttons, double-click, modifiers and device type into one set of bits. A left press with
// Shift gives kLeft|kShift = 0x011.
int ShiftStateBits(const QMouseEvent* e) {
  int bits = 0;
  // On a release, buttons() no longer holds the released button; adding button() counts it too.
  const Qt::MouseButtons b = e->buttons() | e->button();
  if (b & Qt::LeftButton) bits |= kLeft;
  if (b & Qt::RightButton) bits |= kRight;
  if (b & Qt::MiddleButton) bits |= kMiddle;
  if (e->type() == QEvent::MouseButtonDblClick) bits |= kDouble;
  const Qt::KeyboardModifiers m = e->modifiers();
  if (m & Qt::ShiftModifier) bits |= kShift;
  if (m & Qt::AltModifier) bits |= kAlt;
  if (m & Qt::ControlModifier) bits |= kCtrl;
  if (m & Qt::MetaModifier) bits |= kCommand;
  // The device can be null, and then no device bit is set.
  if (const QInputDevice* d = e->device()) {
    if (d->type() == QInputDevice::DeviceType::TouchScreen) bits |= kTouch;
    if (d->type() == QInputDevice::DeviceType::Stylus ||
        d->type() == QInputDevice::DeviceType::Airbrush) {
      bits |= kPen;
    }
  }
  return bits;
}

}  // namespace

// Layout1's mouse and wheel events are handled here and consumed. Its drag and drop goes to
// DropOnDrawingArea. Key events from any widget of this window pass through the space and key
// handling below.
bool TForm1::eventFilter(QObject* watched, QEvent* event) {
  if (watched == Layout1) {
    switch (event->type()) {
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonDblClick:
        Layout1MouseDown(static_cast<QMouseEvent*>(event));
        return true;
      case QEvent::MouseMove:
        Layout1MouseMove(static_cast<QMouseEvent*>(event));
        return true;
      case QEvent::MouseButtonRelease:
        Layout1MouseUp(static_cast<QMouseEvent*>(event));
        return true;
      case QEvent::Wheel:
        Layout1MouseWheel(static_cast<QWheelEvent*>(event));
        return true;
      case QEvent::Resize:
        Layout1Resize();
        // Returning false lets Layout1 do its own resize handling after the view has been told.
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
      // Space with no modifiers shows the other side on press and ends that on release.
      // Auto-repeats are ignored so holding the key does not toggle it, and both events are
      // consumed.
      if (k->key() == Qt::Key_Space && k->modifiers() == Qt::NoModifier) {
        if (!k->isAutoRepeat()) HoldOtherSide(event->type() == QEvent::KeyPress);
        return true;
      }
      // Only presses go to FormKeyDown; anything it does not take goes on to the base class.
      if (event->type() == QEvent::KeyPress &&
          FormKeyDown(k->key(), k->modifiers(), KeyForDrawingArea(w))) {
        return true;
      }
    }
  }
  return QMainWindow::eventFilter(watched, event);
}

// A key sent to the drawing area, or to the window while no other control
// holds the focus (one a control passed on is not).
bool TForm1::KeyForDrawingArea(const QWidget* receiver) const {
  if (receiver == Layout1) return true;
  const QWidget* focus = focusWidget();
  // A key reaching the window itself counts only when nothing, or Layout1, has the focus.
  return receiver == this && (focus == nullptr || focus == Layout1);
}

// Copies Layout1's pixel size into the view before any operation that depends on it.
void TForm1::RefreshScreenSize() {
  View().ScrW = Layout1->width();
  View().ScrH = Layout1->height();
}

// ---- mouse

void TForm1::Layout1MouseDown(QMouseEvent* e) {
  const QPointF p = e->position();
  // Only the first button of a gesture sets the start point; a second button pressed during it
  // keeps the start.
  if ((MouseBtnState & (kLeft | kRight)) == 0) {
    MouseBtnX = p.x();
    MouseBtnY = p.y();
    // A new band starts empty, not with the direction of the last one.
    DrawRBx1 = DrawRBx2 = p.x();
    DrawRBy1 = DrawRBy2 = p.y();
  }
  // Bits are OR-ed in, so they pile up until the mouse goes up and clears them.
  MouseBtnState |= ShiftStateBits(e);
  // The drag starts once, with a zero preview offset.
  if ((MouseBtnState & kDrag) && !dragging_) {
    dragging_ = true;
    dragShift_ = QPointF();
  }
}

void TForm1::Layout1MouseMove(QMouseEvent* e) {
  const double x = e->position().x();
  const double y = e->position().y();
  Label2->setText(FromStr(CoordinateReadout(View(), x, y)));
  // The band is checked before the drag, so with both buttons down the band wins.
  if (MouseBtnState & kBand) {
    Label1->setText(WindowTexts::ViewerText(
        BandActionLabel(BandActionOfPixels(DrawRBx1, DrawRBy1, DrawRBx2, DrawRBy2))));
    DrawRBx1 = MouseBtnX;
    DrawRBy1 = MouseBtnY;
    DrawRBx2 = x;
    DrawRBy2 = y;
    // Shows the band as a selection rectangle over the window.
    dispRBBox();
  } else if (MouseBtnState & kDrag) {
    Label1->setText(WindowTexts::ViewerText(kLabelDrag));
    // Both layers follow the mouse; the view changes when the button goes up.
    dragShift_ = QPointF(x - MouseBtnX, y - MouseBtnY);
    PlaceLayers();
  }
}

void TForm1::Layout1MouseUp(QMouseEvent* e) {
  const double x = e->position().x();
  const double y = e->position().y();
  // Both ends are turned into drawing coordinates with the view as it was before the gesture.
  const TGraph_Point start = PixelToDrawing(View(), MouseBtnX, MouseBtnY);
  const TGraph_Point end = PixelToDrawing(View(), x, y);
  const int state = MouseBtnState;
  // Cleared before acting, so the view operations below see no gesture in progress.
  MouseBtnState = 0;
  // Whatever the gesture was, its preview ends with it.
  dragging_ = false;
  dragShift_ = QPointF();
  if (state & kBand) {
    Selection1->hide();
    // The action comes from the band's direction and size in drawing units at the current scale.
    const BandAction action = BandActionOfDrawing(start.x, start.y, end.x, end.y, View().WinScale);
    // The action's name stays until its drawing is shown.
    Label1->setText(WindowTexts::ViewerText(BandActionLabel(action)));
    switch (action) {
      case BandAction::Move:
        dispMove(start.x, start.y);
        break;
      case BandAction::ZoomIn:
        dispZoom(start.x, start.y, end.x, end.y);
        break;
      case BandAction::ZoomOut:
        dispZoomDown(start.x, start.y, end.x, end.y);
        break;
      case BandAction::Fit:
        FitView();
        break;
      case BandAction::Paper:
        dispZoomPap();
        break;
    }
  } else if (state & kDrag) {
    Label1->clear();
    // The user has moved the view, so automatic fitting stops.
    autoFit_ = false;
    // Moves the view by the press-to-release offset; the preview offset was already reset above,
    // so the redraw shows the layers in place.
    ViewDrag(View(), MouseBtnX, MouseBtnY, x, y);
    dispDraw();
  } else {
    Label1->clear();
  }
}

void TForm1::Layout1MouseWheel(QWheelEvent* e) {
  // Smooth-scrolling devices report fractions of a notch; one notch is one step.
  wheelRest_ += e->angleDelta().y();
  if (std::abs(wheelRest_) < QWheelEvent::DefaultDeltasPerStep) return;
  const bool zoomIn = wheelRest_ >= 0;
  wheelRest_ = 0;
  Label1->setText(WindowTexts::ViewerText(zoomIn ? kLabelWheelIn : kLabelWheelOut));
  // Zooms about the mouse position.
  dispMouseWheel(WheelFactor(zoomIn, mwheel1, mwheel2), e->position());
}

// ---- keys

bool TForm1::FormKeyDown(int key, Qt::KeyboardModifiers mods, bool toDrawingArea) {
  // Returns whether the key was used; false lets it go on to its widget.
  const bool shift = mods & Qt::ShiftModifier;
  switch (key) {
    // Page Up zooms out and Page Down zooms in, by the same factor as one wheel step.
    case Qt::Key_PageUp:
      dispMouseWheel(WheelFactor(false, mwheel1, mwheel2));
      return true;
    case Qt::Key_PageDown:
      dispMouseWheel(WheelFactor(true, mwheel1, mwheel2));
      return true;
    // End and Insert both centre the view on the session's fit box.
    case Qt::Key_End:
    case Qt::Key_Insert:
      autoFit_ = false;
      RefreshScreenSize();
      ViewCentreOnExtents(View(), session_->FitBox());
      dispDraw();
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
      dispDraw();
      return true;
    }
    default:
      // Every other key is tried against the menu actions' shortcuts.
      return TriggerShortcut(key, mods);
  }
}

// ---- view operations

// Measures the drawing area, shows what is being done, changes the view, draws.
template <typename ChangeView>
void TForm1::Navigate(const char16_t* status, ChangeView change) {
  // The order matters: the size is refreshed before the view changes so the operation works on the
  // current area, and the status is set before the drawing.
  autoFit_ = false;
  RefreshScreenSize();
  Label3->setText(WindowTexts::ViewerText(status));
  change();
  dispDraw();
}

void TForm1::dispBai(double px, double py, double bai) {
  // The lambda runs inside Navigate before it returns, so capturing the arguments by reference
  // holds.
  Navigate(kStatusFit, [&] { ViewFit(View(), session_->FitBox(), px, py, bai); });
}

void TForm1::dispZoom(double x1, double y1, double x2, double y2) {
  Navigate(kStatusZoomIn, [&] { ViewZoomBox(View(), x1, y1, x2, y2); });
}

void TForm1::dispZoomDown(double x1, double y1, double x2, double y2) {
  Navigate(kStatusZoomOut, [&] { ViewZoomOut(View(), x1, y1, x2, y2); });
}

void TForm1::dispZoomPap() {
  // The paper of slot 1's drawing; of slot 2's when only that one is loaded.
  const TSlotFacts first = session_->Fact(1);
  // If slot 1 is not a drawing and slot 2 is, slot 2's paper is used. If neither is, loaded is
  // false and 0 is passed.
  const TSlotFacts slot = first.JwType == kJwwDrawingType ? first : session_->Fact(2);
  const bool loaded = slot.JwType == kJwwDrawingType;
  Navigate(kStatusPaper,
           [&] { ViewFitPaper(View(), session_->FitBox(), loaded, loaded ? slot.nZumen : 0); });
}

void TForm1::dispMove(double x1, double y1) {
  Navigate(kStatusMove, [&] { ViewMove(View(), x1, y1); });
}

void TForm1::dispMouseWheel(double r, std::optional<QPointF> at) {
  autoFit_ = false;
  // Without a given point (the Page keys) the cursor position, mapped into Layout1, is the centre
  // of the zoom.
  const QPointF p = at ? *at : QPointF(Layout1->mapFromGlobal(QCursor::pos()));
  ViewZoomAbout(View(), p.x(), p.y(), r);
  dispDraw();
}

void TForm1::dispRBBox() {
  // Taking the minimum corner and absolute sizes gives a positive rectangle whichever way the band
  // is dragged.
  const double x1 = std::min(DrawRBx1, DrawRBx2);
  const double y1 = std::min(DrawRBy1, DrawRBy2);
  // The band is in drawing-area pixels; the selection lives on the window.
  const QPoint topLeft = Layout1->mapTo(
      this, QPoint(static_cast<int>(std::lround(x1)), static_cast<int>(std::lround(y1))));
  const QSize size(static_cast<int>(std::lround(std::fabs(DrawRBx2 - DrawRBx1))),
                   static_cast<int>(std::lround(std::fabs(DrawRBy2 - DrawRBy1))));
  Selection1->setGeometry(QRect(topLeft, size));
  Selection1->show();
  // Raised so it stays above the drawing layers.
  Selection1->raise();
}

}  // namespace quenlo
