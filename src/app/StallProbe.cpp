/*
 * Measures how late a repeating precise timer fires on the UI thread. Each tick's delay beyond
 * kIntervalMs counts as a stall, printed to stderr when reportMs is positive and reached. The
 * longest stall is kept until TakeLongest reads and resets it.
 */
#include "app/StallProbe.h"

#include <algorithm>
#include <cstdio>

namespace quenlo {

StallProbe::StallProbe(const QElapsedTimer& since, qint64 reportMs, QObject* parent)
    : QObject(parent), clock_(since), reportMs_(reportMs), last_(since.elapsed()) {
  timer_.setTimerType(Qt::PreciseTimer);
  timer_.setInterval(kIntervalMs);
  connect(&timer_, &QTimer::timeout, this, [this] {
    const qint64 now = clock_.elapsed();
    // A tick that fires 40 ms after it was due gives a stall of 40.
    const qint64 stall = now - last_ - kIntervalMs;
    if (reportMs_ > 0 && stall >= reportMs_) {
      std::fprintf(stderr, "quenlo: UI thread busy %lld ms, until %lld ms after main\n",
                   static_cast<long long>(stall), static_cast<long long>(now));
    }
    longest_ = std::max(longest_, stall);
    last_ = now;
  });
  timer_.start();
}

qint64 StallProbe::TakeLongest() {
  // A stall still going on when asked counts too.
  const qint64 now = clock_.elapsed();
  // The time since the last tick counts as a stall in progress.
  const qint64 result = std::max(longest_, now - last_ - kIntervalMs);
  longest_ = 0;
  last_ = now;
  // Clamped at zero, since a timer that fires early gives a negative stall.
  return std::max<qint64>(result, 0);
}

}  // namespace quenlo
