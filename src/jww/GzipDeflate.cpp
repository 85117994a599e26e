/*
 * Builds a whole gzip member in memory in three steps: a fixed ten-byte header, the raw deflate
 * output of a single call, and the little-endian CRC-32 and length trailer.
 */
#include <zlib.h>

#include <climits>

#include "jww/GzipMember.h"
#include "jww/JwwStream.h"

namespace quenlo {

namespace {

template <typename T>
void PutLE(std::vector<uint8_t>& out, T v) {
  uint8_t b[sizeof(T)];
  JwwStream::EncodeLE(v, b);
  out.insert(out.end(), b, b + sizeof(T));
}

}  // namespace

bool DeflateGzipMember(const uint8_t* data, size_t size, uint32_t mtime,
                       std::vector<uint8_t>& out) {
  out.clear();
  // One deflate call into a buffer of the bound's size.
  if (size > UINT_MAX / 2) return false;
  z_stream z{};
  if (deflateInit2(&z, Z_DEFAULT_COMPRESSION, Z_DEFLATED, -15, 9, Z_DEFAULT_STRATEGY) != Z_OK) {
    return false;
  }
  out.insert(out.end(), {0x1F, 0x8B, 0x08, 0x00});
  PutLE(out, mtime);
  out.insert(out.end(), {0x00, 0x00});
  const size_t head = out.size();
  // deflateBound gives room for the whole input, so Z_FINISH can finish in one call. Any result
  // other than Z_STREAM_END is treated as a failure.
  const uLong bound = deflateBound(&z, static_cast<uLong>(size));
  out.resize(head + bound);
  z.next_in = const_cast<Bytef*>(data);
  z.avail_in = static_cast<uInt>(size);
  z.next_out = out.data() + head;
  z.avail_out = static_cast<uInt>(bound);
  const int rc = deflate(&z, Z_FINISH);
  // avail_out is what deflate left unused, so end marks the last byte it wrote.
  const size_t end = head + (bound - z.avail_out);
  deflateEnd(&z);
  if (rc != Z_STREAM_END) {
    out.clear();
    return false;
  }
  out.resize(end);
  PutLE(out, static_cast<uint32_t>(crc32(crc32(0L, Z_NULL, 0), data, static_cast<uInt>(size))));
  // size is at most UINT_MAX / 2 by the check above, so the length fits 32 bits.
  PutLE(out, static_cast<uint32_t>(size));
  return true;
}

}  // namespace quenlo
