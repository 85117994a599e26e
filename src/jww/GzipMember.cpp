/*
 * Reads one gzip member held in memory. ParseHeader checks the magic and the deflate method, then
 * skips the optional extra, name, comment and header-CRC fields in that order, keeping the name
 * and mtime. InflateGzipMember feeds the rest to a raw inflater whose zlib state RawInflater owns.
 * It passes each 64 KiB output block to the sink while keeping a running CRC-32 and total, then
 * checks the eight-byte trailer after the consumed input.
 */
#include "jww/GzipMember.h"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <climits>

#include "jww/JwwStream.h"

namespace quenlo {

namespace {

constexpr uint8_t kFlagHeaderCrc = 0x02;
constexpr uint8_t kFlagExtra = 0x04;
constexpr uint8_t kFlagName = 0x08;
constexpr uint8_t kFlagComment = 0x10;
constexpr size_t kFixedHeader = 10;
constexpr size_t kTrailer = 8;

uint32_t ReadLe32(const uint8_t* p) { return JwwStream::DecodeLE<uint32_t>(p); }

// Moves pos past a zero-terminated field; false when the terminator is missing.
bool SkipZeroTerminated(const uint8_t* src, size_t size, size_t& pos) {
  const uint8_t* end = std::find(src + pos, src + size, uint8_t{0});
  if (end == src + size) return false;
  pos = static_cast<size_t>(end - src) + 1;
  return true;
}

// Parses the member header; on success pos is the first byte of the deflate data.
bool ParseHeader(const uint8_t* src, size_t size, GzipMemberInfo& info, size_t& pos) {
  if (size < kFixedHeader || src[0] != 0x1F || src[1] != 0x8B || src[2] != 8) return false;
  const uint8_t flags = src[3];
  // Values above 31 set flag bits 5 to 7, which this parser rejects.
  if (flags > 31) return false;
  info.mtime = ReadLe32(src + 4);
  pos = kFixedHeader;
  if (flags & kFlagExtra) {
    // pos never passes size here, so size - pos cannot wrap.
    if (size - pos < 2) return false;
    // XLEN is little-endian: bytes 0x05 0x01 give 261.
    const size_t xlen = size_t{src[pos]} | size_t{src[pos + 1]} << 8;
    pos += 2;
    if (size - pos < xlen) return false;
    pos += xlen;
  }
  if (flags & kFlagName) {
    const size_t start = pos;
    if (!SkipZeroTerminated(src, size, pos)) return false;
    info.hasName = true;
    // pos is one past the zero, so pos - 1 leaves the terminator out of the name.
    info.name.assign(src + start, src + pos - 1);
  }
  if ((flags & kFlagComment) && !SkipZeroTerminated(src, size, pos)) return false;
  if (flags & kFlagHeaderCrc) {
    if (size - pos < 2) return false;
    // The header CRC is skipped without being checked.
    pos += 2;
  }
  return true;
}

class RawInflater {
 public:
  // Negative window bits make zlib take raw deflate with no zlib wrapper, since the gzip framing
  // is parsed by this code.
  RawInflater() { ok_ = inflateInit2(&zs_, -MAX_WBITS) == Z_OK; }
  ~RawInflater() {
    if (ok_) inflateEnd(&zs_);
  }
  RawInflater(const RawInflater&) = delete;
  RawInflater& operator=(const RawInflater&) = delete;

  bool ok() const { return ok_; }
  z_stream& stream() { return zs_; }

 private:
  z_stream zs_{};
  bool ok_ = false;
};

}  // namespace

bool ReadGzipHeader(const uint8_t* src, size_t size, GzipMemberInfo& info) {
  // info is reset first, so after a failure it holds nothing from an earlier call.
  info = GzipMemberInfo{};
  size_t pos = 0;
  return src != nullptr && ParseHeader(src, size, info, pos);
}

uint32_t GzipClaimedLength(const uint8_t* src, size_t size) {
  return src != nullptr && size >= kFixedHeader + kTrailer ? ReadLe32(src + size - 4) : 0;
}

GzipStatus InflateGzipMember(const uint8_t* src, size_t size, uint64_t maxInflated,
                             const GzipSink& sink, GzipMemberInfo& info) {
  info = GzipMemberInfo{};
  size_t pos = 0;
  if (src == nullptr || !ParseHeader(src, size, info, pos)) return GzipStatus::BadHeader;

  RawInflater inflater;
  if (!inflater.ok()) return GzipStatus::BadData;
  z_stream& zs = inflater.stream();

  std::array<uint8_t, 64 * 1024> out;
  uLong crc = crc32(0L, Z_NULL, 0);
  uint64_t total = 0;
  for (;;) {
    if (zs.avail_in == 0 && pos < size) {
      // avail_in is a uInt, so input longer than UINT_MAX is fed in several chunks.
      const size_t chunk = std::min<size_t>(size - pos, UINT_MAX);
      zs.next_in = const_cast<Bytef*>(src + pos);
      zs.avail_in = static_cast<uInt>(chunk);
      pos += chunk;
    }
    zs.next_out = out.data();
    zs.avail_out = static_cast<uInt>(out.size());
    // Z_BUF_ERROR here means no progress: the data ends before the stream does.
    const int rc = inflate(&zs, Z_NO_FLUSH);
    if (rc != Z_OK && rc != Z_STREAM_END) return GzipStatus::BadData;
    const size_t produced = out.size() - zs.avail_out;
    if (produced > 0) {
      total += produced;
      // The limit is checked before the block reaches the sink, so the sink never receives more
      // than maxInflated bytes.
      if (total > maxInflated) return GzipStatus::TooLarge;
      crc = crc32(crc, out.data(), static_cast<uInt>(produced));
      if (!sink(out.data(), produced)) return GzipStatus::SinkFailed;
    }
    if (rc == Z_STREAM_END) break;
  }

  // The trailer follows the last byte inflate consumed.
  const size_t trailerPos = pos - zs.avail_in;
  // Only the eight trailer bytes are read; any bytes after them are ignored.
  if (size - trailerPos < kTrailer) return GzipStatus::BadData;
  if (ReadLe32(src + trailerPos) != static_cast<uint32_t>(crc)) return GzipStatus::BadCrc;
  // The stored length is modulo 2^32, and the cast truncates total in the same way.
  if (ReadLe32(src + trailerPos + 4) != static_cast<uint32_t>(total)) return GzipStatus::BadLength;
  return GzipStatus::Ok;
}

}  // namespace quenlo
