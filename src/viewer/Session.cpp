/*
 * Sets up the session's view and keeps its two slots: every empty slot gets colback's attribute
 * defaults and the session's start time as its file time, Publish replaces a slot's drawing, and
 * FitBox joins both slots' extents.
 */
#include "viewer/Session.h"

#include <chrono>
#include <ctime>
#include <string>

#include "viewer/SlotLoad.h"

namespace quenlo {

double LocalNowDateTime() { return LocalDateTime(std::time(nullptr)); }

TSession::TSession(double scrW, double scrH, int colback)
    : colback_(colback), startTime_(LocalNowDateTime()) {
  View.ScrW = scrW;
  View.ScrH = scrH;
  View.WinScale = 1;
  View.WinXmin = -scrW / 2;
  View.WinYmin = -scrH / 2;
  View.WinXmax = scrW / 2;
  View.WinYmax = scrH / 2;
  for (SharedSlot& s : slots_) s = EmptySlot();
}

std::shared_ptr<TSlot> TSession::EmptySlot() const {
  auto s = std::make_shared<TSlot>();
  SetUpSlotAttributes(s->Att, colback_);
  s->TextVars.CurFileTime = startTime_;
  return s;
}

void TSession::Publish(int n, SharedSlot drawing) {
  // A null drawing is ignored; the slot keeps the drawing it showed.
  if (drawing) slots_[Index(n)] = std::move(drawing);
}

void TSession::ReadStartTextVariables(const std::function<void(TTextVarSources&)>& read) {
  slots_ = {};
  auto first = EmptySlot();
  auto second = EmptySlot();
  read(first->TextVars);
  // Only the reference list is copied; slot 2's other text-variable sources stay as EmptySlot made
  // them.
  second->TextVars.RefList = first->TextVars.RefList;
  second->TextVars.RefListN = first->TextVars.RefListN;
  slots_ = {std::move(first), std::move(second)};
}

TDrawBox TSession::FitBox() const {
  TDrawBox box;
  for (const SharedSlot& s : slots_) {
    if (s->JwType == kJwwDrawingType && !s->Draw.Empty()) box.Add(s->Draw);
  }
  return box.Empty() ? Draw : box;
}

}  // namespace quenlo
