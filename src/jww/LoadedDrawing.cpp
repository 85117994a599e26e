#include "jww/LoadedDrawing.h"

#include "common/PathText.h"
#include "jww/DrawingExtents.h"

namespace quenlo {

LoadedDrawing::LoadedDrawing(const std::filesystem::path& imageFolder) {
  if (imageFolder.empty()) return;
  std::u16string name = PathToStr(imageFolder);
  if (name.back() != u'/') name += u'/';
  Doc.BindImageFolder = name;
  Doc.BindImageExp = true;
  Doc.BindImageExr = true;
}

void LoadedDrawing::Derive() {
  Draw = DrawingExtents(Doc, TDrawBox());
  DrawIndex.BuildOnFirstPartView(Doc, Draw);
}

}  // namespace quenlo
