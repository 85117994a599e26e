#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

namespace quenlo {

// How long the UI thread goes without returning to its event loop: a timer
// due every few milliseconds notes how late each firing comes. For timing
// runs (quenlo --timing), not for use while the window is used normally.
class StallProbe : public QObject {
 public:
  // Stalls of at least reportMs are written to stderr as they end, with the
  // time since `since` started, so that they can be laid beside the other
  // timing lines; 0 reports none.
  explicit StallProbe(const QElapsedTimer& since, qint64 reportMs = 0, QObject* parent = nullptr);
  // The longest stall since the start or the last call, in ms; starts anew.
  qint64 TakeLongest();

 private:
  static constexpr int kIntervalMs = 2;
  QTimer timer_;
  const QElapsedTimer& clock_;
  const qint64 reportMs_;
  qint64 last_ = 0, longest_ = 0;
};

}  // namespace quenlo
