/*
 * Builds one slot's row: colour box, opacity slider with its percentage label, browse button and
 * path history. It takes drops of exactly one .jww file. Opacity is kept as slider steps 0..100
 * and converted to and from a fraction. History lookups compare paths in upper case, but the paths
 * are stored as given.
 */
#include "app/SlotRow.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QHBoxLayout>
#include <QMimeData>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "app/DroppedDrawings.h"
#include "common/ShiftJis.h"

namespace quenlo {

namespace {

// For example Named("history", 2) gives "history2".
QString Named(const char* base, int n) { return QString::fromLatin1(base) + QString::number(n); }

// The one local .jww file of a drop, or nothing.
QString DroppedDrawing(const QMimeData* mime) {
  const QStringList paths = DroppedDrawings(mime);
  // Several files, or any other item, give an empty path, so the row refuses the drag.
  return paths.size() == 1 ? paths.front() : QString();
}

}  // namespace

SlotRow::SlotRow(int slot, QWidget* parent) : QFrame(parent) {
  setObjectName(Named("slotRow", slot));
  setAcceptDrops(true);

  colorPanel = new QFrame(this);
  colorPanel->setObjectName(Named("colourPanel", slot));
  // A fixed width keeps the colour column the same in every row, whatever the language.
  colorPanel->setFixedWidth(97);
  colorCombo = new ColorComboBox(colorPanel);
  colorCombo->setObjectName(Named("colourBox", slot));
  opacityBox = new QSlider(Qt::Horizontal, colorPanel);
  opacityBox->setObjectName(Named("opacityBox", slot));
  opacityBox->setRange(0, kOpacitySteps);
  opacityBox->setSingleStep(5);
  opacityBox->setPageStep(10);
  opacityLabel = new QLabel(colorPanel);
  opacityLabel->setBuddy(opacityBox);
  opacityLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  // Wide enough for "100 %", so the slider keeps its length; the indent
  // keeps room for a glyph whose ink passes its advance (IPA Gothic's '%').
  opacityLabel->setIndent(3);
  opacityLabel->setFixedWidth(
      opacityLabel->fontMetrics().horizontalAdvance(QStringLiteral("100 %")) + 5);
  // The label follows every slider change, so setting the value below also writes its first text.
  connect(opacityBox, &QSlider::valueChanged, opacityLabel,
          [this](int v) { opacityLabel->setText(QString::number(v) + QStringLiteral(" %")); });
  // Starts at 50, which the label shows as "50 %" and Opacity() returns as 0.5.
  opacityBox->setValue(kOpacitySteps / 2);
  auto* opacityRow = new QHBoxLayout;
  opacityRow->setContentsMargins(2, 0, 0, 0);
  opacityRow->setSpacing(2);
  opacityRow->addWidget(opacityBox, 1);
  opacityRow->addWidget(opacityLabel);
  auto* colorColumn = new QVBoxLayout(colorPanel);
  colorColumn->setContentsMargins(0, 0, 0, 0);
  colorColumn->setSpacing(0);
  colorColumn->addWidget(colorCombo);
  colorColumn->addLayout(opacityRow);

  browseButton = new QPushButton(this);
  browseButton->setObjectName(Named("browseButton", slot));

  history = new QComboBox(this);
  history->setObjectName(Named("history", slot));
  // The box sizes to about ten characters rather than its longest path, so a long history does not
  // widen the row.
  history->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  history->setMinimumContentsLength(10);

  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(0);
  row->addWidget(colorPanel);
  row->addWidget(browseButton);
  row->addWidget(history, 1);
  Retranslate();
}

void SlotRow::Retranslate() {
  colorCombo->Retranslate();
  browseButton->setText(tr("Browse"));
  // As narrow as the word allows, so the history keeps its room.
  browseButton->setFixedWidth(
      std::max(41, browseButton->fontMetrics().horizontalAdvance(browseButton->text()) + 16));
}

// For example, 25 steps give 0.25.
double SlotRow::Opacity() const { return static_cast<double>(opacityBox->value()) / kOpacitySteps; }

void SlotRow::SetOpacity(double v) {
  // Rounds to the nearest step, so 0.256 gives 26; the slider clamps values outside 0..100, so 1.2
  // gives 100.
  opacityBox->setValue(static_cast<int>(std::lround(v * kOpacitySteps)));
}

int SlotRow::IndexOf(const QString& path) const {
  // Both sides go through UpperStr, so paths that differ only in letter case find the same entry.
  const std::u16string wanted = UpperStr(path.toStdU16String());
  for (int i = 0; i < history->count(); ++i) {
    if (UpperStr(history->itemText(i).toStdU16String()) == wanted) return i;
  }
  // -1 when no entry matches.
  return -1;
}

void SlotRow::SelectOrAppend(const QString& path) {
  if (path.isEmpty()) {
    // Index -1 clears the selection and keeps every entry.
    history->setCurrentIndex(-1);
    return;
  }
  const int at = IndexOf(path);
  if (at >= 0) {
    history->setCurrentIndex(at);
    return;
  }
  // The new path is stored as given, not upper-cased.
  history->addItem(path);
  history->setCurrentIndex(history->count() - 1);
}

void SlotRow::Remove(const QString& path) {
  const int at = IndexOf(path);
  if (at >= 0) history->removeItem(at);
}

void SlotRow::dragEnterEvent(QDragEnterEvent* event) {
  // An event left unaccepted refuses the drag, so the row does not offer to take it.
  if (!DroppedDrawing(event->mimeData()).isEmpty()) event->acceptProposedAction();
}

void SlotRow::dropEvent(QDropEvent* event) {
  const QString path = DroppedDrawing(event->mimeData());
  // The drop's data is checked again, and anything other than one .jww file is ignored.
  if (path.isEmpty()) return;
  event->acceptProposedAction();
  emit fileDropped(path);
}

}  // namespace quenlo
