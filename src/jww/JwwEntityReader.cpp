#include "jww/JwwEntityReader.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "common/ShiftJis.h"
#include "jww/JwwRecordFields.h"

namespace quenlo {

namespace {

constexpr const char16_t* kClassNames[8] = {
    nullptr,      u"CDataSen",    u"CDataEnko",  u"CDataTen",
    u"CDataMoji", u"CDataSunpou", u"CDataSolid", u"CDataBlock",
};

constexpr size_t kWorkBufferNameMax = 2047;

// Dimensions before 420 store no extension lines or points: the parts carry
// the dimension's attributes (points with line type 0) and nothing else.
void SetOldSunpoParts(TEntJwwSunpo& d) {
  d.bSxfMode = 0;
  d.Ho1 = TEntJwwLine{};
  d.Ho2 = TEntJwwLine{};
  d.Ho1.att = d.Ho2.att = d.att;
  for (TEntJwwTen* t : {&d.Te1, &d.Te2, &d.Kt1, &d.Kt2}) {
    *t = TEntJwwTen{};
    t->att = d.att;
    t->att.nPenStyle = 0;
  }
}

// Appends a record read by `read` (false: its checked part delivered
// nothing, and it is dropped). Arrays start at `step` records and then
// double: growing by a fixed step would copy a large list once per step,
// quadratic in its length.
template <typename T, typename Read>
bool Append(std::vector<T>& v, int32_t& n, size_t step, int32_t& index, T rec, Read read) {
  if (!read(rec)) return false;
  if (v.size() == v.capacity()) v.reserve(v.size() + std::max(step, v.size()));
  v.push_back(std::move(rec));
  n = static_cast<int32_t>(v.size());
  index = n - 1;
  return true;
}

JwwReadStop Cut(const char* what, const char* item) {
  return JwwReadStop{JwwStopReason::StreamCut, std::string("File I/O Error: ") + item + " of " + what};
}

}  // namespace

int32_t JwwEntityReader::ReadCount(const char* what) {
  uint16_t c16 = 0;
  if (s_.ReadU16(c16) == 0) throw Cut(what, "count");
  if (c16 != 0xFFFF) return c16;
  int32_t c32 = 0xFFFF;
  if (s_.ReadI32(c32) == 0) throw Cut(what, "count");
  return c32;
}

void JwwEntityReader::CheckAllocatable(int32_t count, size_t minBytes, const char* what) const {
  if (count >= 0 && s_.CountFits(count, minBytes)) return;
  throw JwwReadStop{JwwStopReason::CountTooLarge, std::string("count that cannot be allocated: ") + what + " declares " +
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
  if (s_.ReadU16(tag_) == 0) throw Cut(what, "tag");
  if (tag_ == 0xFFFF) {
    const int32_t kind = ReadDeclaration();
    if (kind == 0) throw JwwReadStop{JwwStopReason::UnknownClass,
                          std::string("File I/O Error: unknown class name in ") + what};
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

bool JwwEntityReader::ReadObject(int32_t kind, JwwEntityLists& l, int32_t& index) {
  namespace f = jwwfields;
  constexpr size_t kStep = 1000;
  JwwFieldReader& io = io_;
  switch (kind) {
    case kJwwLine:
      return Append(*l.line, *l.lineN, kStep, index, TEntJwwLine{}, [&](TEntJwwLine& r) {
        f::LineRecord(io, r);
        return io.CheckedOk();
      });
    case kJwwEnko:
      return Append(*l.enko, *l.enkoN, kStep, index, TEntJwwEnko{}, [&](TEntJwwEnko& r) {
        f::EnkoRecord(io, r);
        return io.CheckedOk();
      });
    case kJwwTen: {
      // Points that store no marker: code 0, angle 0, the list's scale.
      TEntJwwTen t;
      t.dBairitsu = l.tenBairitsu;
      return Append(*l.ten, *l.tenN, kStep, index, t, [&](TEntJwwTen& r) {
        f::TenRecord(io, r);
        return io.CheckedOk();
      });
    }
    case kJwwMoji:
      return Append(*l.moji, *l.mojiN, l.textStep, index, TEntJwwMoji{}, [&](TEntJwwMoji& r) {
        f::MojiRecord(io, r);
        return io.CheckedOk();
      });
    case kJwwSunpo:
      return Append(*l.sunpo, *l.sunpoN, l.textStep, index, TEntJwwSunpo{}, [&](TEntJwwSunpo& r) {
        f::SunpoRecord(io, r);
        if (io.Version() < 420) SetOldSunpoParts(r);
        return io.CheckedOk();
      });
    case kJwwSolid:
      return Append(*l.solid, *l.solidN, kStep, index, TEntJwwSolid{}, [&](TEntJwwSolid& r) {
        f::SolidRecord(io, r);
        return io.CheckedOk();
      });
    case kJwwBlock:
      return Append(*l.block, *l.blockN, kStep, index, TEntJwwBlock{}, [&](TEntJwwBlock& r) {
        f::BlockRecord(io, r);
        return io.CheckedOk();
      });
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
  if (s_.ReadU16(tag_) == 0) throw Cut("the block definitions", "tag");
  if (tag_ == 0xFFFF) {
    ReadDeclaration();
    ++counter_;
  } else if (tag_ == 0x7FFF) {
    s_.ReadU32(bigTag_);
  }
  io_.SetDefinitionPosition(position);
  jwwfields::BlockDefHead(io_, d);
  if (!io_.CheckedOk()) throw Cut("a block definition", "fixed part");
}

}  // namespace quenlo
