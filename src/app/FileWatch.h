#pragma once

#include <QFileSystemWatcher>
#include <QHash>
#include <QObject>
#include <QString>
#include <QTimer>

namespace quenlo {

// Watches the files of the two slots and tells when one changed on disk and
// the writing has settled: no change seen for settleMs and its size and time
// the same at two looks settleMs apart (a writer pausing between chunks is
// not done). An editor that saves by writing a new file and renaming it over
// the old one ends the watch of the path; the path is watched again once it
// exists. A file still gone at a look is reported missing, once until it
// comes back.
class FileWatch : public QObject {
  Q_OBJECT

 public:
  explicit FileWatch(int settleMs = 300, QObject* parent = nullptr);

  // The file of slot 1 or 2; empty watches nothing for the slot.
  void SetFile(int slot, const QString& path);

 signals:
  void changed(int slot);
  void missing(int slot);

 private:
  void Touched(const QString& path);
  void Settled(int slot);
  void Rewatch();

  QFileSystemWatcher watcher_;
  QString path_[2];
  QTimer settle_[2];
  QString stamp_[2];  // size and time at the last look, empty before one
  bool toldMissing_[2]{};
};

}  // namespace quenlo
