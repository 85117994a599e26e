// Opening drawings in ComparisonWindow besides the dialog: the hint of an empty
// window and drawings dropped on the drawing area.

#include <QDropEvent>
#include <QLabel>

#include "app/ComparisonWindow.h"
#include "app/DroppedDrawings.h"

namespace quenlo {

namespace {

constexpr int kHintMargin = 24;

}  // namespace

void ComparisonWindow::BuildEmptyHint() {
  EmptyHint = new QLabel(DrawingArea);
  EmptyHint->setObjectName(QStringLiteral("EmptyHint"));
  EmptyHint->setAttribute(Qt::WA_TransparentForMouseEvents);
  EmptyHint->setAlignment(Qt::AlignCenter);
  EmptyHint->setWordWrap(true);
  EmptyHint->setStyleSheet(QStringLiteral("color: #555; font-size: 14pt;"));
  Text([this] {
    EmptyHint->setText(
        tr("No drawings yet.\n\n"
           "Open the older drawing as OLD with File > Open OLD… (Ctrl+O) or the OLD row's Browse "
           "button, and the newer one as NEW with File > Open NEW… (Ctrl+Shift+O) or the NEW "
           "row's.\nOr drop one or two .jww files here (two: OLD then NEW), or one on a row.\n\n"
           "Then N and Shift+N walk the changes, H switches between the changes and the two "
           "drawings over each other, F1 lists every key."));
  });
}

void ComparisonWindow::ShowEmptyHint() {
  const bool empty = loadedPath_[0].isEmpty() && loadedPath_[1].isEmpty();
  EmptyHint->setGeometry(
      DrawingArea->rect().adjusted(kHintMargin, kHintMargin, -kHintMargin, -kHintMargin));
  EmptyHint->setVisible(empty);
  EmptyHint->raise();
}

bool ComparisonWindow::DropOnDrawingArea(QEvent* event) {
  auto* drop = static_cast<QDropEvent*>(event);
  const QStringList paths = DroppedDrawings(drop->mimeData());
  if (paths.isEmpty() || paths.size() > 2) {
    event->ignore();
    return true;
  }
  drop->acceptProposedAction();
  if (event->type() != QEvent::Drop) return true;
  if (paths.size() == 2) {
    OpenGiven(paths);
  } else {
    // A second drawing is compared with the first; with both shown, it
    // replaces NEW, the usual next revision.
    ChooseForSlot(loadedPath_[0].isEmpty() ? 1 : 2, paths.front());
  }
  return true;
}

}  // namespace quenlo
