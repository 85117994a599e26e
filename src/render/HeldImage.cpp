/*
 * Gives each held image a serial from a process-wide atomic counter, and decodes its bytes lazily
 * under a mutex.
 */
#include "render/HeldImage.h"

#include <atomic>

namespace quenlo {

namespace {

std::atomic<uint64_t> lastSerial{0};

}  // namespace

HeldImage::HeldImage(std::shared_ptr<const std::vector<uint8_t>> bytes)
    : serial_(++lastSerial),
      bytes_(bytes != nullptr ? std::move(bytes) : std::make_shared<const std::vector<uint8_t>>()) {}

std::shared_ptr<const void> HeldImage::Decoded(const Decoder& decode) const {
  std::lock_guard<std::mutex> lock(mutex_);
  // decoded_, not image_, marks the attempt, so a decoder that returned nullptr is not run again.
  if (!decoded_) {
    image_ = decode(*bytes_);
    decoded_ = true;
  }
  return image_;
}

}  // namespace quenlo
