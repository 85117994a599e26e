#include "app/UiMailbox.h"

namespace quenlo {

void UiMailbox::Post(std::function<void()> closure) {
  {
    std::lock_guard lock(mutex_);
    waiting_.push_back(std::move(closure));
  }
  // One wake per closure, made by name inside Qt so that it holds no data of
  // ours. Each wake runs the oldest closure, so the order holds even when a
  // closure opens a nested event loop (a message box) that takes the wakes
  // of the ones after it.
  QMetaObject::invokeMethod(this, "Deliver", Qt::QueuedConnection);
}

void UiMailbox::Deliver() {
  std::function<void()> closure;
  {
    std::lock_guard lock(mutex_);
    if (waiting_.empty()) return;
    closure = std::move(waiting_.front());
    waiting_.pop_front();
  }
  closure();
}

}  // namespace quenlo
