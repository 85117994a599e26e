/*
 * Turns a loaded drawing's read report into plain English warnings, one per bound that was
 * reached: a block tree cut short, and bound images refused.
 */
#include "viewer/BoundNotes.h"

#include "jww/LoadedDrawing.h"

namespace quenlo {

namespace {

// Names the limit that cut the tree and quotes that limit's own constant, so the message follows
// the constant; None gives an empty string.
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
  // Only a reached bound adds a line, so a drawing within every bound yields an empty list.
  if (read.blockTreeCut != BlockTreeCut::None) {
    out.push_back(TreeCutWhy(read.blockTreeCut) + "; only the first " +
                  std::to_string(doc.EntBlockTreeN) + " inserts are drawn");
  }
  // maxBytes >> 20 gives whole MiB, rounded down: 52428800 bytes reads as 50.
  if (read.images.refused > 0) {
    out.push_back(std::to_string(read.images.refused) +
                  " bound images left out (a drawing keeps at most " +
                  std::to_string(read.images.maxFiles) + " images and " +
                  std::to_string(read.images.maxBytes >> 20) + " MiB)");
  }
  return out;
}

}  // namespace quenlo
