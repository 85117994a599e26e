#pragma once

// Writes the fields of the record descriptions (jww/JwwRecordFields.h) and
// the object stream's counts and class tags, little-endian, into a byte
// buffer. The drawing writer runs it with the repairs a target version needs;
// the test builder runs it plain, to write exactly the values it is given.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "jww/EntityLists.h"
#include "jww/JwwStream.h"
#include "jww/JwwWrite.h"

namespace quenlo {

struct JwwEncoderOptions {
  // Repair what the target cannot hold: attribute blocks, cleaned strings,
  // image references (FileOutOpt), the combined print value.
  bool repair = false;
  int32_t fileOutOpt = 0;
  // Definition numbers as written (renumbering); none: as they are.
  std::function<uint32_t(uint32_t)> blockNumber;
  // Every string in the UTF-16 form, as Jw_cad writes version 700;
  // otherwise code page 932, with '?' for what it lacks.
  bool unicodeStrings = false;
  // Where what the target cannot hold is counted; none: not counted.
  JwwWriteLosses* losses = nullptr;
};

class JwwEncoder {
 public:
  explicit JwwEncoder(int32_t version, JwwEncoderOptions options = {});

  int32_t Version() const { return ver_; }
  std::vector<uint8_t>& Out() { return out_; }
  const std::vector<uint8_t>& Out() const { return out_; }
  void SetUnicodeStrings(bool on) { opt_.unicodeStrings = on; }

  void U8(uint8_t v) { out_.push_back(v); }
  void U16(uint16_t v) { Put(v); }
  void U32(uint32_t v) { Put(v); }
  void I32(int32_t v) { Put(v); }
  void F64(double v) { Put(v); }
  void Raw(const uint8_t* p, size_t n) { out_.insert(out_.end(), p, p + n); }
  template <size_t N>
  void Bytes(const uint8_t (&b)[N]) {
    Raw(b, N);
  }

  // Length-prefixed code page 932 bytes: one byte n, or 0xFF and a uint16
  // from 255 bytes on.
  void StrBytes(const uint8_t* p, size_t n);
  // The UTF-16 form: 0xFF, 0xFFFE, then the length in code units in the same
  // prefix form, then the units.
  void StrUtf16(const std::u16string& s);
  // The text up to its first NUL in the form the options choose.
  void String(const std::u16string& s);

  // ---- the description's fields
  void Str(const std::u16string& s);
  void Text(const std::u16string& s);
  void Memo(const std::u16string& s) { String(s); }
  void Attr(const TEntJwwAttr& a, int32_t kind);
  void BlockNumber(uint32_t n) { U32(opt_.blockNumber ? opt_.blockNumber(n) : n); }
  template <typename F>
  void Checked(F part) {
    part();
  }
  void BlockTime(const TEntJwwBlockDef& d);
  void Magic(const std::u16string& id);  // always "JwwData."
  void Ver(int32_t v);
  void PrtDpi(int32_t dpi, int32_t dispOnlyNonDraw);

  // ---- the object stream
  // uint16, or 0xFFFF and an int32 for a value above 0xFFFE (or below 0).
  void Count(int32_t n);
  // Declares a class under the counter's value and advances the counter.
  void Declare(const std::string& className, uint16_t schema);
  // 0x8000 | index, or 0x7FFF and index | 0x80000000 when it needs more than
  // 15 bits (or `big`).
  void BackRef(uint32_t index, bool big = false);
  // The counter: the index the next declaration takes.
  uint32_t Counter() const { return counter_; }
  void Advance(uint32_t n = 1) { counter_ += n; }

 private:
  template <typename T>
  void Put(T v) {
    uint8_t b[sizeof(T)];
    JwwStream::EncodeLE(v, b);
    out_.insert(out_.end(), b, b + sizeof(T));
  }
  void Prefix(size_t n);
  void CountLosses(const TEntJwwAttr& in, const TEntJwwAttr& out);

  int32_t ver_;
  JwwEncoderOptions opt_;
  std::vector<uint8_t> out_;
  uint32_t counter_ = 1;
};

}  // namespace quenlo
