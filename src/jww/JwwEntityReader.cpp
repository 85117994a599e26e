#include "jww/JwwEntityReader.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <type_traits>
#include <utility>

#include "common/ShiftJis.h"
#include "jww/JwwRecordFields.h"
#include "jww/JwwUnit.h"

namespace quenlo {

namespace {

constexpr size_t kWorkBufferNameMax = 2047;

// Whether a decoded class name is the ASCII name `ascii`.
bool SameName(const std::u16string& name, const char* ascii) {
  return std::equal(name.begin(), name.end(), ascii, ascii + std::strlen(ascii));
}

// How far the search for a record after a damaged tag goes: past the longest
// record (a dimension with two strings of 0xFFFF UTF-16 units), and how many
// bytes its trial reads may take in all.
constexpr size_t kResyncWindow = size_t{1} << 20;
constexpr size_t kResyncCost = size_t{64} << 20;
// Capacity steps: texts and dimensions of a definition grow by 500.
constexpr size_t kMainStep = 1000;
constexpr size_t kDefTextStep = 500;

// The smallest record after its tag: a point of a version before 351.
constexpr size_t kSmallestRecord = 33;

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

// Sizes a list once for every object its list may still hold, so a long
// list is never copied while it grows. What is reserved and not used costs
// address space only: its pages are never touched. A reservation the
// system refuses leaves the list to grow.
template <typename T>
void ReserveRoom(std::vector<T>& list, size_t room) {
  try {
    list.reserve(room);
  } catch (const std::bad_alloc&) {
  }
}

JwwReadStop Cut(const char* what, const char* item) {
  return JwwReadStop{JwwStopReason::StreamCut, std::string("File I/O Error: ") + item + " of " + what};
}

}  // namespace

ReadTarget ListsOf(TJwwData& d) { return ReadTarget{d.entities, kMainStep, 1.0}; }

ReadTarget ListsOf(TEntJwwBlockDef& b) { return ReadTarget{b.entities, kDefTextStep, 0.0}; }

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

int32_t JwwEntityReader::ReadDeclaration(JwwStream& s) {
  uint16_t schema = 0, nameLen = 0;
  s.ReadU16(schema);
  s.ReadU16(nameLen);
  if (nameLen > kWorkBufferNameMax) {
    s.Skip(nameLen);
    return 0;
  }
  const size_t got = s.Read(work_, nameLen);
  const std::u16string name = SjisBytesToStr(work_, got);
  for (int32_t k = 1; k <= 7; ++k) {
    if (SameName(name, KindClassName(k))) return k;
  }
  return 0;
}

int32_t JwwEntityReader::ReadTag(JwwStream& s, bool& declared) {
  declared = false;
  uint16_t tag = 0;
  s.ReadU16(tag);
  if (tag == 0xFFFF) {
    const int32_t kind = ReadDeclaration(s);
    if (kind == 0) return kUnknownName;
    declared = true;
    return kind;
  }
  int64_t index;
  if (tag == 0x7FFF) {
    uint32_t big = 0;
    s.ReadU32(big);
    index = big & 0x7FFFFFFFu;
  } else {
    index = static_cast<int64_t>(tag) - 0x8000;
  }
  for (int32_t k = 1; k <= 7; ++k) {
    if (classIndex_[k] != 0 && classIndex_[k] == index) return k;
  }
  return 0;
}

int32_t JwwEntityReader::ReadObjectTag(const char* what) {
  if (s_.AtEnd()) throw Cut(what, "tag");
  bool declared = false;
  const int32_t kind = ReadTag(s_, declared);
  if (!io_.Whole()) {
    ++dropped_;  // an object began and the file ends inside its tag
    throw Cut(what, "tag");
  }
  if (kind == kUnknownName) {
    throw JwwReadStop{JwwStopReason::UnknownClass,
                      std::string("File I/O Error: unknown class name in ") + what};
  }
  if (declared) classIndex_[kind] = static_cast<uint32_t>(counter_++);
  return kind;
}

bool JwwEntityReader::ReadObject(int32_t kind, JwwFieldReader& io, ReadTarget& t, size_t room,
                                 int32_t& index) {
  bool appended = false;
  ForEachKind(t.lists, [&](TEntJwwKind k, auto& list) {
    using T = typename std::decay_t<decltype(list)>::value_type;
    if (k != kind) return;
    T rec;
    // Points that store no marker: code 0, angle 0, the list's scale.
    if constexpr (std::is_same_v<T, TEntJwwTen>) rec.dBairitsu = t.tenBairitsu;
    jwwfields::Record(io, rec);
    if constexpr (std::is_same_v<T, TEntJwwSunpo>) {
      if (io.Version() < 420) SetOldSunpoParts(rec);
    }
    if (!io.Whole()) return;  // its checked part delivered nothing: dropped
    if (list.capacity() == 0) ReserveRoom(list, room);
    // Past the room (a reservation refused): arrays start at a step and then
    // double, as growing by a fixed step would copy a large list once per
    // step, quadratic in its length.
    constexpr bool kText = std::is_same_v<T, TEntJwwMoji> || std::is_same_v<T, TEntJwwSunpo>;
    const size_t step = kText ? t.textStep : kMainStep;
    if (list.size() == list.capacity()) list.reserve(list.size() + std::max(step, list.size()));
    list.push_back(std::move(rec));
    index = static_cast<int32_t>(list.size() - 1);
    appended = true;
  });
  return appended;
}

void JwwEntityReader::ReadList(int32_t n, ReadTarget& target, const char* what) {
  std::vector<TEntJwwNo>& no = target.lists.order;
  int32_t k = 0;
  for (int32_t i = 0; i < n;) {
    const size_t tagAt = s_.Pos();
    const int32_t kind = ReadObjectTag(what);
    if (kind == 0) {
      Resync(tagAt, n, i, what);
      continue;
    }
    int32_t index = 0;
    // The list's objects still to come, bounded by what the file can hold.
    const size_t room = std::min(static_cast<size_t>(n - i), s_.Remaining() / kSmallestRecord + 1);
    if (ReadObject(kind, io_, target, room, index)) {
      no[static_cast<size_t>(k)] = TEntJwwNo{kind, index};
      ++k;
    } else {
      ++dropped_;
    }
    ++i;
    Advance();
    NoteDecoded();
  }
}

void JwwEntityReader::NoteDecoded() {
  // A search after a damaged tag reads at most kResyncWindow ahead and
  // never behind the tag, so what lies a window behind is done with.
  constexpr size_t kStep = size_t{4} << 20;
  if (!decoded_ || s_.Pos() < decodedUpTo_ + kStep + kResyncWindow) return;
  decodedUpTo_ = s_.Pos() - kResyncWindow;
  decoded_(decodedUpTo_);
}

void JwwEntityReader::Resync(size_t tagAt, int32_t n, int32_t& handled, const char* what) {
  const size_t end = std::min(s_.Size(), tagAt + kResyncWindow);
  // The object after a found one must resolve too while the list still
  // holds one after it, whether the damaged tag was an object or not.
  const bool followed = n - handled >= 3;
  size_t cost = 0;
  size_t at = tagAt + 1;
  while (at + 2 <= end && cost <= kResyncCost && !RecordStartsAt(tagAt, at, followed, cost)) ++at;
  const bool found = at + 2 <= end && cost <= kResyncCost;
  skipped_ += (found ? at : end) - tagAt;
  if (!found) {
    throw JwwReadStop{JwwStopReason::DamagedTag,
                      std::string("damaged tag in ") + what + " at byte " + std::to_string(tagAt) +
                          ": no record in the " + std::to_string(end - tagAt) + " bytes after it"};
  }
  if (HeldAnObject(tagAt, at)) {
    ++dropped_;
    ++handled;
    Advance();
    if (handled == n) {
      throw JwwReadStop{JwwStopReason::DamagedTag,
                        std::string("damaged tag of the last object of ") + what + " at byte " +
                            std::to_string(tagAt) + ": where the list ends is unknown"};
    }
  }
  s_.Seek(at);
}

// A run as long as a record held an object whose tag was damaged: it is
// dropped, and takes its place in the list and on the counter.
bool JwwEntityReader::HeldAnObject(size_t tagAt, size_t at) {
  return at - tagAt >= 2 + kSmallestRecord;
}

bool JwwEntityReader::RecordStartsAt(size_t tagAt, size_t at, bool followed, size_t& cost) {
  JwwStream s = s_;
  s.Seek(at);
  bool declared = false;
  const int32_t kind = ReadTag(s, declared);
  // A class is declared once: a second declaration is no tag of this file.
  bool sound = kind > 0 && !s.RanShort() && !(declared && classIndex_[kind] != 0);
  if (sound) {
    JwwFieldReader io(s, io_.Version());
    io.Screen();
    TEntJwwBlockDef scratch;
    ReadTarget scratchTarget = ListsOf(scratch);
    int32_t index = 0;
    sound = ReadObject(kind, io, scratchTarget, 0, index) && io.Sound();
  }
  if (sound && followed) {
    // The next object may refer to the class this one declares.
    const uint32_t before = classIndex_[kind];
    if (declared) classIndex_[kind] = static_cast<uint32_t>(counter_ + HeldAnObject(tagAt, at));
    JwwStream next = s;
    bool nextDeclared = false;
    sound = ReadTag(next, nextDeclared) > 0 && !next.RanShort();
    classIndex_[kind] = before;
  }
  cost += s.Pos() - at;
  return sound;
}

void JwwEntityReader::ReadBlockDefHead(TEntJwwBlockDef& d, int32_t position) {
  // The definition's own tag: a declaration takes an index, nothing is resolved.
  if (s_.AtEnd()) throw Cut("the block definitions", "tag");
  uint16_t tag = 0;
  s_.ReadU16(tag);
  if (tag == 0xFFFF) {
    ReadDeclaration(s_);
    ++counter_;
  } else if (tag == 0x7FFF) {
    uint32_t big = 0;
    s_.ReadU32(big);
  }
  io_.SetDefinitionPosition(position);
  jwwfields::BlockDefHead(io_, d);
  if (!io_.CheckedOk()) throw Cut("a block definition", "fixed part");
}

}  // namespace quenlo
