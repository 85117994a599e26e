#include "viewer/BoundNotes.h"

#include "common/ShiftJis.h"
#include "jww/LoadedDrawing.h"

namespace quenlo {

namespace {

std::string TreeCutWhy(BlockTreeCut cut) {
  switch (cut) {
    case BlockTreeCut::Level:
      return "block inserts nest deeper than " + std::to_string(kBlockTreeMaxLevel) + " levels";
    case BlockTreeCut::Nodes:
      return "block inserts expand to more than " + std::to_string(kBlockTreeMaxNodes) + " nodes";
    case BlockTreeCut::Work:
      return "block contents come to more than " + std::to_string(kBlockTreeMaxWork) +
             " entities";
    case BlockTreeCut::Memory:
      return "block inserts expand beyond the memory available";
    case BlockTreeCut::None:
      break;
  }
  return {};
}

}  // namespace

std::vector<std::string> BoundWarnings(const LoadedDrawing& drawing) {
  const TJwwData& doc = drawing.Doc;
  const JwwReadReport& read = drawing.Read;
  std::vector<std::string> out;
  if (read.blockTreeCut != BlockTreeCut::None) {
    out.push_back(TreeCutWhy(read.blockTreeCut) + "; only the first " +
                  std::to_string(doc.EntBlockTreeN) + " inserts are drawn");
  }
  if (read.images.refused > 0) {
    out.push_back(std::to_string(read.images.refused) +
                  " bound images left out (a drawing keeps at most " +
                  std::to_string(read.images.maxFiles) + " images and " +
                  std::to_string(read.images.maxBytes >> 20) + " MiB)");
  }
  return out;
}

std::u16string BoundStatusNote(const LoadedDrawing& drawing, bool drawingCut) {
  const TJwwData& doc = drawing.Doc;
  const JwwReadReport& read = drawing.Read;
  std::u16string note;
  if (drawingCut) note += u"描画を上限で打ち切り";
  if (read.blockTreeCut != BlockTreeCut::None) {
    if (!note.empty()) note += u"、";
    note += u"ブロック展開を上限で打ち切り（" + Utf8ToStr(std::to_string(doc.EntBlockTreeN)) +
            u"件）";
  }
  if (read.images.refused > 0) {
    if (!note.empty()) note += u"、";
    note += u"画像" + Utf8ToStr(std::to_string(read.images.refused)) + u"件を上限で省略";
  }
  return note;
}

}  // namespace quenlo
