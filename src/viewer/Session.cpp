#include "viewer/Session.h"

#include <chrono>
#include <ctime>
#include <system_error>

#include "common/PathText.h"
#include "viewer/SlotLoad.h"

namespace quenlo {

namespace {

constexpr uint32_t kGrey = 0xFF808080;

void SetUpSlotDocument(TJwwData& doc, const std::filesystem::path& folder) {
  std::u16string name = PathToStr(folder);
  if (!name.empty() && name.back() != u'/') name += u'/';
  doc.BindImageFolder = name;
  doc.BindImageExp = true;
  doc.BindImageExr = true;
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
}

void FreeSlotDocument(TJwwData& doc) {
  JwwDataFree(doc);
  std::error_code ec;
  if (!doc.BindImageFolder.empty()) {
    std::filesystem::remove(StrToPath(doc.BindImageFolder), ec);
  }
}

}  // namespace

void SetUpSlotAttributes(TgraAttribute& att, int colback) {
  // The constructor fills every table with its defaults; only the pens
  // depend on the background, so only they are filled again.
  att.SetDisplayMode(true);
  att.SetBackColor(colback);
  att.SetDefaultColor();
  att.SetDispHojo(1);
  att.SetDispKijun(1);
  att.SetGrayColor(kGrey);
}

double LocalNowDateTime() { return LocalDateTime(std::time(nullptr)); }

TSession::TSession(double scrW, double scrH, const std::filesystem::path& bindRoot, int colback) {
  View.ScrW = scrW;
  View.ScrH = scrH;
  View.WinScale = 1;
  View.WinXmin = -scrW / 2;
  View.WinYmin = -scrH / 2;
  View.WinXmax = scrW / 2;
  View.WinYmax = scrH / 2;
  const double now = LocalNowDateTime();
  const char* folders[2] = {"TEMP1", "TEMP2"};
  for (size_t i = 0; i < Slots.size(); ++i) {
    SetUpSlotDocument(Slots[i].Doc, bindRoot / folders[i]);
    SetUpSlotAttributes(Slots[i].Att, colback);
    Slots[i].TextVars.CurFileTime = now;
  }
}

TDrawBox TSession::FitBox() const {
  TDrawBox box;
  for (const TSlotFacts& f : Facts) {
    if (f.JwType == kJwwDrawingType && !f.Draw.Empty()) box.Add(f.Draw);
  }
  return box.Empty() ? Draw : box;
}

TSession::~TSession() {
  for (TSlot& s : Slots) FreeSlotDocument(s.Doc);
}

}  // namespace quenlo
