#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "common/ShiftJis.h"
#include "jww/BindImageFiles.h"
#include "jww/BindImageName.h"
#include "jww/BindImageSection.h"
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

uint32_t LastWriteSeconds(const std::filesystem::path& p) {
  std::error_code ec;
  const auto t = std::filesystem::last_write_time(p, ec);
  if (ec) return 0;
#if defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 15000
  // Older libc++ (the browser build) has no to_sys; its file clock counts from the Unix epoch.
  const auto sys = t;
#else
  const auto sys = std::chrono::file_clock::to_sys(t);
#endif
  const auto s = std::chrono::duration_cast<std::chrono::seconds>(sys.time_since_epoch()).count();
  return s > 0 && s <= UINT32_MAX ? static_cast<uint32_t>(s) : 0;
}

}  // namespace

bool WriteBindImageSection(TJwwData& d, JwwEncoder& enc, const JwwWriteOptions& options,
                           JwwWriteReport& report) {
  const std::vector<std::u16string> used = BoundNamesUsed(d);
  const bool listed = d.BindImageExp || d.BindImageExr;
  std::vector<std::vector<uint8_t>> data(d.BindImage.size());
  int32_t marked = 0;
  for (size_t i = 0; i < d.BindImage.size(); ++i) {
    TBindImageType& e = d.BindImage[i];
    e.exf = false;
    if (!listed || static_cast<int32_t>(i) >= d.BindImageN) continue;
    const std::u16string upper = UpperStr(e.Fname);
    bool shown = false;
    for (const std::u16string& n : used) shown = shown || upper.starts_with(n);
    if (!shown && options.dropUnused) {
      ++report.droppedImages;
      continue;
    }
    const auto path = BindImagePath(d.BindImageFolder, e.Fname);
    if (!path || !IsFileEntry(*path) || !ReadRegularFile(*path, data[i]) ||
        data[i].size() > INT32_MAX) {
      report.reason = JwwWriteFailure::BoundImage;
      report.failure = "bound image " + StrToUtf8(e.Fname) +
                       ": its data could not be staged or read back (temporary space full?)";
      return false;
    }
    e.exf = true;
    ++marked;
  }
  enc.I32(marked);
  for (size_t i = 0; i < d.BindImage.size(); ++i) {
    if (!d.BindImage[i].exf) continue;
    enc.String(d.BindImage[i].Fname);
    enc.I32(static_cast<int32_t>(data[i].size()));
    enc.Raw(data[i].data(), data[i].size());
  }
  return true;
}

void TJwwData::BindImagePack() {
  try {
    ForEachUsed(BindImage, BindImageN, [&](const TBindImageType& e) {
      if (IsGzName(e.Fname)) return;
      const auto src = BindImagePath(BindImageFolder, e.Fname);
      const auto dst = BindImagePath(BindImageFolder, e.Fname + u".gz");
      std::vector<uint8_t> raw, packed;
      if (!src || !dst || !IsFileEntry(*src) || !ReadRegularFile(*src, raw)) return;
      if (!DeflateGzipMember(raw.data(), raw.size(), LastWriteSeconds(*src), packed)) return;
      WriteNewFile(*dst, packed.data(), packed.size());
    });
    // Entries take the ".gz" name once the compressed file is there.
    const size_t used = UsedEntries(BindImage, BindImageN);
    for (size_t i = 0; i < used; ++i) {
      TBindImageType& e = BindImage[i];
      if (IsGzName(e.Fname)) continue;
      const auto dst = BindImagePath(BindImageFolder, e.Fname + u".gz");
      if (dst && IsFileEntry(*dst)) e.Fname += u".gz";
    }
  } catch (...) {
    // Out of memory: the images not yet packed stay as they are.
  }
}

void TJwwData::BindImageCopy(const std::u16string& dst) const {
  try {
    std::u16string folder = dst;
    if (folder.empty() || (folder.back() != u'/' && folder.back() != u'\\')) folder += u'/';
    ForEachUsed(BindImage, BindImageN, [&](const TBindImageType& e) {
      const std::u16string name = IsGzName(e.Fname) ? WithoutLastExt(e.Fname) : e.Fname;
      const auto src = BindImagePath(BindImageFolder, name);
      const auto to = BindImagePath(folder, name);
      std::vector<uint8_t> bytes;
      if (!src || !to || !IsFileEntry(*src) || !ReadRegularFile(*src, bytes)) return;
      WriteNewFile(*to, bytes.data(), bytes.size());
    });
  } catch (...) {
    // Errors are ignored, as for every other bound-image file operation.
  }
}

}  // namespace quenlo
