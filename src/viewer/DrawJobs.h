#pragma once

// Loading, drawing and comparing off the UI thread, shared by the window and
// quenlo-cli. Each slot has one worker thread that loads its drawings and
// draws them, one job after the other; the comparison has a worker of its
// own. A load builds a new drawing and publishes it in its report; draws
// and comparisons are handed the published drawings they read, which never
// change, so no job waits for another. The thread that asks (the UI thread)
// never waits on a job, except through WaitIdle, which is for the command
// line and tests.
//
// A new draw of a slot cancels the slot's running draw and replaces its
// waiting one; a load cancels the running draw and drops the waiting one
// (the caller draws again once the load is done). Cancelled draws report
// nothing; every report carries the ticket of its request, so the caller
// shows only the newest. A newer comparison drops an older one that has not
// started. Whatever a job throws is caught on its thread and reported as its
// fault.

#include <QImage>
#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "compare/Compare.h"
#include "viewer/Composition.h"
#include "viewer/Highlight.h"
#include "session/ImportSwitches.h"
#include "viewer/JobFault.h"
#include "viewer/Session.h"
#include "viewer/SlotLoad.h"

namespace quenlo {

struct LoadDone {
  int slot = 1;
  uint64_t ticket = 0;
  std::u16string path;
  SlotLoadResult result = SlotLoadResult::Missing;
  SharedSlot drawing;        // the drawing loaded; null when refused or failed
  ImportSwitches switches;   // after the import: colback may have switched
  JobFault fault;            // the load failed: nothing is published
};

struct LayerDone {
  int slot = 1;
  uint64_t ticket = 0;
  QImage image;
  TViewState view;  // the view the image was drawn through
  LayerDrawReport report;
  JobFault fault;            // the draw failed: no image
};

struct CompareDone {
  uint64_t ticket = 0;
  std::shared_ptr<const TCompareResult> result;  // OLD against NEW; null when it failed
  // Each side's items by class, for drawing it in highlight mode.
  std::array<std::shared_ptr<const THighlight>, 2> highlight;
  JobFault fault;
};

class DrawJobs {
 public:
  // Called on a worker thread, outside any lock: hand the report to your own
  // thread and return.
  struct Listener {
    std::function<void(LoadDone)> loaded;
    std::function<void(LayerDone)> drawn;
    std::function<void(CompareDone)> compared{};  // may be left out
  };
  using Loader = std::function<LoadOutcome(const LoadRequest&)>;

  explicit DrawJobs(Listener listener);
  // Cancels the running draws, drops waiting jobs, joins the workers.
  ~DrawJobs();
  DrawJobs(const DrawJobs&) = delete;
  DrawJobs& operator=(const DrawJobs&) = delete;

  // Each returns the ticket its report will carry.
  uint64_t Load(int slot, LoadRequest request);
  uint64_t Draw(int slot, SharedSlot drawing, LayerRequest request);
  uint64_t Compare(SharedSlot oldSide, SharedSlot newSide, TCompareOptions options = {});

  // What the loads asked for from now on run (LoadDrawing unless replaced:
  // tests put a failing one here).
  void SetLoader(Loader loader) { loader_ = std::move(loader); }

  // True when no job runs or waits and every report has been handed over.
  bool Idle() const;
  void WaitIdle();

 private:
  class Worker;
  Worker& SlotWorker(int slot) { return *workers_[TSession::Index(slot)]; }

  Listener listener_;
  Loader loader_;
  std::atomic<uint64_t> tickets_{0};
  // One per slot, then the comparison's; last: their jobs use the above.
  std::array<std::unique_ptr<Worker>, 3> workers_;
};

}  // namespace quenlo
