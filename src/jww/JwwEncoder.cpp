/*
 * Serializes record fields and object-stream tags into out_ as little-endian bytes, and repairs
 * values only when opt_.repair is set. Strings go through String. With unicodeStrings on, it
 * writes the UTF-16 form. Otherwise it writes code page 932 bytes behind a one- or three-byte
 * length prefix, cut to at most 0xFFFD without splitting a character. Declare and BackRef share
 * counter_, which starts at 1, so declarations must be written in stream order for later
 * back-references to point at the right class.
 */
#include "jww/JwwEncoder.h"

#include <algorithm>
#include <utility>

#include "common/ShiftJis.h"
#include "common/TextClean.h"
#include "jww/JwwRepair.h"
#include "jww/JwwStream.h"

namespace quenlo {

namespace {

// Longest length a prefix can carry: 0xFFFE marks the UTF-16 form and 0xFFFF
// is read as a plain length only by lenient readers.
constexpr size_t kMaxPrefixedLength = 0xFFFD;

bool IsAscii(const std::u16string& s, size_t n) {
  for (size_t i = 0; i < n; ++i) {
    if (s[i] >= 0x80) return false;
  }
  return true;
}

size_t LengthBeforeNul(const std::u16string& s) {
  const size_t nul = s.find(u'\0');
  return nul == std::u16string::npos ? s.size() : nul;
}

}  // namespace

JwwEncoder::JwwEncoder(int32_t version, JwwEncoderOptions options)
    : ver_(version), opt_(std::move(options)) {}

void JwwEncoder::Prefix(size_t n) {
  // Lengths up to 254 take one byte; from 255 on they take 0xFF and a uint16. For example, 300
  // becomes FF 2C 01.
  if (n > 254) {
    U8(0xFF);
    U16(static_cast<uint16_t>(n));
  } else {
    U8(static_cast<uint8_t>(n));
  }
}

void JwwEncoder::StrBytes(const uint8_t* p, size_t n) {
  if (n > kMaxPrefixedLength) {
    // Never end in half a double-byte character.
    size_t cut = 0;
    // Steps whole characters: a lead byte reached at 0xFFFC would end at 0xFFFE, so the cut stops
    // at 0xFFFC.
    while (cut < n) {
      const size_t w = IsSjisLeadByte(p[cut]) ? 2 : 1;
      if (cut + w > kMaxPrefixedLength) break;
      cut += w;
    }
    n = cut;
  }
  Prefix(n);
  Raw(p, n);
}

void JwwEncoder::StrUtf16(const std::u16string& s) {
  size_t n = std::min(LengthBeforeNul(s), kMaxPrefixedLength);
  // Never end between the halves of a surrogate pair.
  if (n > 0 && n < s.size() && s[n - 1] >= 0xD800 && s[n - 1] <= 0xDBFF) --n;
  // A plain length never exceeds 0xFFFD, so 0xFF followed by 0xFFFE cannot be read as one.
  U8(0xFF);
  U16(0xFFFE);
  Prefix(n);
  for (size_t i = 0; i < n; ++i) U16(static_cast<uint16_t>(s[i]));
}

void JwwEncoder::String(const std::u16string& s) {
  if (opt_.unicodeStrings) return StrUtf16(s);
  const size_t n = LengthBeforeNul(s);
  if (IsAscii(s, n)) {
    // Code page 932 keeps ASCII as it is: no converter needed.
    const size_t m = std::min(n, kMaxPrefixedLength);
    Prefix(m);
    for (size_t i = 0; i < m; ++i) out_.push_back(static_cast<uint8_t>(s[i]));
    return;
  }
  const std::vector<uint8_t> b = StrToSjisBytes(s.substr(0, n));
  if (opt_.losses) {
    // The converter writes '?' for what code page 932 lacks; '?' is never a trail byte.
    opt_.losses->unmappedChars += std::count(b.begin(), b.end(), uint8_t{'?'}) -
                                  std::count(s.begin(), s.begin() + static_cast<ptrdiff_t>(n), u'?');
  }
  StrBytes(b.data(), b.size());
}

void JwwEncoder::Str(const std::u16string& s) { String(opt_.repair ? DelCaretM(s) : s); }

void JwwEncoder::Text(const std::u16string& s) {
  if (!opt_.repair) return String(s);
  String(ImageTextForOutput(DelCaretM(s), opt_.fileOutOpt));
}

void JwwEncoder::Attr(const TEntJwwAttr& in, int32_t kind) {
  // The unrepaired input is kept so CountLosses can compare the written values against what the
  // caller passed.
  const TEntJwwAttr a = opt_.repair ? RepairAttr(in, kind, ver_) : in;
  if (opt_.losses) CountLosses(in, a);
  U32(a.lGroup);
  U8(a.nPenStyle);
  U16(a.nPenColor);
  // Pen width is written only from version 351; older targets drop it, and CountLosses records
  // that.
  if (ver_ >= 351) U16(a.nPenWidth);
  U16(a.nLayer);
  U16(a.nGLayer);
  U16(a.sFlg);
}

void JwwEncoder::CountLosses(const TEntJwwAttr& in, const TEntJwwAttr& out) {
  JwwWriteLosses& l = *opt_.losses;
  // Before version 420, changed colours 101–356 and line types 31–62 count as SXF losses; any
  // other change to them counts as a repaired value.
  const bool sxf = ver_ < 420;
  if (out.nPenColor != in.nPenColor) {
    ++(sxf && in.nPenColor >= 101 && in.nPenColor <= 356 ? l.sxfColours : l.repairedValues);
  }
  if (out.nPenStyle != in.nPenStyle) {
    ++(sxf && in.nPenStyle >= 31 && in.nPenStyle <= 62 ? l.sxfLineTypes : l.repairedValues);
  }
  if (ver_ < 351 && in.nPenWidth != 0) ++l.penWidths;
  // Colour and style are reset to the input values so this comparison counts changes in the
  // remaining fields, once in all.
  TEntJwwAttr rest = out;
  rest.nPenColor = in.nPenColor;
  rest.nPenStyle = in.nPenStyle;
  if (rest != in) ++l.repairedValues;
}

void JwwEncoder::BlockTime(const TEntJwwBlockDef& d) {
  // A stamp with its top bit set is always followed by its 8 bytes.
  if (d.dtimeStored & 0x80000000u) {
    U32(d.dtimeStored);
    Bytes(d.dtimeTail);
    return;
  }
  // Otherwise dtime is written, with its tail only when dtime's own top bit is set.
  U32(d.dtime);
  if (d.dtime & 0x80000000u) Bytes(d.dtimeTail);
}

void JwwEncoder::Magic(const std::u16string&) {
  static constexpr uint8_t kMagic[8] = {'J', 'w', 'w', 'D', 'a', 't', 'a', '.'};
  Bytes(kMagic);
}

void JwwEncoder::Ver(int32_t) { I32(ver_); }

void JwwEncoder::PrtDpi(int32_t dpi, int32_t dispOnlyNonDraw) {
  // Without repair, the value is the selector times 10 plus the switch. For example, dpi 3 and
  // switch 1 give 31.
  if (!opt_.repair) return I32(dpi * 10 + dispOnlyNonDraw);
  I32(CombinedPrtDpi(dpi, dispOnlyNonDraw, ver_));
}

void JwwEncoder::Count(int32_t n) {
  // 0xFFFF is the escape, so 0xFFFE is the largest inline count; negative counts also take the
  // escape.
  if (n >= 0 && n <= 0xFFFE) return U16(static_cast<uint16_t>(n));
  U16(0xFFFF);
  I32(n);
}

void JwwEncoder::Declare(const std::string& className, uint16_t schema) {
  U16(0xFFFF);
  U16(schema);
  U16(static_cast<uint16_t>(className.size()));
  Raw(reinterpret_cast<const uint8_t*>(className.data()), className.size());
  ++counter_;
}

void JwwEncoder::BackRef(uint32_t index, bool big) {
  // The limit is 32766 because 0x8000 | 32767 would be 0xFFFF, the declaration marker. For
  // example, index 5 becomes 0x8005.
  if (!big && index <= 32766) return U16(static_cast<uint16_t>(0x8000u | index));
  U16(0x7FFF);
  U32(index | 0x80000000u);
}

}  // namespace quenlo
