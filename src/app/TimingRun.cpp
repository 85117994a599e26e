#include "app/TimingRun.h"

#include <QDateTime>
#include <QEvent>
#include <QTimer>
#include <cstdio>

#include "app/ComparisonWindow.h"

namespace quenlo {

namespace {

// UI-thread stalls at least this long are written out as they happen, so
// that a long one can be placed among the other lines.
constexpr qint64 kReportStallMs = 20;
// Pause between steps, so that one step's paints do not count for the next.
constexpr int kSettleMs = 300;

}  // namespace

TimingRun::TimingRun(ComparisonWindow& window, const QElapsedTimer& sinceMain)
    : window_(window), main_(sinceMain), stalls_(sinceMain, kReportStallMs) {
  stepClock_.start();
  window.DrawingArea->installEventFilter(this);
  connect(&window, &ComparisonWindow::layersShown, this, [this] { LayersShown(); });
}

bool TimingRun::eventFilter(QObject*, QEvent* event) {
  if (event->type() != QEvent::Paint || painted_) return false;
  painted_ = true;
  if (step_ == Step::Loading) {
    std::fprintf(stderr, "quenlo: first paint at %lld (%lld ms after main)\n",
                 static_cast<long long>(QDateTime::currentMSecsSinceEpoch()),
                 static_cast<long long>(main_.elapsed()));
  } else if (step_ != Step::Done) {
    std::fprintf(stderr, "quenlo: %s: first frame after %lld ms\n", StepName(),
                 static_cast<long long>(stepClock_.elapsed()));
  }
  return false;
}

void TimingRun::LayersShown() {
  // Loading ends when both layers are drawn and the drawings compared; the
  // comparison reports on its own when it ends last.
  if (step_ == Step::Loading) {
    if (!drawn_) {
      drawn_ = true;
      std::fprintf(stderr, "quenlo: layers drawn at %lld (%lld ms after main)\n",
                   static_cast<long long>(QDateTime::currentMSecsSinceEpoch()),
                   static_cast<long long>(main_.elapsed()));
    }
    if (!window_.Comparison() || window_.Busy()) return;
    std::fprintf(stderr,
                 "quenlo: compared %lld ms after main; longest UI-thread stall while loading "
                 "%lld ms\n",
                 static_cast<long long>(main_.elapsed()),
                 static_cast<long long>(stalls_.TakeLongest()));
    Begin(Step::Zoom);
    return;
  }
  if (step_ == Step::Done || drawn_ || window_.Busy()) return;
  drawn_ = true;
  std::fprintf(stderr, "quenlo: %s: drawn after %lld ms; longest UI-thread stall %lld ms\n",
               StepName(), static_cast<long long>(stepClock_.elapsed()),
               static_cast<long long>(stalls_.TakeLongest()));
  Begin(step_ == Step::Zoom ? Step::Pan : Step::Done);
}

void TimingRun::Begin(Step step) {
  step_ = step;
  if (step == Step::Done) return;
  QTimer::singleShot(kSettleMs, this, [this] {
    const TViewState& v = window_.View();
    const double w = v.WinXmax - v.WinXmin, h = v.WinYmax - v.WinYmin;
    const double cx = (v.WinXmin + v.WinXmax) / 2, cy = (v.WinYmin + v.WinYmax) / 2;
    stalls_.TakeLongest();
    painted_ = false;
    drawn_ = false;
    stepClock_.start();
    if (step_ == Step::Zoom) {
      window_.ZoomToBox(cx - w / 4, cy - h / 4, cx + w / 4, cy + h / 4);
    } else {
      window_.CentreOn(cx + w / 4, cy);
    }
  });
}

}  // namespace quenlo
