#include "session/SlotController.h"

#include "session/ChangeNavigation.h"

namespace quenlo {

namespace {

size_t Index(int slot) { return slot == 2 ? 1 : 0; }

}  // namespace

void SlotController::Open(int slot, const std::u16string& path, LoadView view) {
  ++loadsPending_;
  const uint64_t ticket = jobs_.Load(slot, path);
  if (view != LoadView::SlotRule) loadViews_[ticket] = view;
}

void SlotController::Loaded(int slot, uint64_t ticket, bool accepted) {
  --loadsPending_;
  LoadView view = LoadView::SlotRule;
  if (const auto rule = loadViews_.extract(ticket)) view = rule.mapped();
  // The load stopped the slot's draw, whatever its result.
  drawWhenSettled_[Index(slot)] = true;
  if (accepted && (view == LoadView::Fit || (view == LoadView::SlotRule && slot == 1))) {
    fitWhenSettled_ = true;
  }
  if (loadsPending_ > 0) return;
  // One fit and one draw of each slot, however many drawings came in.
  if (fitWhenSettled_) {
    front_.FitView();
  } else {
    for (int s = 1; s <= 2; ++s) {
      if (drawWhenSettled_[Index(s)]) Draw(s);
    }
  }
  fitWhenSettled_ = false;
  drawWhenSettled_ = {};
  front_.LoadsSettled();
  // Whatever loaded, the comparison shown is of the drawings now held.
  Compare();
}

void SlotController::Draw(int slot) {
  drawTicket_[Index(slot)] = jobs_.Draw(slot);
  drawPending_[Index(slot)] = drawTicket_[Index(slot)] != 0;
  ++drawsAsked_;
}

bool SlotController::Drawn(int slot, uint64_t ticket) {
  // An image of a view or colour since replaced is never shown.
  if (ticket == 0 || ticket != drawTicket_[Index(slot)]) return false;
  drawPending_[Index(slot)] = false;
  return true;
}

void SlotController::Compare() {
  if (!jobs_.Holds(1) || !jobs_.Holds(2)) return;
  comparison_ = nullptr;
  current_ = -1;
  compareTicket_ = jobs_.Compare();
  comparePending_ = compareTicket_ != 0;
  front_.ComparisonChanged();
}

bool SlotController::Compared(uint64_t ticket, std::shared_ptr<const TCompareResult> result) {
  if (ticket == 0 || ticket != compareTicket_) return false;  // a newer one is coming
  comparePending_ = false;
  comparison_ = std::move(result);
  current_ = -1;
  front_.ComparisonChanged();
  return true;
}

int SlotController::StepIndex(int step) const {
  if (!comparison_) return -1;
  return StepChange(current_, static_cast<int>(comparison_->changes.size()), step);
}

std::optional<TDrawBox> SlotController::GoToChange(int index) {
  if (!comparison_ || index < 0 || index >= static_cast<int>(comparison_->changes.size())) {
    return std::nullopt;
  }
  current_ = index;
  return comparison_->changes[static_cast<size_t>(index)].box;
}

}  // namespace quenlo
