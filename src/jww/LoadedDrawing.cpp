#include "jww/LoadedDrawing.h"

#include <system_error>

#include "common/PathText.h"

namespace quenlo {

LoadedDrawing::LoadedDrawing(const std::filesystem::path& imageFolder) {
  if (imageFolder.empty()) return;
  std::u16string name = PathToStr(imageFolder);
  if (name.back() != u'/') name += u'/';
  Doc.BindImageFolder = name;
  Doc.BindImageExp = true;
  Doc.BindImageExr = true;
  std::error_code ec;
  std::filesystem::create_directories(imageFolder, ec);
}

LoadedDrawing::~LoadedDrawing() {
  JwwDataFree(Doc);
  if (!Doc.BindImageFolder.empty()) {
    std::error_code ec;
    std::filesystem::remove(StrToPath(Doc.BindImageFolder), ec);  // only when empty
  }
}

void LoadedDrawing::Derive() {
  Draw = Doc.GetMinMaxZahyo(TDrawBox());
  Doc.DrawIndex.BuildOnFirstPartView(Doc, Draw);
}

void JwwDataFree(TJwwData& doc) {
  doc.BindImageDeleteGzFile();
  doc.BindImageDeleteNonGzFile();
  doc.DataFree();
  doc.BindImageInit();
}

}  // namespace quenlo
