#include "app/StallProbe.h"

#include <algorithm>

namespace quenlo {

StallProbe::StallProbe(QObject* parent) : QObject(parent) {
  clock_.start();
  timer_.setTimerType(Qt::PreciseTimer);
  timer_.setInterval(kIntervalMs);
  connect(&timer_, &QTimer::timeout, this, [this] {
    const qint64 now = clock_.elapsed();
    longest_ = std::max(longest_, now - last_ - kIntervalMs);
    last_ = now;
  });
  timer_.start();
}

qint64 StallProbe::TakeLongest() {
  // A stall still going on when asked counts too.
  const qint64 now = clock_.elapsed();
  const qint64 result = std::max(longest_, now - last_ - kIntervalMs);
  longest_ = 0;
  last_ = now;
  return std::max<qint64>(result, 0);
}

}  // namespace quenlo
