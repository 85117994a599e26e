#include "viewer/BoundNotes.h"

#include "common/ShiftJis.h"
#include "jww/JwwUnit.h"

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

std::vector<std::string> BoundWarnings(const TJwwData& doc) {
  std::vector<std::string> out;
  if (doc.LastRead.blockTreeCut != BlockTreeCut::None) {
    out.push_back(TreeCutWhy(doc.LastRead.blockTreeCut) + "; only the first " +
                  std::to_string(doc.EntBlockTreeN) + " inserts are drawn");
  }
  if (doc.ImageBudget.refused > 0) {
    out.push_back(std::to_string(doc.ImageBudget.refused) +
                  " bound images left out (a drawing writes at most " +
                  std::to_string(doc.ImageBudget.maxFiles) + " image files and " +
                  std::to_string(doc.ImageBudget.maxBytes >> 20) + " MiB)");
  }
  return out;
}

std::u16string BoundStatusNote(const TJwwData& doc, bool drawingCut) {
  std::u16string note;
  if (drawingCut) note += u"描画を上限で打ち切り";
  if (doc.LastRead.blockTreeCut != BlockTreeCut::None) {
    if (!note.empty()) note += u"、";
    note += u"ブロック展開を上限で打ち切り（" + Utf8ToStr(std::to_string(doc.EntBlockTreeN)) +
            u"件）";
  }
  if (doc.ImageBudget.refused > 0) {
    if (!note.empty()) note += u"、";
    note += u"画像" + Utf8ToStr(std::to_string(doc.ImageBudget.refused)) + u"件を上限で省略";
  }
  return note;
}

}  // namespace quenlo
