#include "jww/BindImageSource.h"

#include <unordered_set>

#include "common/ShiftJis.h"
#include "jww/BindImageName.h"
#include "jww/BindImageUse.h"
#include "jww/GzipMember.h"
#include "jww/JwwUnit.h"
#include "jww/UsedEntries.h"

namespace quenlo {

namespace {

// The member's contents; nullptr when it fails any check or passes the limit.
BindImageSource::Bytes Inflated(const std::vector<uint8_t>& packed, uint64_t maxInflated) {
  auto out = std::make_shared<std::vector<uint8_t>>();
  GzipMemberInfo info;
  const GzipStatus st = InflateGzipMember(
      packed.data(), packed.size(), maxInflated,
      [&out](const uint8_t* p, size_t k) {
        out->insert(out->end(), p, p + k);
        return true;
      },
      info);
  return st == GzipStatus::Ok ? out : nullptr;
}

// The name a compressed entry is shown by: its own without ".gz", or the
// name stored in the member when that names no listed entry.
std::u16string PackedShownName(const TBindImageType& e, const GzipMemberInfo& info,
                               const std::unordered_set<std::u16string>& listed) {
  const std::u16string name = WithoutLastExt(e.Fname);
  if (!info.hasName) return name;
  const std::u16string stored = FileNamePart(SjisBytesToStr(info.name));
  return IsPlainFileName(stored) && !listed.count(stored) ? stored : name;
}

// Sets aside, within the budget, what a kept compressed entry may inflate to
// (what its trailer claims: a member giving more fails) and adds it to the
// images. Nothing is inflated here; a claim past the budget is refused.
void AddPacked(const TBindImageType& e, const std::unordered_set<std::u16string>& listed,
               BindImageBudget& budget, BindImageSource& images) {
  const std::vector<uint8_t>& data = *e.Data;
  GzipMemberInfo info;
  if (!ReadGzipHeader(data.data(), data.size(), info)) return;
  const uint64_t claim = GzipClaimedLength(data.data(), data.size());
  if (claim > kGzipMaxInflated || !budget.Allows(claim)) {
    ++budget.refused;
    return;
  }
  budget.Add(claim);
  images.AddPacked(PackedShownName(e, info, listed), e.Data, claim);
}

}  // namespace

std::shared_ptr<const BindImageSource> HoldBoundImages(const TJwwData& d, BindImageBudget& budget) {
  auto images = std::make_shared<BindImageSource>();
  std::unordered_set<std::u16string> listed;
  ForEachUsed(d.BindImage, d.BindImageN, [&](const TBindImageType& e) {
    listed.insert(e.Fname);
    if (e.Data && !IsGzName(e.Fname)) images->AddPlain(e.Fname, e.Data);
  });
  std::unordered_set<std::u16string> done;
  ForEachUsed(d.BindImage, d.BindImageN, [&](const TBindImageType& e) {
    if (!e.Data || !IsGzName(e.Fname) || !done.insert(e.Fname).second) return;
    AddPacked(e, listed, budget, *images);
  });
  return images;
}

void BindImageSource::AddPlain(const std::u16string& name, Bytes stored) {
  std::lock_guard<std::mutex> lock(mutex_);
  entries_[name] = Entry{std::move(stored), false, 0, false, nullptr};
}

void BindImageSource::AddPacked(const std::u16string& name, Bytes stored, uint64_t maxInflated) {
  std::lock_guard<std::mutex> lock(mutex_);
  entries_[name] = Entry{std::move(stored), true, maxInflated, false, nullptr};
}

std::shared_ptr<const HeldImage> BindImageSource::Find(const std::u16string& name) const {
  std::lock_guard<std::mutex> lock(mutex_);
  const auto it = entries_.find(name);
  if (it == entries_.end()) return nullptr;
  Entry& e = it->second;
  if (!e.tried) {
    e.tried = true;
    try {
      const Bytes bytes = e.packed && e.stored ? Inflated(*e.stored, e.maxInflated) : e.stored;
      if (bytes) e.image = std::make_shared<const HeldImage>(bytes);
    } catch (...) {
      // Out of memory: the image shows as missing, as a damaged one does.
    }
    // The member is not needed again once inflated.
    if (e.packed) e.stored.reset();
  }
  return e.image;
}

}  // namespace quenlo
