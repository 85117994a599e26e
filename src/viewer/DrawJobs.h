#pragma once

// Loading and drawing off the UI thread, shared by the window and quenlo-cli.
// Each slot has one worker thread that owns the slot while jobs run: it
// loads into the slot and draws the slot, one job after the other, so a
// document is never reloaded under a running draw of it. The thread that
// asks (the UI thread) never waits on a job, except through WaitIdle, which
// is for the command line and tests.
//
// A new draw of a slot cancels the slot's running draw and replaces its
// waiting one; a load cancels the running draw and drops the waiting one
// (the caller draws again once the load is done). Cancelled draws report
// nothing; every report carries the ticket of its request, so the caller
// shows only the newest.
//
// A comparison of the two slots' documents is a job of both workers: each
// takes it in its turn (after its waiting loads and draw), and the worker
// that comes second compares while the first waits, so neither document is
// replaced under it. A newer comparison drops an older one that has not
// started.

#include <QImage>
#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

#include "compare/Compare.h"
#include "viewer/Composition.h"
#include "viewer/Highlight.h"
#include "viewer/ImportSwitches.h"
#include "viewer/Session.h"
#include "viewer/SlotLoad.h"

namespace quenlo {

struct LoadRequest {
  std::u16string path;
  ImportSwitches switches;
  // Re-reads the text-variable list into the slot's sources (on the worker).
  std::function<void(TTextVarSources&)> rereadTextVariables;
};

struct LoadDone {
  int slot = 1;
  uint64_t ticket = 0;
  std::u16string path;
  SlotLoadResult result = SlotLoadResult::Missing;
  TSlotFacts facts;          // the slot after the load (as before when refused)
  ImportSwitches switches;   // after the import: colback may have switched
  std::u16string boundNote;  // what the bounds left out of the drawing; empty for none
};

struct LayerDone {
  int slot = 1;
  uint64_t ticket = 0;
  QImage image;
  TViewState view;  // the view the image was drawn through
  LayerDrawReport report;
  std::u16string boundNote;  // what the bounds left out of the slot and its draw; empty for none
};

struct CompareDone {
  uint64_t ticket = 0;
  std::shared_ptr<const TCompareResult> result;  // slot 1 as OLD, slot 2 as NEW
  // Each slot's items by class, for drawing the slot in highlight mode.
  std::array<std::shared_ptr<const THighlight>, 2> highlight;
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

  // Starts one worker per slot of session; session must outlive this.
  DrawJobs(TSession& session, Listener listener);
  // Cancels the running draws, drops waiting jobs, joins the workers.
  ~DrawJobs();
  DrawJobs(const DrawJobs&) = delete;
  DrawJobs& operator=(const DrawJobs&) = delete;

  // Both return the ticket their report will carry.
  uint64_t Load(int slot, LoadRequest request);
  uint64_t Draw(int slot, LayerRequest request);
  uint64_t Compare(TCompareOptions options = {});

  // True when no job runs or waits and every report has been handed over.
  bool Idle() const;
  void WaitIdle();

 private:
  struct Worker;
  struct Meeting;
  Listener listener_;
  std::mutex compareLock_;
  std::shared_ptr<Meeting> lastMeeting_;  // of the newest comparison asked for
  std::atomic<uint64_t> tickets_{0};
  std::array<std::unique_ptr<Worker>, 2> workers_;  // last: they use the two above
};

}  // namespace quenlo
