#include "viewer/Session.h"

#include <chrono>
#include <ctime>
#include <string>
#include <system_error>

#include "viewer/SlotLoad.h"

namespace quenlo {

namespace {

const char* const kSlotFolders[2] = {"TEMP1", "TEMP2"};

}  // namespace

double LocalNowDateTime() { return LocalDateTime(std::time(nullptr)); }

TSession::TSession(double scrW, double scrH, const std::filesystem::path& bindRoot, int colback)
    : bindRoot_(bindRoot), colback_(colback), startTime_(LocalNowDateTime()) {
  View.ScrW = scrW;
  View.ScrH = scrH;
  View.WinScale = 1;
  View.WinXmin = -scrW / 2;
  View.WinYmin = -scrH / 2;
  View.WinXmax = scrW / 2;
  View.WinYmax = scrH / 2;
  for (size_t i = 0; i < slots_.size(); ++i) slots_[i] = EmptySlot(i);
}

TSession::~TSession() {
  for (SharedSlot& s : slots_) s.reset();
  for (const char* folder : kSlotFolders) {
    std::error_code ec;
    std::filesystem::remove(bindRoot_ / folder, ec);
  }
}

std::shared_ptr<TSlot> TSession::EmptySlot(size_t i) const {
  auto s = std::make_shared<TSlot>(bindRoot_ / kSlotFolders[i]);
  SetUpSlotAttributes(s->Att, colback_);
  s->TextVars.CurFileTime = startTime_;
  return s;
}

void TSession::Publish(int n, SharedSlot drawing) {
  if (drawing) slots_[Index(n)] = std::move(drawing);
}

std::filesystem::path TSession::NextImageFolder(int n) {
  return bindRoot_ / kSlotFolders[Index(n)] / std::to_string(++loads_);
}

void TSession::ReadStartTextVariables(const std::function<void(TTextVarSources&)>& read) {
  // The old start slots take their (empty) folders with them; the new ones
  // make them again.
  slots_ = {};
  auto first = EmptySlot(0);
  auto second = EmptySlot(1);
  read(first->TextVars);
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
