#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

namespace quenlo {

// A bound image never inflates beyond this; a larger claim is a decompression bomb.
inline constexpr uint64_t kGzipMaxInflated = uint64_t{256} << 20;

// Header fields of a gzip member that the caller acts on.
struct GzipMemberInfo {
  bool hasName = false;
  std::vector<uint8_t> name;  // stored file name, without its terminating zero
  uint32_t mtime = 0;         // seconds since 1970-01-01, 0 when not stored
};

enum class GzipStatus {
  Ok,
  BadHeader,   // not a deflate gzip member, or cut inside the header
  BadData,     // corrupt or truncated deflate data, or no complete trailer
  BadCrc,      // trailer CRC-32 differs from the output
  BadLength,   // trailer length differs from the output
  TooLarge,    // output would exceed the limit
  SinkFailed,  // the receiver refused the output
};

// Receives the inflated bytes in order; returning false stops inflation.
using GzipSink = std::function<bool(const uint8_t* data, size_t size)>;

// The header fields of the gzip member at the start of src, without
// inflating it; false when the header is not a deflate member's.
bool ReadGzipHeader(const uint8_t* src, size_t size, GzipMemberInfo& info);

// The length a member of `size` bytes claims for its contents (the trailer's
// last field, modulo 2^32); 0 when it is too short to hold a trailer.
uint32_t GzipClaimedLength(const uint8_t* src, size_t size);

// Inflates the single gzip member at the start of src. The sink may have received
// output before a failure is reported; the caller discards it then.
GzipStatus InflateGzipMember(const uint8_t* src, size_t size, uint64_t maxInflated,
                             const GzipSink& sink, GzipMemberInfo& info);

}  // namespace quenlo

namespace quenlo {

// One gzip member of `size` bytes: header 1F 8B 08, no flags, `mtime`, extra
// flags 0 and system 0; raw deflate at zlib's default level (window 15 bits,
// memory level 9); the CRC-32 and length of the input. False when zlib fails.
bool DeflateGzipMember(const uint8_t* data, size_t size, uint32_t mtime, std::vector<uint8_t>& out);

}  // namespace quenlo
