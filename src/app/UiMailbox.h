#pragma once

#include <QObject>
#include <deque>
#include <functional>
#include <mutex>

namespace quenlo {

// Carries closures from worker threads to the thread of this object, in the
// order they were posted. The closures travel through a mutex of ours and
// Qt's event only wakes the receiver, carrying nothing: whatever a worker
// wrote before posting is then ordered before what the receiver reads in a
// way ThreadSanitizer sees as well (Qt's own queue synchronises inside code
// that is not built for it).
class UiMailbox : public QObject {
  Q_OBJECT

 public:
  explicit UiMailbox(QObject* parent = nullptr) : QObject(parent) {}

  // Any thread. Closures still waiting when the mailbox goes are dropped.
  void Post(std::function<void()> closure);

 private slots:
  void Deliver();

 private:
  std::mutex mutex_;
  std::deque<std::function<void()>> waiting_;
};

}  // namespace quenlo
