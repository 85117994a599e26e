#include "app/SlotRow.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QHBoxLayout>
#include <QMimeData>
#include <QVBoxLayout>
#include <cmath>

#include "app/DroppedDrawings.h"
#include "common/ShiftJis.h"

namespace quenlo {

namespace {

QString Named(const char* base, int n) { return QString::fromLatin1(base) + QString::number(n); }

// The one local .jww file of a drop, or nothing.
QString DroppedDrawing(const QMimeData* mime) {
  const QStringList paths = DroppedDrawings(mime);
  return paths.size() == 1 ? paths.front() : QString();
}

}  // namespace

SlotRow::SlotRow(int slot, QWidget* parent) : QFrame(parent) {
  setObjectName(Named("Panel", slot == 1 ? 2 : 3));
  setAcceptDrops(true);

  colorPanel = new QFrame(this);
  colorPanel->setObjectName(Named("Panel", slot == 1 ? 4 : 1));
  colorPanel->setFixedWidth(97);
  colorCombo = new ColorComboBox(colorPanel);
  colorCombo->setObjectName(Named("ColorComboBox", slot));
  opacityBar = new QScrollBar(Qt::Horizontal, colorPanel);
  opacityBar->setObjectName(Named("SmallScrollBar", slot));
  opacityBar->setRange(0, kOpacitySteps);
  opacityBar->setSingleStep(1);
  opacityBar->setPageStep(10);
  opacityBar->setValue(kOpacitySteps / 2);
  opacityBar->setFixedHeight(8);
  auto* colorColumn = new QVBoxLayout(colorPanel);
  colorColumn->setContentsMargins(0, 0, 0, 0);
  colorColumn->setSpacing(0);
  colorColumn->addWidget(colorCombo);
  colorColumn->addWidget(opacityBar);

  browseButton = new QPushButton(QStringLiteral("参照"), this);
  browseButton->setObjectName(Named("Button", slot));
  browseButton->setFixedWidth(41);

  history = new QComboBox(this);
  history->setObjectName(Named("ComboBox", slot));
  history->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  history->setMinimumContentsLength(10);

  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(0);
  row->addWidget(colorPanel);
  row->addWidget(browseButton);
  row->addWidget(history, 1);
}

double SlotRow::Opacity() const { return static_cast<double>(opacityBar->value()) / kOpacitySteps; }

void SlotRow::SetOpacity(double v) {
  opacityBar->setValue(static_cast<int>(std::lround(v * kOpacitySteps)));
}

int SlotRow::IndexOf(const QString& path) const {
  const std::u16string wanted = UpperStr(path.toStdU16String());
  for (int i = 0; i < history->count(); ++i) {
    if (UpperStr(history->itemText(i).toStdU16String()) == wanted) return i;
  }
  return -1;
}

void SlotRow::SelectOrAppend(const QString& path) {
  if (path.isEmpty()) {
    history->setCurrentIndex(-1);
    return;
  }
  const int at = IndexOf(path);
  if (at >= 0) {
    history->setCurrentIndex(at);
    return;
  }
  history->addItem(path);
  history->setCurrentIndex(history->count() - 1);
}

void SlotRow::Remove(const QString& path) {
  const int at = IndexOf(path);
  if (at >= 0) history->removeItem(at);
}

void SlotRow::dragEnterEvent(QDragEnterEvent* event) {
  if (!DroppedDrawing(event->mimeData()).isEmpty()) event->acceptProposedAction();
}

void SlotRow::dropEvent(QDropEvent* event) {
  const QString path = DroppedDrawing(event->mimeData());
  if (path.isEmpty()) return;
  event->acceptProposedAction();
  emit fileDropped(path);
}

}  // namespace quenlo
