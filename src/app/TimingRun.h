#pragma once

// quenlo --timing: measures the window as a user meets it and writes one
// line per step to stderr. From the start: the first paint, both layers
// drawn and the comparison done, with the longest UI-thread stall while
// loading. Then one zoom on the middle half and one pan by a quarter of the
// view: for each, how soon the drawing area shows its first frame (the old
// image placed anew), when the redraw is shown, and the longest stall.

#include <QElapsedTimer>
#include <QObject>

#include "app/StallProbe.h"

namespace quenlo {

class ComparisonWindow;

class TimingRun : public QObject {
 public:
  TimingRun(ComparisonWindow& window, const QElapsedTimer& sinceMain);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  enum class Step { Loading, Zoom, Pan, Done };
  void LayersShown();
  const char* StepName() const { return step_ == Step::Zoom ? "zoom" : "pan"; }
  // Starts step after a pause that lets the last one settle.
  void Begin(Step step);

  ComparisonWindow& window_;
  const QElapsedTimer& main_;
  StallProbe stalls_;
  QElapsedTimer stepClock_;
  Step step_ = Step::Loading;
  bool painted_ = false;  // the drawing area has painted since the step began
  bool drawn_ = false;    // the step's layers have been shown
};

}  // namespace quenlo
