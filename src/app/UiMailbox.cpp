#include "app/UiMailbox.h"

namespace quenlo {

void UiMailbox::Post(std::function<void()> closure) {
  std::unique_lock lock(mutex_);
  waiting_.push_back(std::move(closure));
  if (wakeSent_) return;
  wakeSent_ = true;
  lock.unlock();
  // By name, so that the event is made inside Qt and holds no data of ours.
  QMetaObject::invokeMethod(this, "Deliver", Qt::QueuedConnection);
}

void UiMailbox::Deliver() {
  std::vector<std::function<void()>> batch;
  {
    std::lock_guard lock(mutex_);
    batch.swap(waiting_);
    wakeSent_ = false;
  }
  for (auto& closure : batch) closure();
}

}  // namespace quenlo
