#pragma once

// The object stream after the header: counts, class tags on the file's shared
// index counter, entity records and block definitions.

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "jww/EntityLists.h"
#include "jww/JwwFieldReader.h"
#include "jww/JwwStream.h"

namespace quenlo {

struct TJwwData;

// Where one list puts its objects: the main list or a block definition's.
struct ReadTarget {
  EntityLists& lists;
  size_t textStep;     // capacity step of texts and dimensions
  double tenBairitsu;  // marker scale of points that store none
};

// The lists of the main list and of a block definition.
ReadTarget ListsOf(TJwwData& d);
ReadTarget ListsOf(TEntJwwBlockDef& b);

class JwwEntityReader {
 public:
  JwwEntityReader(JwwStream& s, int32_t version) : s_(s), io_(s, version) {}

  // A list count; stops the read when it delivers nothing.
  int32_t ReadCount(const char* what);
  // Stops the read when `count` items of at least `minBytes` each cannot be
  // in what is left of the file.
  void CheckAllocatable(int32_t count, size_t minBytes, const char* what) const;

  // Reads `n` objects into `target` (the list's count is already read).
  void ReadList(int32_t n, ReadTarget& target, const char* what);
  // Head of the position-th (1-based) block definition: tag, fixed part,
  // optional time bytes, name.
  void ReadBlockDefHead(TEntJwwBlockDef& d, int32_t position);
  void Advance() { ++counter_; }
  // Objects whose record could not be read whole (dropped from their list).
  int32_t Dropped() const { return dropped_; }
  // Bytes passed over after damaged tags.
  size_t Skipped() const { return skipped_; }
  // Told, now and then, the offset before which the stream is never read
  // again, so that its memory can be given back.
  void OnDecoded(std::function<void(size_t)> decoded) { decoded_ = std::move(decoded); }

 private:
  // What a tag at the stream's position selects: an entity kind, or 0 for
  // none; `declared` is set when the tag declares that kind. A declaration
  // of a name other than the seven gives kUnknownName.
  static constexpr int32_t kUnknownName = -1;
  int32_t ReadTag(JwwStream& s, bool& declared);
  // Resolves the next object's tag to an entity kind; 0 when it selects none.
  int32_t ReadObjectTag(const char* what);
  // A declaration's schema, length and name; returns the kind named (0: none of the seven).
  int32_t ReadDeclaration(JwwStream& s);
  // `room`: how many objects the list may still hold, which sizes a kind's
  // list at its first record (0: no sizing, as for trial reads).
  bool ReadObject(int32_t kind, JwwFieldReader& io, ReadTarget& target, size_t room,
                  int32_t& index);
  // After a tag at `tagAt` that selects no class: moves to the next offset
  // where a sound record starts (counting the bytes passed over), or stops
  // the read when the search window holds none.
  // `handled` of the list's `n` objects are done; a damaged object counts.
  void Resync(size_t tagAt, int32_t n, int32_t& handled, const char* what);
  // Whether a sound record starts at `at`; `followed` asks that the next
  // object's tag resolve too. Adds the bytes it looked at to `cost`.
  bool RecordStartsAt(size_t tagAt, size_t at, bool followed, size_t& cost);
  // Whether the bytes from a damaged tag to the next record held an object.
  static bool HeldAnObject(size_t tagAt, size_t at);

  // Tells decoded_ how far the stream is done with, in steps.
  void NoteDecoded();

  JwwStream& s_;
  JwwFieldReader io_;
  std::function<void(size_t)> decoded_;
  size_t decodedUpTo_ = 0;
  uint64_t counter_ = 1;
  int32_t dropped_ = 0;
  size_t skipped_ = 0;
  uint32_t classIndex_[8] = {};  // by kind; 0 = not declared
  uint8_t work_[2048] = {};
};

}  // namespace quenlo
