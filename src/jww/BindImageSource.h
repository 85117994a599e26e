#pragma once

// The bound images a drawing can show, held in memory and found by the name
// an image text gives after "%temp%". A compressed image is inflated on the
// first draw that asks for it, at most once, and never past what the reader
// set aside for it in the drawing's budget; what it gives is decoded by the
// canvas once and kept with the image. Shared by every draw of the drawing,
// on any thread.

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "render/HeldImage.h"

namespace quenlo {

class BindImageSource {
 public:
  using Bytes = std::shared_ptr<const std::vector<uint8_t>>;

  // An image stored as it is shown (a later one of the same name replaces it).
  void AddPlain(const std::u16string& name, Bytes stored);
  // A gzip member shown once inflated; more than maxInflated bytes out of it
  // and it is not shown.
  void AddPacked(const std::u16string& name, Bytes stored, uint64_t maxInflated);

  // The image of that name; nullptr when there is none or it cannot be
  // inflated.
  std::shared_ptr<const HeldImage> Find(const std::u16string& name) const;

 private:
  struct Entry {
    Bytes stored;
    bool packed = false;
    uint64_t maxInflated = 0;
    bool tried = false;                      // inflated, or found damaged
    std::shared_ptr<const HeldImage> image;  // once tried: what it gave
  };
  mutable std::mutex mutex_;
  mutable std::unordered_map<std::u16string, Entry> entries_;
};

struct TJwwData;
struct BindImageBudget;

// The images the kept entries of d give, as draws find them: stored images
// under their names, then compressed ones under the names they inflate to
// (an image listed again is taken once). What each compressed one may
// inflate to (what its trailer claims: a member giving more fails) is set
// aside in the budget now, and a claim past it refused and counted; nothing
// is inflated here.
std::shared_ptr<const BindImageSource> HoldBoundImages(const TJwwData& d, BindImageBudget& budget);

}  // namespace quenlo
