#include <algorithm>
#include <ctime>
#include <string>
#include <vector>

#include "common/ShiftJis.h"
#include "jww/BindImageFiles.h"
#include "jww/BindImageName.h"
#include "jww/BindImagePack.h"
#include "jww/BindImageSection.h"
#include "jww/BindImageSource.h"
#include "jww/GzipMember.h"
#include "jww/JwwEncoder.h"
#include "jww/JwwUnit.h"
#include "jww/UsedEntries.h"

namespace quenlo {

namespace {

constexpr std::u16string_view kTempRef = u"^@BM%temp%";

// Upper-cased names between "^@BM%temp%" and the first comma of the
// drawing's texts longer than 10 characters.
std::vector<std::u16string> BoundNamesUsed(const TJwwData& d) {
  std::vector<std::u16string> names;
  const auto take = [&names](const TEntJwwMoji& m) {
    if (m.str.size() <= 10 || !m.str.starts_with(kTempRef)) return;
    const size_t comma = m.str.find(u',', kTempRef.size());
    if (comma == std::u16string::npos) return;
    names.push_back(UpperStr(m.str.substr(kTempRef.size(), comma - kTempRef.size())));
  };
  std::ranges::for_each(d.entities.moji, take);
  ForEachUsed(d.EntBlockDef, d.EntBlockDefN,
              [&](const TEntJwwBlockDef& b) { std::ranges::for_each(b.entities.moji, take); });
  return names;
}

}  // namespace

bool WriteBindImageSection(TJwwData& d, JwwEncoder& enc, const JwwWriteOptions& options,
                           JwwWriteReport& report) {
  const std::vector<std::u16string> used = BoundNamesUsed(d);
  int32_t marked = 0;
  for (size_t i = 0; i < d.BindImage.size(); ++i) {
    TBindImageType& e = d.BindImage[i];
    e.exf = false;
    if (static_cast<int32_t>(i) >= d.BindImageN) continue;
    const std::u16string upper = UpperStr(e.Fname);
    bool shown = false;
    for (const std::u16string& n : used) shown = shown || upper.starts_with(n);
    if (!shown && options.dropUnused) {
      ++report.droppedImages;
      continue;
    }
    // An entry that carries no data is written as empty; one whose data
    // was not kept (a bound, or a reader not asked to) fails the write.
    if ((e.Fsize > 0 && e.Data == nullptr) || (e.Data && e.Data->size() > INT32_MAX)) {
      report.reason = JwwWriteFailure::BoundImage;
      report.failure = "bound image " + StrToUtf8(e.Fname) +
                       ": its data was not kept when the drawing was read";
      return false;
    }
    e.exf = true;
    ++marked;
  }
  enc.I32(marked);
  for (const TBindImageType& e : d.BindImage) {
    if (!e.exf) continue;
    enc.String(e.Fname);
    const size_t size = e.Data ? e.Data->size() : 0;
    enc.I32(static_cast<int32_t>(size));
    if (size > 0) enc.Raw(e.Data->data(), size);
  }
  return true;
}

void BindImagePack(TJwwData& doc) {
  try {
    // Stamped as packed now, as a file written at reading would have been.
    const uint32_t now = static_cast<uint32_t>(std::time(nullptr));
    const size_t used = UsedEntries(doc.BindImage, doc.BindImageN);
    for (size_t i = 0; i < used; ++i) {
      TBindImageType& e = doc.BindImage[i];
      if (IsGzName(e.Fname) || e.Data == nullptr) continue;
      auto packed = std::make_shared<std::vector<uint8_t>>();
      if (!DeflateGzipMember(e.Data->data(), e.Data->size(), now, *packed)) continue;
      e.Fname += u".gz";
      e.Data = std::move(packed);
    }
  } catch (...) {
    // Out of memory: the images not yet packed stay as they are.
  }
}

void BindImageCopy(const TJwwData& doc, const std::u16string& dst) {
  try {
    std::u16string folder = dst;
    if (folder.empty() || (folder.back() != u'/' && folder.back() != u'\\')) folder += u'/';
    ForEachUsed(doc.BindImage, doc.BindImageN, [&](const TBindImageType& e) {
      const std::u16string name = IsGzName(e.Fname) ? WithoutLastExt(e.Fname) : e.Fname;
      const auto to = BindImagePath(folder, name);
      const auto image = doc.BoundImages ? doc.BoundImages->Find(name) : nullptr;
      if (to && image) WriteNewFile(*to, image->Bytes().data(), image->Bytes().size());
    });
  } catch (...) {
    // Errors are ignored, as for every other bound-image file operation.
  }
}

}  // namespace quenlo
