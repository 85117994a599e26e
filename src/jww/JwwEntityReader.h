#pragma once

// The object stream after the header: counts, class tags on the file's shared
// index counter, entity records and block definitions.

#include <cstdint>
#include <string>
#include <vector>

#include "jww/JwwFieldReader.h"
#include "jww/JwwStream.h"
#include "jww/jwwtype.h"

namespace quenlo {

// Where one list puts its objects: the main list or a block definition's.
struct JwwEntityLists {
  std::vector<TEntJwwNo>* no;
  std::vector<TEntJwwLine>* line;
  int32_t* lineN;
  std::vector<TEntJwwEnko>* enko;
  int32_t* enkoN;
  std::vector<TEntJwwTen>* ten;
  int32_t* tenN;
  std::vector<TEntJwwMoji>* moji;
  int32_t* mojiN;
  std::vector<TEntJwwSunpo>* sunpo;
  int32_t* sunpoN;
  std::vector<TEntJwwSolid>* solid;
  int32_t* solidN;
  std::vector<TEntJwwBlock>* block;
  int32_t* blockN;
  size_t textStep;     // capacity step of texts and dimensions
  double tenBairitsu;  // marker scale of points that store none
};

class JwwEntityReader {
 public:
  JwwEntityReader(JwwStream& s, int32_t version) : s_(s), io_(s, version) {}

  // A list count; stops the read when it delivers nothing.
  int32_t ReadCount(const char* what);
  // Stops the read when `count` items of at least `minBytes` each cannot be
  // in what is left of the file.
  void CheckAllocatable(int32_t count, size_t minBytes, const char* what) const;

  // Reads `n` objects into `lists` (the list's count is already read).
  void ReadList(int32_t n, JwwEntityLists& lists, const char* what);
  // Head of the position-th (1-based) block definition: tag, fixed part,
  // optional time bytes, name.
  void ReadBlockDefHead(TEntJwwBlockDef& d, int32_t position);
  void Advance() { ++counter_; }
  // Objects whose record could not be read at all (dropped from their list).
  int32_t Dropped() const { return dropped_; }

 private:
  // Resolves the next object's tag to an entity kind; 0 when it selects none.
  int32_t ReadObjectTag(const char* what);
  // A declaration's schema, length and name; returns the kind named (0: none of the seven).
  int32_t ReadDeclaration();
  bool ReadObject(int32_t kind, JwwEntityLists& lists, int32_t& index);

  JwwStream& s_;
  JwwFieldReader io_;
  uint64_t counter_ = 1;
  int32_t dropped_ = 0;
  uint32_t classIndex_[8] = {};  // by kind; 0 = not declared
  // Values keep what they held when a read at the end delivers too little.
  uint16_t tag_ = 0, schema_ = 0, nameLen_ = 0;
  uint32_t bigTag_ = 0;
  uint8_t work_[2048] = {};
};

}  // namespace quenlo
