/*
 * Supplies the bound-image tests with gzip members built with zlib, the text that shows a bound
 * image, and a folder listing. MakeGzip writes the gzip header fields chosen by GzipOptions, then
 * the raw deflate stream from RawDeflate, then the little-endian CRC-32 and size trailer written
 * by PutLe32.
 */
#pragma once

// Gzip members built field by field, for the bound-image tests.

#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "jww/jwwtype.h"
#include "support/AdversarialDrawings.h"
#include "support/TestFiles.h"

namespace quenlo::test {

using Bytes = std::vector<uint8_t>;

inline Bytes BytesOf(const std::string& s) { return Bytes(s.begin(), s.end()); }

// Each field turns on one header flag in MakeGzip; with hasName set, the name and its zero byte
// are written even when the name is empty.
struct GzipOptions {
  bool hasName = false;
  std::string name;  // FNAME bytes
  uint32_t mtime = 0;
  std::string extra;    // FEXTRA payload, written when not empty
  std::string comment;  // FCOMMENT, written when not empty
  bool headerCrc = false;
};

inline void PutLe32(Bytes& b, uint32_t v) {
  for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

// Negative window bits give a bare deflate stream with no zlib wrapper, so MakeGzip adds the gzip
// framing itself; the buffer is made large enough for a single Z_FINISH call to finish.
inline Bytes RawDeflate(const Bytes& data) {
  z_stream zs{};
  EXPECT_EQ(deflateInit2(&zs, Z_DEFAULT_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 9, Z_DEFAULT_STRATEGY),
            Z_OK);
  Bytes out(deflateBound(&zs, static_cast<uLong>(data.size())) + 16);
  zs.next_in = const_cast<Bytef*>(data.data());
  zs.avail_in = static_cast<uInt>(data.size());
  zs.next_out = out.data();
  zs.avail_out = static_cast<uInt>(out.size());
  EXPECT_EQ(deflate(&zs, Z_FINISH), Z_STREAM_END);
  out.resize(zs.total_out);
  deflateEnd(&zs);
  return out;
}

// One gzip member holding `data`.
inline Bytes MakeGzip(const Bytes& data, const GzipOptions& o = {}) {
  uint8_t flags = 0;
  // Flag bits as the gzip format defines them: header CRC, extra field, file name and comment.
  if (o.headerCrc) flags |= 0x02;
  if (!o.extra.empty()) flags |= 0x04;
  if (o.hasName) flags |= 0x08;
  if (!o.comment.empty()) flags |= 0x10;
  Bytes b = {0x1F, 0x8B, 8, flags};
  PutLe32(b, o.mtime);
  b.push_back(0);  // extra flags
  b.push_back(3);  // operating system
  if (!o.extra.empty()) {
    b.push_back(static_cast<uint8_t>(o.extra.size()));
    b.push_back(static_cast<uint8_t>(o.extra.size() >> 8));
    b.insert(b.end(), o.extra.begin(), o.extra.end());
  }
  if (o.hasName) {
    b.insert(b.end(), o.name.begin(), o.name.end());
    b.push_back(0);
  }
  if (!o.comment.empty()) {
    b.insert(b.end(), o.comment.begin(), o.comment.end());
    b.push_back(0);
  }
  if (o.headerCrc) {
    // Only the low 16 bits of the CRC-32 over every header byte so far are written.
    const uLong crc = crc32(0L, b.data(), static_cast<uInt>(b.size()));
    b.push_back(static_cast<uint8_t>(crc));
    b.push_back(static_cast<uint8_t>(crc >> 8));
  }
  const Bytes deflated = RawDeflate(data);
  b.insert(b.end(), deflated.begin(), deflated.end());
  // Trailer: CRC-32 of the uncompressed data, then its size as 32 bits.
  PutLe32(b, static_cast<uint32_t>(crc32(0L, data.data(), static_cast<uInt>(data.size()))));
  PutLe32(b, static_cast<uint32_t>(data.size()));
  return b;
}

// The text that shows bound image `name` (a drawing writes only the images it shows).
inline TEntJwwMoji BoundImageText(const std::string& name) {
  TEntJwwMoji m;
  // For "a.png" this gives "^@BM%temp%a.png,10,10"; the comma after the name is what the read
  // tests cut off for their no-comma case.
  const std::string s = "^@BM%temp%" + name + ",10,10";
  m.str.assign(s.begin(), s.end());
  return m;
}

// The names in folder p.
inline std::set<std::string> FolderNames(const std::filesystem::path& p) {
  std::set<std::string> names;
  // Lists only the top level, by file name alone.
  for (const auto& e : std::filesystem::directory_iterator(p))
    names.insert(e.path().filename().string());
  return names;
}

}  // namespace quenlo::test
