#pragma once

// The rules of comparing two drawings, without widgets: which loads are on
// their way and what they ask of the view once all are in, which reports are
// the newest (tickets), when the two drawings are compared, and the change
// gone to. A front end (the Qt window; a browser page) asks it to open,
// draw and walk, hands it the reports of its jobs, and hears back through a
// small interface what to do. Qt-free, and not thread-safe: the front end
// hands it reports on its own thread.

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "common/DrawBox.h"
#include "compare/Compare.h"

namespace quenlo {

// What a load does to the view once the loads settle: fit it when slot 1
// loaded (the rule for a drawing chosen), keep it (a reload) or fit it
// whichever slot loaded (the drawings of the command line).
enum class LoadView : uint8_t { SlotRule, Keep, Fit };

// The jobs a front end runs for the controller; each returns the ticket its
// report will carry, or 0 when the front end has no use for that job now
// (nothing will report).
class SlotJobs {
 public:
  virtual ~SlotJobs() = default;
  virtual uint64_t Load(int slot, const std::u16string& path) = 0;
  // The slot's drawing through the view as it is now.
  virtual uint64_t Draw(int slot) = 0;
  // The two drawings the slots show, OLD against NEW.
  virtual uint64_t Compare() = 0;
  // True when the slot shows a drawing.
  virtual bool Holds(int slot) const = 0;
};

// What the controller tells its front end.
class SlotFrontEnd {
 public:
  virtual ~SlotFrontEnd() = default;
  // Fit the view to what the slots hold and draw both.
  virtual void FitView() = 0;
  // Every load asked for is in (the slots to draw are asked for already).
  virtual void LoadsSettled() = 0;
  // A comparison was asked for, arrived, or was let go.
  virtual void ComparisonChanged() = 0;
};

class SlotController {
 public:
  SlotController(SlotJobs& jobs, SlotFrontEnd& front) : jobs_(jobs), front_(front) {}

  // Slot 1 or 2.
  void Open(int slot, const std::u16string& path, LoadView view = LoadView::SlotRule);
  // A load's report: accepted when the slot shows the drawing now.
  void Loaded(int slot, uint64_t ticket, bool accepted);
  int LoadsPending() const { return loadsPending_; }

  void Draw(int slot);
  // A draw's report: true when it is the newest of its slot (show it).
  bool Drawn(int slot, uint64_t ticket);
  uint64_t DrawsAsked() const { return drawsAsked_; }
  bool DrawsPending() const { return drawPending_[0] || drawPending_[1]; }

  // Compares the slots when both hold a drawing; else lets the comparison go.
  void Compare();
  // A comparison's report (null result: it failed): true when it is the
  // newest (show it).
  bool Compared(uint64_t ticket, std::shared_ptr<const TCompareResult> result);

  // The newest comparison shown; null until both slots hold drawings.
  const std::shared_ptr<const TCompareResult>& Comparison() const { return comparison_; }
  bool ComparePending() const { return comparePending_; }
  // The change gone to, -1 for none.
  int CurrentChange() const { return current_; }
  // The index `step` changes away from the current one (wrapping); -1 when
  // there are none.
  int StepIndex(int step) const;
  // Goes to change index; its box, or nothing when there is no such change.
  std::optional<TDrawBox> GoToChange(int index);

  // True while a load, a draw or a comparison asked for has not reported.
  bool Busy() const {
    return loadsPending_ > 0 || DrawsPending() || comparePending_;
  }

 private:
  SlotJobs& jobs_;
  SlotFrontEnd& front_;

  int loadsPending_ = 0;
  std::map<uint64_t, LoadView> loadViews_;  // by ticket, the loads not under SlotRule
  bool fitWhenSettled_ = false;
  std::array<bool, 2> drawWhenSettled_{};

  std::array<uint64_t, 2> drawTicket_{};
  std::array<bool, 2> drawPending_{};
  uint64_t drawsAsked_ = 0;

  uint64_t compareTicket_ = 0;
  bool comparePending_ = false;
  std::shared_ptr<const TCompareResult> comparison_;
  int current_ = -1;
};

}  // namespace quenlo
