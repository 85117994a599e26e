#include "viewer/Session.h"

#include <chrono>
#include <ctime>
#include <system_error>

#include "attributes/UnitGraAtt.h"
#include "common/UnitVal.h"
#include "jww/JwwUnit.h"
#include "viewer/SlotLoad.h"

namespace quenlo {

namespace {

constexpr uint32_t kGrey = 0xFF808080;

void SetUpAttributes(int colback) {
  // The constructor fills every table with its defaults; only the pens
  // depend on the background, so only they are filled again.
  GAtt = new TgraAttribute();
  GAtt->SetDisplayMode(true);
  GAtt->SetBackColor(colback);
  GAtt->SetDefaultColor();
  GAtt->SetDispHojo(1);
  GAtt->SetDispKijun(1);
  GAtt->SetGrayColor(kGrey);
}

TJwwData* NewSlotDocument(const std::filesystem::path& folder) {
  auto* doc = new TJwwData();
  std::u16string name = folder.u16string();
  if (!name.empty() && name.back() != u'/') name += u'/';
  doc->BindImageFolder = name;
  doc->BindImageExp = true;
  doc->BindImageExr = true;
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  return doc;
}

void FreeSlotDocument(TJwwData*& doc) {
  if (doc == nullptr) return;
  JwwDataFree(*doc);
  std::error_code ec;
  std::filesystem::remove(std::filesystem::path(doc->BindImageFolder), ec);
  delete doc;
  doc = nullptr;
}

}  // namespace

double LocalNowDateTime() { return LocalDateTime(std::time(nullptr)); }

void StartSession(double scrW, double scrH, const std::filesystem::path& bindRoot, int colback) {
  EndSession();
  ResetUnitVal();
  ScrW = scrW;
  ScrH = scrH;
  WinXmin = -ScrW / 2 / WinScale;
  WinYmin = -ScrH / 2 / WinScale;
  WinXmax = ScrW / 2 / WinScale;
  WinYmax = ScrH / 2 / WinScale;
  CurFileTime = LocalNowDateTime();

  JwwDoc1 = NewSlotDocument(bindRoot / "TEMP1");
  JwwDoc2 = NewSlotDocument(bindRoot / "TEMP2");
  SetUpAttributes(colback);
}

void EndSession() {
  GGra = nullptr;
  FreeSlotDocument(JwwDoc1);
  FreeSlotDocument(JwwDoc2);
  delete GAtt;
  GAtt = nullptr;
}

}  // namespace quenlo
