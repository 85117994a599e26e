#include "app/FileWatch.h"

#include <QDateTime>
#include <QFileInfo>

namespace quenlo {

namespace {

const QString kGone = QStringLiteral("gone");

}  // namespace

FileWatch::FileWatch(int settleMs, QObject* parent) : QObject(parent) {
  for (int i = 0; i < 2; ++i) {
    settle_[i].setSingleShot(true);
    settle_[i].setInterval(settleMs);
    connect(&settle_[i], &QTimer::timeout, this, [this, i] { Settled(i + 1); });
  }
  connect(&watcher_, &QFileSystemWatcher::fileChanged, this, &FileWatch::Touched);
}

void FileWatch::SetFile(int slot, const QString& path) {
  const int i = slot == 2 ? 1 : 0;
  path_[i] = path;
  settle_[i].stop();
  stamp_[i].clear();
  toldMissing_[i] = false;
  Rewatch();
}

void FileWatch::Rewatch() {
  QStringList wanted;
  for (const QString& p : path_) {
    if (!p.isEmpty() && !wanted.contains(p) && QFileInfo::exists(p)) wanted << p;
  }
  const QStringList now = watcher_.files();
  for (const QString& p : now) {
    if (!wanted.contains(p)) watcher_.removePath(p);
  }
  for (const QString& p : wanted) {
    if (!now.contains(p)) watcher_.addPath(p);
  }
}

void FileWatch::Touched(const QString& path) {
  for (int i = 0; i < 2; ++i) {
    if (path_[i] == path) settle_[i].start();  // each further change restarts the wait
  }
}

void FileWatch::Settled(int slot) {
  const int i = slot - 1;
  if (path_[i].isEmpty()) return;
  const QFileInfo file(path_[i]);
  if (!file.exists()) {
    // Between the removal and the rename of a save, or deleted: look again
    // shortly, and say so when gone at two looks in a row.
    const bool goneBefore = stamp_[i] == kGone;
    stamp_[i] = kGone;
    settle_[i].start();
    if (goneBefore && !toldMissing_[i]) {
      toldMissing_[i] = true;
      emit missing(slot);
    }
    return;
  }
  toldMissing_[i] = false;
  const QString stamp = QString::number(file.size()) + QLatin1Char('@') +
                        QString::number(file.lastModified().toMSecsSinceEpoch());
  if (stamp != stamp_[i]) {
    // Still growing, or the first look: look again.
    stamp_[i] = stamp;
    settle_[i].start();
    return;
  }
  stamp_[i].clear();
  // A file replaced by a rename is a new file: watch that one.
  watcher_.removePath(path_[i]);
  Rewatch();
  emit changed(slot);
}

}  // namespace quenlo
