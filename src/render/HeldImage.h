#pragma once

// An image file held in memory (an image bound into a drawing): its bytes,
// and the form a canvas decoded them into, made on the first draw that shows
// it and shared by every later one. It lives as long as the drawing holding
// it, so what was decoded for a drawing goes with it.

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace quenlo {

class HeldImage {
 public:
  explicit HeldImage(std::shared_ptr<const std::vector<uint8_t>> bytes);
  HeldImage(const HeldImage&) = delete;
  HeldImage& operator=(const HeldImage&) = delete;

  // Unique in the process, never reused: a key for caches outside the image.
  uint64_t Serial() const { return serial_; }
  const std::vector<uint8_t>& Bytes() const { return *bytes_; }

  // A canvas's decoded form (nullptr: not an image it reads).
  using Decoder = std::function<std::shared_ptr<const void>(const std::vector<uint8_t>&)>;
  // Decodes once, on the first call, whichever thread makes it; later calls
  // share the result.
  std::shared_ptr<const void> Decoded(const Decoder& decode) const;

 private:
  const uint64_t serial_;
  const std::shared_ptr<const std::vector<uint8_t>> bytes_;  // never null
  mutable std::mutex mutex_;
  mutable bool decoded_ = false;
  mutable std::shared_ptr<const void> image_;
};

}  // namespace quenlo
