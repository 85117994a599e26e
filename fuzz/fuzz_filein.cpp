// Reads arbitrary bytes as a drawing, with bound images written into a
// scratch folder, writes what was read back into memory and reads that
// again, then decompresses and deletes the images. Aborts when a file
// appears beside that folder, the block tree breaks the order the driver
// relies on, or the written drawing does not read back completely.

#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "jww/BlockTree.h"
#include "jww/JwwUnit.h"

namespace {

namespace fs = std::filesystem;

fs::path g_root;    // holds only the image folder
fs::path g_images;  // the document's image folder
std::u16string g_folder;

[[noreturn]] void Fail(const char* what) {
  std::fprintf(stderr, "fuzz_filein: %s\n", what);
  abort();
}

void CheckBlockTree(const quenlo::TJwwData& doc) {
  if (doc.EntBlockTreeN != static_cast<int32_t>(doc.EntBlockTree.size())) Fail("tree count");
  if (doc.EntBlockTreeN > std::max(doc.EntBlockN, quenlo::kBlockTreeMaxNodes)) Fail("tree size");
  int64_t work = 0;
  for (int32_t i = 0; i < doc.EntBlockTreeN; ++i) {
    const auto& n = doc.EntBlockTree[i];
    work += 1;
    if (n.defno >= doc.EntBlockDefN) Fail("definition index");
    if (n.defno >= 0) {
      const auto& d = doc.EntBlockDef[n.defno];
      work += d.mLineN + d.mEnkoN + d.mTenN + d.mMojiN + d.mSunpoN + d.mSolidN;
    }
    if (i < doc.EntBlockN) {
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
  if (!doc.FileOutBuffer(ver, out)) Fail("write-back");
  quenlo::TJwwData again;
  again.BindImageExr = true;
  if (!again.FileInBuffer(out.data(), out.size())) Fail("written drawing stops early");
  if (again.LastRead.bytesConsumed != out.size()) Fail("written drawing not consumed");
  if (again.LastRead.droppedObjects != 0) Fail("written drawing drops objects");
}

void CheckAndEmptyFolders() {
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(g_root, ec)) {
    if (e.path() != g_images) Fail("a file escaped the image folder");
  }
  for (const auto& e : fs::directory_iterator(g_images, ec)) fs::remove_all(e.path(), ec);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  std::string tmpl = (fs::temp_directory_path() / "quenlo-fuzz-XXXXXX").string();
  if (mkdtemp(tmpl.data()) == nullptr) Fail("mkdtemp");
  g_root = tmpl;
  g_images = g_root / "TEMP1";
  fs::create_directory(g_images);
  const std::string folder = g_images.string() + "/";
  g_folder.assign(folder.begin(), folder.end());
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  quenlo::TJwwData doc;
  doc.BindImageFolder = g_folder;
  doc.BindImageExp = true;
  doc.BindImageExr = true;
  doc.FileInBuffer(data, size);
  CheckBlockTree(doc);
  CheckWriteBack(doc, data, size);
  doc.BindImageExplode();
  doc.BindImageDeleteGzFile();
  doc.BindImageDeleteNonGzFile();
  doc.BindImageDeleteFile();
  doc.DataFree();
  CheckAndEmptyFolders();
  return 0;
}
