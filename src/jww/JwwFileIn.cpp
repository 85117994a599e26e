#include "jww/JwwEntityReader.h"
#include "jww/JwwStream.h"
#include "jww/JwwUnit.h"

namespace quenlo {

namespace {

// Least bytes an object or a block definition takes in the file: a larger
// count is a lie and is not allocated.
constexpr size_t kMinObjectBytes = 2;                 // its tag
constexpr size_t kMinBlockDefBytes = 2 + 25 + 1 + 2;  // tag, old fixed part, name, count

// Gives back what the lists' growth reserved beyond their records.
void ShrinkLists(EntityLists& l) {
  ForEachKind(l, [](TEntJwwKind, auto& list) { list.shrink_to_fit(); });
}

// The main list, the block definitions and the bound images.
void ReadEntityStream(TJwwData& d, JwwStream& s, JwwEntityReader& r) {
  const int32_t n1 = r.ReadCount("the main list");
  r.CheckAllocatable(n1, kMinObjectBytes, "the main list");
  d.Enthd.n1 = n1;
  d.Enthd.n2 = 0;
  d.EntBlockDefN = 0;
  d.entities.order.assign(static_cast<size_t>(n1), TEntJwwNo{});
  ReadTarget main = ListsOf(d);
  r.ReadList(n1, main, "the main list");
  ShrinkLists(d.entities);

  const int32_t c = r.ReadCount("the block definitions");
  if (c > 0) {
    r.CheckAllocatable(c, kMinBlockDefBytes, "the block definitions");
    d.Enthd.n2 = c;
    d.EntBlockDef.assign(static_cast<size_t>(c), TEntJwwBlockDef{});
    d.EntBlockDefN = c;
    for (int32_t j = 0; j < c; ++j) {
      TEntJwwBlockDef& b = d.EntBlockDef[static_cast<size_t>(j)];
      r.ReadBlockDefHead(b, j + 1);
      const int32_t n = r.ReadCount("a block definition's list");
      r.CheckAllocatable(n, kMinObjectBytes, "a block definition's list");
      b.entities.order.assign(static_cast<size_t>(n), TEntJwwNo{});
      r.Advance();
      ReadTarget own = ListsOf(b);
      r.ReadList(n, own, "a block definition's list");
      ShrinkLists(b.entities);
    }
  }

  if (d.Enthd.jwVer >= 700 && !d.BindImageRead(s)) {
    throw JwwReadStop{JwwStopReason::CountTooLarge,
                      "count that cannot be allocated: the bound images"};
  }
}

}  // namespace

bool TJwwData::FileInBuffer(const uint8_t* data, size_t size) {
  DataInit();
  JwwStream s(data, size);
  bool ok = false;
  bool headerRead = false;
  try {
    headerRead = HeaderIn(s);
    if (headerRead) {
      JwwEntityReader r(s, Enthd.jwVer);
      try {
        ReadEntityStream(*this, s, r);
        ok = true;
      } catch (...) {
        LastRead.droppedObjects = r.Dropped();
        LastRead.skippedBytes = r.Skipped();
        throw;
      }
      LastRead.droppedObjects = r.Dropped();
      LastRead.skippedBytes = r.Skipped();
    }
  } catch (const JwwReadStop& stop) {
    LastRead.stopReason = stop.reason;
    LastRead.stopMessage = stop.message;
  } catch (...) {
    NoteReadException(LastRead, "");
  }
  LastRead.fileSize = size;
  LastRead.bytesConsumed = s.Pos();
  LastRead.complete = ok;
  if (headerRead) {
    try {
      MakeBlockTree();
    } catch (...) {
      ok = false;
      LastRead.complete = false;
      NoteReadException(LastRead, " while building the block tree");
    }
  }
  return ok;
}

bool TJwwData::FileIn(const std::u16string& FName) {
  std::vector<uint8_t> bytes;
  std::string why;
  if (ReadWholeFile(FName, bytes, &why)) return FileInBuffer(bytes.data(), bytes.size());
  DataInit();
  LastRead.stopReason = JwwStopReason::CannotOpen;
  LastRead.stopMessage = why;
  return false;
}

}  // namespace quenlo
