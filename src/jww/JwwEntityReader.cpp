#include "jww/JwwEntityReader.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "common/ShiftJis.h"

namespace quenlo {

namespace {

constexpr const char16_t* kClassNames[8] = {
    nullptr,      u"CDataSen",    u"CDataEnko",  u"CDataTen",
    u"CDataMoji", u"CDataSunpou", u"CDataSolid", u"CDataBlock",
};

constexpr size_t kWorkBufferNameMax = 2047;

// Appends a record read by `read`. Arrays start at `step` records and then
// double: growing by a fixed step would copy a large list once per step,
// quadratic in its length.
template <typename T, typename Read>
bool Append(std::vector<T>& v, int32_t& n, size_t step, int32_t& index, Read read) {
  T rec{};
  if (!read(rec)) return false;
  if (v.size() == v.capacity()) v.reserve(v.size() + std::max(step, v.size()));
  v.push_back(std::move(rec));
  n = static_cast<int32_t>(v.size());
  index = n - 1;
  return true;
}

std::string Where(const char* what, const char* item) {
  return std::string("File I/O Error: ") + item + " of " + what;
}

}  // namespace

int32_t JwwEntityReader::ReadCount(const char* what) {
  uint16_t c16 = 0;
  if (s_.ReadU16(c16) == 0) throw JwwReadStop{Where(what, "count")};
  if (c16 != 0xFFFF) return c16;
  int32_t c32 = 0xFFFF;
  if (s_.ReadI32(c32) == 0) throw JwwReadStop{Where(what, "count")};
  return c32;
}

void JwwEntityReader::CheckAllocatable(int32_t count, size_t minBytes, const char* what) const {
  if (count >= 0 && s_.CountFits(count, minBytes)) return;
  throw JwwReadStop{std::string("count that cannot be allocated: ") + what + " declares " +
                    std::to_string(count) + " with " + std::to_string(s_.Remaining()) +
                    " bytes left"};
}

int32_t JwwEntityReader::ReadDeclaration() {
  s_.ReadU16(schema_);
  s_.ReadU16(nameLen_);
  if (nameLen_ > kWorkBufferNameMax) {
    s_.Skip(nameLen_);
    return 0;
  }
  s_.Read(work_, nameLen_);
  const std::u16string name = SjisBytesToStr(work_, nameLen_);
  for (int32_t k = 1; k <= 7; ++k) {
    if (name == kClassNames[k]) return k;
  }
  return 0;
}

int32_t JwwEntityReader::ReadObjectTag(const char* what) {
  if (s_.ReadU16(tag_) == 0) throw JwwReadStop{Where(what, "tag")};
  if (tag_ == 0xFFFF) {
    const int32_t kind = ReadDeclaration();
    if (kind == 0) throw JwwReadStop{std::string("File I/O Error: unknown class name in ") + what};
    classIndex_[kind] = static_cast<uint32_t>(counter_++);
    return kind;
  }
  int64_t index;
  if (tag_ == 0x7FFF) {
    s_.ReadU32(bigTag_);
    index = bigTag_ & 0x7FFFFFFFu;
  } else {
    index = static_cast<int64_t>(tag_) - 0x8000;
  }
  for (int32_t k = 1; k <= 7; ++k) {
    if (classIndex_[k] != 0 && classIndex_[k] == index) return k;
  }
  return 0;
}

const uint8_t* JwwEntityReader::ReadImage(size_t full) {
  const size_t n = old_ ? full - jwwimage::kOldAttrGap : full;
  const uint8_t* src = s_.Take(n);
  if (src && !old_) return src;
  uint8_t tmp[jwwimage::kLargest] = {};
  if (!src) {
    if (s_.Read(tmp, n) == 0) return nullptr;
    src = tmp;
  }
  if (!old_) {
    std::memcpy(image_, src, n);
    return image_;
  }
  // Widen to the layout with nPenWidth, which older files do not store.
  std::memcpy(image_, src, jwwimage::kOldAttrSplit);
  image_[7] = image_[8] = 0;
  std::memcpy(image_ + jwwimage::kOldAttrSplit + jwwimage::kOldAttrGap,
              src + jwwimage::kOldAttrSplit, n - jwwimage::kOldAttrSplit);
  return image_;
}

bool JwwEntityReader::ReadLine(TEntJwwLine& l) {
  const uint8_t* p = ReadImage(jwwimage::kLine);
  if (!p) return false;
  jwwimage::Line(p, l);
  return true;
}

bool JwwEntityReader::ReadEnko(TEntJwwEnko& e) {
  const uint8_t* p = ReadImage(jwwimage::kEnko);
  if (!p) return false;
  jwwimage::Enko(p, e);
  return true;
}

void JwwEntityReader::ReadMarker(TEntJwwTen& t, double defaultBairitsu) {
  if (t.att.nPenStyle == 100) {
    s_.ReadU32(t.nCode);
    s_.ReadDouble(t.radKaitenKaku);
    s_.ReadDouble(t.dBairitsu);
  } else {
    t.nCode = 0;
    t.radKaitenKaku = 0;
    t.dBairitsu = defaultBairitsu;
  }
}

bool JwwEntityReader::ReadTen(TEntJwwTen& t, double defaultBairitsu) {
  const uint8_t* p = ReadImage(jwwimage::kTen);
  if (!p) return false;
  jwwimage::Ten(p, t);
  ReadMarker(t, defaultBairitsu);
  return true;
}

bool JwwEntityReader::ReadMoji(TEntJwwMoji& m) {
  const uint8_t* p = ReadImage(jwwimage::kMoji);
  if (!p) return false;
  jwwimage::MojiFixed(p, m);
  s_.ReadCleanString(m.strFontName);
  s_.ReadCleanString(m.str);
  return true;
}

bool JwwEntityReader::ReadSunpo(TEntJwwSunpo& d) {
  if (const uint8_t* p = ReadImage(jwwimage::kAttr)) jwwimage::Attr(p, d.att);
  if (const uint8_t* p = ReadImage(jwwimage::kLine)) jwwimage::Line(p, d.Sen);
  if (!ReadMoji(d.Moji)) return false;
  if (ver_ < 420) {
    d.bSxfMode = 0;
    d.Ho1 = TEntJwwLine{};
    d.Ho2 = TEntJwwLine{};
    d.Ho1.att = d.Ho2.att = d.att;
    for (TEntJwwTen* t : {&d.Te1, &d.Te2, &d.Kt1, &d.Kt2}) {
      *t = TEntJwwTen{};
      t->att = d.att;
      t->att.nPenStyle = 0;
    }
    return true;
  }
  s_.ReadU16(d.bSxfMode);
  if (const uint8_t* p = ReadImage(jwwimage::kLine)) jwwimage::Line(p, d.Ho1);
  if (const uint8_t* p = ReadImage(jwwimage::kLine)) jwwimage::Line(p, d.Ho2);
  for (TEntJwwTen* t : {&d.Te1, &d.Te2, &d.Kt1}) {
    if (const uint8_t* p = ReadImage(jwwimage::kTen)) jwwimage::Ten(p, *t);
    ReadMarker(*t, 0.0);
  }
  return ReadTen(d.Kt2, 0.0);
}

bool JwwEntityReader::ReadSolid(TEntJwwSolid& s) {
  const uint8_t* p = ReadImage(jwwimage::kSolid);
  if (!p) return false;
  jwwimage::Solid(p, s);
  s.Color = 0;
  if (s.att.nPenColor == 10) s_.ReadU32(s.Color);
  return true;
}

bool JwwEntityReader::ReadBlock(TEntJwwBlock& b) {
  const uint8_t* p = ReadImage(jwwimage::kBlock);
  if (!p) return false;
  jwwimage::Block(p, b);
  return true;
}

bool JwwEntityReader::ReadObject(int32_t kind, JwwEntityLists& l, int32_t& index) {
  constexpr size_t kStep = 1000;
  switch (kind) {
    case kJwwLine:
      return Append(*l.line, *l.lineN, kStep, index, [&](TEntJwwLine& r) { return ReadLine(r); });
    case kJwwEnko:
      return Append(*l.enko, *l.enkoN, kStep, index, [&](TEntJwwEnko& r) { return ReadEnko(r); });
    case kJwwTen:
      return Append(*l.ten, *l.tenN, kStep, index,
                    [&](TEntJwwTen& r) { return ReadTen(r, l.tenBairitsu); });
    case kJwwMoji:
      return Append(*l.moji, *l.mojiN, l.textStep, index,
                    [&](TEntJwwMoji& r) { return ReadMoji(r); });
    case kJwwSunpo:
      return Append(*l.sunpo, *l.sunpoN, l.textStep, index,
                    [&](TEntJwwSunpo& r) { return ReadSunpo(r); });
    case kJwwSolid:
      return Append(*l.solid, *l.solidN, kStep, index,
                    [&](TEntJwwSolid& r) { return ReadSolid(r); });
    case kJwwBlock:
      return Append(*l.block, *l.blockN, kStep, index,
                    [&](TEntJwwBlock& r) { return ReadBlock(r); });
    default:
      return false;
  }
}

void JwwEntityReader::ReadList(int32_t n, JwwEntityLists& lists, const char* what) {
  std::vector<TEntJwwNo>& no = *lists.no;
  int32_t k = 0;
  for (int32_t i = 0; i < n;) {
    const int32_t kind = ReadObjectTag(what);
    if (kind == 0) continue;  // not an object: the next two bytes are a tag
    int32_t index = 0;
    if (ReadObject(kind, lists, index)) {
      no[static_cast<size_t>(k)] = TEntJwwNo{kind, index};
      ++k;
    } else {
      ++dropped_;
    }
    ++i;
    Advance();
  }
}

void JwwEntityReader::ReadBlockDefHead(TEntJwwBlockDef& d, int32_t position) {
  // The definition's own tag: a declaration takes an index, nothing is resolved.
  if (s_.ReadU16(tag_) == 0) throw JwwReadStop{Where("the block definitions", "tag")};
  if (tag_ == 0xFFFF) {
    ReadDeclaration();
    ++counter_;
  } else if (tag_ == 0x7FFF) {
    s_.ReadU32(bigTag_);
  }
  const uint8_t* p = ReadImage(jwwimage::kBlockDef);
  if (!p) throw JwwReadStop{Where("a block definition", "fixed part")};
  jwwimage::BlockDefFixed(p, d);
  if (d.dtime & 0x80000000u) {
    s_.Skip(8);
    d.dtime = static_cast<uint32_t>(position);
  }
  s_.ReadCleanString(d.strName);
}

}  // namespace quenlo
