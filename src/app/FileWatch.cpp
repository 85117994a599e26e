#include "app/FileWatch.h"

#include <QFileInfo>

namespace quenlo {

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
  if (!QFileInfo::exists(path_[i])) {
    // Between the removal and the rename of a save: look again shortly.
    settle_[i].start();
    return;
  }
  // A file replaced by a rename is a new file: watch that one.
  watcher_.removePath(path_[i]);
  Rewatch();
  emit changed(slot);
}

}  // namespace quenlo
