#pragma once

// Reads the fields of the record descriptions (jww/JwwRecordFields.h) from a
// drawing held in memory. A field the file no longer holds keeps what it had,
// or the bytes that arrived of it, as with a file stream at its end.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <type_traits>

#include "common/ShiftJis.h"
#include "jww/JwwReadReport.h"
#include "jww/JwwStream.h"
#include "jww/JwwUnit.h"
#include "jww/jwwtype.h"

namespace quenlo {

// Reading stops for good (the document keeps what it has).
struct JwwReadStop {
  JwwStopReason reason;
  std::string message;
};

class JwwFieldReader {
 public:
  JwwFieldReader(JwwStream& s, int32_t version) : s_(s), ver_(version) {}

  int32_t Version() const { return ver_; }
  // Bytes the last field read delivered.
  size_t LastDelivered() const { return last_; }
  // Whether the last Checked part delivered anything.
  bool CheckedOk() const { return checkedOk_; }
  // Whether everything read so far arrived whole (no field cut by the end).
  bool Whole() const { return !s_.RanShort(); }
  // Screening: bytes taken for a record when looking for one after damage.
  // A layer or group above 15 or a coordinate that is no number marks them
  // as no record, and strings are then not decoded.
  void Screen() { screen_ = true; }
  bool Sound() const { return !unsound_; }
  // 1-based position of the block definition being read (its replacement time).
  void SetDefinitionPosition(int32_t p) { position_ = p; }

  void U8(uint8_t& v) { Field(v); }
  void U16(uint16_t& v) { Field(v); }
  void U32(uint32_t& v) { Field(v); }
  void I32(int32_t& v) { Field(v); }
  void F64(double& v) { Field(v); }
  template <size_t N>
  void Bytes(uint8_t (&b)[N]) {
    last_ = s_.Read(b, N);
  }

  void Str(std::u16string& s) { last_ = unsound_ ? 0 : s_.ReadCleanString(s); }
  void Text(std::u16string& s) { Str(s); }
  void Memo(std::u16string& s) { last_ = unsound_ ? 0 : s_.ReadString(s); }
  void BlockNumber(uint32_t& n) { U32(n); }

  // Files before 351 store the attribute block without nPenWidth.
  void Attr(TEntJwwAttr& a, int32_t /*kind*/) {
    U32(a.lGroup);
    U8(a.nPenStyle);
    U16(a.nPenColor);
    if (ver_ >= 351) {
      U16(a.nPenWidth);
    } else {
      a.nPenWidth = 0;
    }
    U16(a.nLayer);
    U16(a.nGLayer);
    U16(a.sFlg);
    if (screen_ && (a.nLayer > 15 || a.nGLayer > 15)) unsound_ = true;
  }

  template <typename F>
  void Checked(F part) {
    const size_t before = s_.Pos();
    part();
    checkedOk_ = s_.Pos() != before;
  }

  // A stamp with its top bit set is followed by 8 bytes; the definition's
  // position then stands in for it.
  void BlockTime(TEntJwwBlockDef& d) {
    U32(d.dtimeStored);
    d.dtime = d.dtimeStored;
    if (d.dtimeStored & 0x80000000u) {
      Bytes(d.dtimeTail);
      d.dtime = static_cast<uint32_t>(position_);
    }
  }

  void Magic(std::u16string& id) {
    uint8_t b[8] = {};
    last_ = s_.Read(b, sizeof b);
    id = SjisBytesToStr(b, sizeof b);
    if (id != u"JwwData.") throw JwwReadStop{JwwStopReason::HeaderMagic, "JWW-Header Error"};
  }
  void Ver(int32_t& v) {
    I32(v);
    if (v < kJwwLowestVersion || v > kJwwHighestVersion) {
      throw JwwReadStop{JwwStopReason::HeaderVersion, "JWW-Version Error"};
    }
    ver_ = v;
  }

  // The combined print value: resolution selector times 10 plus the switch.
  void PrtDpi(int32_t& dpi, int32_t& dispOnlyNonDraw) {
    int32_t v = 0;
    I32(v);
    if (last_ == 0) return;
    dpi = v / 10;
    dispOnlyNonDraw = v % 10;
  }

 private:
  template <typename T>
  void Field(T& v) {
    if (const uint8_t* p = s_.Take(sizeof(T))) {
      v = JwwStream::DecodeLE<T>(p);
      last_ = sizeof(T);
    } else {
      last_ = s_.ReadLE(v);
    }
    if constexpr (std::is_floating_point_v<T>) {
      if (screen_ && !std::isfinite(v)) unsound_ = true;
    }
  }

  JwwStream& s_;
  int32_t ver_;
  size_t last_ = 0;
  bool checkedOk_ = true;
  int32_t position_ = 0;
  bool screen_ = false;
  bool unsound_ = false;
};

}  // namespace quenlo
