#include <algorithm>
#include <new>
#include <unordered_set>

#include "common/PathText.h"
#include "common/ShiftJis.h"
#include "jww/BindImageFiles.h"
#include "jww/BindImageName.h"
#include "jww/GzipMember.h"
#include "jww/JwwStream.h"
#include "jww/JwwUnit.h"
#include "jww/UsedEntries.h"

namespace quenlo {

namespace {

// Smallest entry of the section: an empty name (one byte) and its size.
constexpr size_t kMinEntryBytes = 5;

// Name the decompressed copy of a compressed entry gets.
std::u16string DecompressedName(const std::u16string& fname) {
  return IsGzName(fname) ? WithoutLastExt(fname) : fname;
}

// Decompresses one listed ".gz" image next to itself; a member that fails any
// check is skipped and leaves no copy.
void ExplodeOne(const std::u16string& folder, const std::u16string& fname,
                const std::unordered_set<std::u16string>& listed, BindImageBudget& budget) {
  if (!IsGzName(fname)) return;
  const auto src = BindImagePath(folder, fname);
  const auto dst = BindImagePath(folder, WithoutLastExt(fname));
  std::vector<uint8_t> packed, image;
  if (!src || !dst || !IsFileEntry(*src) || !ReadRegularFile(*src, packed)) return;
  // Nothing is inflated past the budget, whether the member turns out good or not.
  if (!budget.Allows(0) || budget.BytesLeft() == 0) {
    ++budget.refused;
    return;
  }
  GzipMemberInfo info;
  const GzipStatus st = InflateGzipMember(
      packed.data(), packed.size(), std::min(kGzipMaxInflated, budget.BytesLeft()),
      [&image](const uint8_t* p, size_t k) {
        image.insert(image.end(), p, p + k);
        return true;
      },
      info);
  if (st == GzipStatus::TooLarge) ++budget.refused;
  if (st != GzipStatus::Ok || !WriteNewFile(*dst, image.data(), image.size())) {
    budget.Spend(image.size());
    return;
  }
  budget.Add(image.size());

  std::filesystem::path final = *dst;
  if (info.hasName) {
    const std::u16string stored = FileNamePart(SjisBytesToStr(info.name));
    const auto moved = BindImagePath(folder, stored);
    if (moved && *moved != *dst && !listed.count(stored)) {
      std::error_code ec;
      std::filesystem::rename(*dst, *moved, ec);
      if (!ec) final = *moved;
    }
  }
  if (info.mtime != 0) SetFileTimeLocal(final, info.mtime);
}

// Runs a file operation; running out of memory (all that can throw there)
// ends it quietly, as any other failure of these operations.
template <typename Op>
void Quietly(Op op) noexcept {
  try {
    op();
  } catch (...) {
  }
}

// Deletes, for each listed image, the file nameOf(entry) names in the image
// folder (none for an empty name). The folder is listed once first: a
// drawing may list half a million images of which few were ever written,
// and a deletion tried for each would cost seconds.
template <typename NameOf>
void DeleteListed(const TJwwData& d, NameOf nameOf) {
  Quietly([&] {
    // No folder named: nothing was written (never the working directory).
    if (d.BindImageFolder.empty()) return;
    const std::unordered_set<std::string> present = FileNamesIn(StrToPath(d.BindImageFolder));
    if (present.empty()) return;
    ForEachUsed(d.BindImage, d.BindImageN, [&](const TBindImageType& e) {
      const std::u16string name = nameOf(e);
      const auto path = BindImagePath(d.BindImageFolder, name);
      if (path && present.count(path->filename().native())) DeleteFileQuietly(*path);
    });
  });
}

}  // namespace

void TJwwData::BindImageInit() {
  BindImage.clear();
  BindImageN = 0;
  ImageBudget.Restart();
}

bool TJwwData::BindImageRead(JwwStream& s) {
  BindImageInit();
  if (!BindImageExp && !BindImageExr) return true;
  int32_t count = 0;
  s.ReadI32(count);
  if (count <= 0) return true;
  if (!s.CountFits(count, kMinEntryBytes)) return false;
  BindImage.resize(static_cast<size_t>(count));
  BindImageN = count;

  // The section follows every text, so what the drawing shows is known here.
  const ShownBoundImages shown(*this);
  for (TBindImageType& e : BindImage) {
    s.ReadCleanString(e.Fname);
    s.ReadI32(e.Fsize);
    // A negative size carries no data either.
    if (e.Fsize <= 0) continue;
    const size_t size = static_cast<size_t>(e.Fsize);
    // Written: images some text shows (every one when asked), with a plain
    // file name, within the folder's bounds. Every other entry's data is skipped, an unnamed one's too.
    const bool wanted = BindImageExp && (BindImageAll || shown.Shows(e.Fname));
    const auto path = wanted ? BindImagePath(BindImageFolder, e.Fname) : std::nullopt;
    const bool fits = path && ImageBudget.Allows(size);
    if (path && !fits) ++ImageBudget.refused;
    if (!fits) {
      s.Skip(size);
      continue;
    }
    // A file cut short keeps what the drawing still holds.
    const size_t k = std::min(size, s.Remaining());
    if (WriteNewFile(*path, s.Take(k), k)) ImageBudget.Add(k);
  }
  return true;
}

void TJwwData::BindImageExplode() {
  Quietly([&] {
    // A stored name must not replace an image of the drawing before it is used.
    std::unordered_set<std::u16string> listed;
    ForEachUsed(BindImage, BindImageN, [&](const TBindImageType& e) { listed.insert(e.Fname); });
    // An image listed again is not inflated again.
    std::unordered_set<std::u16string> done;
    ForEachUsed(BindImage, BindImageN, [&](const TBindImageType& e) {
      if (!done.insert(e.Fname).second) return;
      // One image too large to hold does not keep the others from being decompressed.
      Quietly([&] { ExplodeOne(BindImageFolder, e.Fname, listed, ImageBudget); });
    });
  });
}

void TJwwData::BindImageDeleteGzFile() {
  DeleteListed(*this, [](const TBindImageType& e) { return IsGzName(e.Fname) ? e.Fname : u""; });
}

void TJwwData::BindImageDeleteNonGzFile() {
  DeleteListed(*this, [](const TBindImageType& e) { return DecompressedName(e.Fname); });
}

void TJwwData::BindImageDeleteFile() {
  DeleteListed(*this, [](const TBindImageType& e) { return e.Fname; });
}

}  // namespace quenlo
