// Reads arbitrary bytes as a drawing, keeping every bound image in memory,
// writes what was read back into memory and reads that again. Aborts when
// the block tree breaks the order the driver relies on, or the written
// drawing does not read back completely.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "jww/BlockTree.h"
#include "jww/JwwRead.h"
#include "jww/JwwUnit.h"
#include "jww/JwwWrite.h"

namespace {

[[noreturn]] void Fail(const char* what) {
  std::fprintf(stderr, "fuzz_filein: %s\n", what);
  abort();
}

void CheckBlockTree(const quenlo::TJwwData& doc) {
  if (doc.EntBlockTreeN != static_cast<int32_t>(doc.EntBlockTree.size())) Fail("tree count");
  const auto roots = static_cast<int32_t>(doc.entities.block.size());
  if (doc.EntBlockTreeN > std::max(roots, quenlo::kBlockTreeMaxNodes)) Fail("tree size");
  int64_t work = 0;
  for (int32_t i = 0; i < doc.EntBlockTreeN; ++i) {
    const auto& n = doc.EntBlockTree[i];
    work += 1;
    if (n.defno >= doc.EntBlockDefN) Fail("definition index");
    if (n.defno >= 0) {
      const auto& d = doc.EntBlockDef[n.defno];
      work += static_cast<int64_t>(quenlo::DrawnCount(d.entities));
    }
    if (i < roots) {
      if (n.level != 0 || n.parent != -1) Fail("root node");
      continue;
    }
    if (n.parent < 0 || n.parent >= i) Fail("parent order");
    if (n.level != doc.EntBlockTree[n.parent].level + 1) Fail("level");
    if (n.level > quenlo::kBlockTreeMaxLevel) Fail("depth");
    if (work > quenlo::kBlockTreeMaxWork) Fail("drawing work");
  }
}

// Whatever was read is written (at its own version when the header was
// read, else at a version the input picks) and must read back completely.
void CheckWriteBack(quenlo::TJwwData& doc, const uint8_t* data, size_t size) {
  int32_t ver = doc.Enthd.jwVer;
  if (ver < quenlo::kJwwLowestVersion || ver > quenlo::kJwwHighestVersion) {
    ver = quenlo::kJwwLowestVersion + (size > 0 ? data[0] : 0) % 481;
  }
  std::vector<uint8_t> out;
  quenlo::JwwWriteReport report;
  // A bound image whose data was not staged (refused by a bound, a name
  // outside the folder) fails the write, as it must; nothing else may.
  if (!quenlo::WriteJwwBuffer(doc, ver, {}, out, report)) {
    if (report.reason == quenlo::JwwWriteFailure::BoundImage) return;
    Fail("write-back");
  }
  quenlo::TJwwData again;
  const quenlo::JwwReadReport read = quenlo::ReadJwwBuffer(again, out.data(), out.size(),
                                                          {.BindImageExr = true});
  if (!read) Fail("written drawing stops early");
  if (read.bytesConsumed != out.size()) Fail("written drawing not consumed");
  if (read.droppedObjects != 0) Fail("written drawing drops objects");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  quenlo::TJwwData doc;
  // Every image kept, as convert keeps them: each is written back.
  quenlo::ReadJwwBuffer(doc, data, size, quenlo::kKeepEveryBoundImage);
  CheckBlockTree(doc);
  CheckWriteBack(doc, data, size);
  return 0;
}
