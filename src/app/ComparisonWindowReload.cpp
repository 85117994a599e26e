// Drawings changing on disk in ComparisonWindow: automatic reloads, which never open a
// dialog, and the mark of a slot whose file is incomplete or gone while the
// window goes on showing its last good copy.

#include <QFileInfo>
#include <QLabel>
#include <QTimer>

#include "app/ComparisonWindow.h"
#include "app/JobMessages.h"

namespace quenlo {

void ComparisonWindow::AutoReload(int slot) {
  ++autoLoads_[TSession::Index(slot)];
  ReloadSlot(slot);
}

void ComparisonWindow::SlotMissing(int slot) {
  MarkSlot(slot, QT_TR_NOOP("deleted on disk, showing the last good copy"));
}

void ComparisonWindow::MarkSlot(int slot, const QString& mark) {
  diskMark_[TSession::Index(slot)] = mark;
  ShowDiskMarks();
  UpdateLegend();
  UpdateTitle();
}

QString ComparisonWindow::SlotCaption(int slot) const {
  const int i = TSession::Index(slot);
  QString text = SideName(slot) + QStringLiteral(": ") + QFileInfo(loadedPath_[i]).fileName();
  // The mark is kept as its English source so that it follows the language.
  if (!diskMark_[i].isEmpty())
    text += QStringLiteral(" — ") + tr(diskMark_[i].toUtf8().constData());
  return text;
}

void ComparisonWindow::ShowDiskMarks() {
  QStringList marks;
  for (int slot = 1; slot <= 2; ++slot) {
    if (!diskMark_[TSession::Index(slot)].isEmpty()) marks << SlotCaption(slot);
  }
  DiskLabel->setText(marks.join(QStringLiteral(" / ")));
  DiskLabel->setVisible(!marks.isEmpty());
}

// An automatic reload's report: false when the slot keeps what it shows (the
// file read incomplete or not at all), the slot marked.
bool ComparisonWindow::TakeAutoReload(int slot, bool usable) {
  const int i = TSession::Index(slot);
  if (autoLoads_[i] == 0) return true;
  --autoLoads_[i];
  if (!usable) {
    MarkSlot(slot, QT_TR_NOOP("incomplete on disk, showing the last good copy"));
    return false;
  }
  diskMark_[i].clear();
  ShowDiskMarks();
  if (DiskLabel->text().isEmpty()) Notify(tr("Reloaded %1").arg(SlotCaption(slot)));
  return true;
}

void ComparisonWindow::Notify(const QString& text) {
  DiskLabel->setText(text);
  DiskLabel->show();
  reloadNotice_.start();
}

}  // namespace quenlo
