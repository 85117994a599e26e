// One gzip member as a bound image carries it. zlib's own gzip decoder is the
// reference: a member it accepts must be accepted with the same output, and
// output never exceeds the limit.

#include <zlib.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "jww/GzipMember.h"

namespace {

constexpr uint64_t kLimit = 1 << 20;

// zlib's verdict on the first member: its output, or false when it rejects it.
bool ReferenceInflate(const uint8_t* data, size_t size, std::vector<uint8_t>& out) {
  z_stream zs{};
  if (inflateInit2(&zs, 16 + MAX_WBITS) != Z_OK) abort();
  out.resize(kLimit + 1);
  zs.next_in = const_cast<Bytef*>(data);
  zs.avail_in = static_cast<uInt>(size);
  zs.next_out = out.data();
  zs.avail_out = static_cast<uInt>(out.size());
  const int rc = inflate(&zs, Z_FINISH);
  out.resize(zs.total_out);
  inflateEnd(&zs);
  return rc == Z_STREAM_END && out.size() <= kLimit;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<uint8_t> ours;
  quenlo::GzipMemberInfo info;
  const quenlo::GzipStatus st = quenlo::InflateGzipMember(
      data, size, kLimit,
      [&](const uint8_t* p, size_t k) {
        ours.insert(ours.end(), p, p + k);
        return true;
      },
      info);
  if (ours.size() > kLimit) abort();
  std::vector<uint8_t> ref;
  if (ReferenceInflate(data, size, ref) && (st != quenlo::GzipStatus::Ok || ours != ref)) abort();
  return 0;
}
