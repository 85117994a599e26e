#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <vector>

#include "jww/BlockTree.h"
#include "jww/JwwEntityReader.h"
#include "jww/JwwRead.h"
#include "jww/JwwReadSteps.h"
#include "jww/JwwStream.h"
#include "jww/JwwUnit.h"

namespace quenlo {

namespace {

// Least bytes an object or a block definition takes in the file: a larger
// count is a lie and is not allocated.
constexpr size_t kMinObjectBytes = 2;                 // its tag
constexpr size_t kMinBlockDefBytes = 2 + 25 + 1 + 2;  // tag, old fixed part, name, count

// The main list, the block definitions and the bound images.
void ReadEntityStream(TJwwData& d, JwwStream& s, JwwEntityReader& r,
                      const JwwReadOptions& options, JwwReadReport& report) {
  const int32_t n1 = r.ReadCount("the main list");
  r.CheckAllocatable(n1, kMinObjectBytes, "the main list");
  d.Enthd.n1 = n1;
  d.Enthd.n2 = 0;
  d.EntBlockDefN = 0;
  d.entities.order.assign(static_cast<size_t>(n1), TEntJwwNo{});
  ReadTarget main = ListsOf(d);
  r.ReadList(n1, main, "the main list");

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
    }
  }

  if (d.Enthd.jwVer >= 700 && !ReadBindImages(d, s, options, report)) {
    throw JwwReadStop{JwwStopReason::CountTooLarge,
                      "count that cannot be allocated: the bound images"};
  }
}

// Gives back the whole pages of `bytes` before `upTo`: they are decoded and
// never read again, and a large drawing need not hold its file and its
// lists in memory at once.
void ReleaseDecoded(std::vector<uint8_t>& bytes, size_t upTo) {
  const auto page = static_cast<uintptr_t>(sysconf(_SC_PAGESIZE));
  const auto start = reinterpret_cast<uintptr_t>(bytes.data());
  const uintptr_t from = (start + page - 1) / page * page;
  const uintptr_t to = (start + std::min(upTo, bytes.size())) / page * page;
  if (to > from) madvise(reinterpret_cast<void*>(from), to - from, MADV_DONTNEED);
}

// The whole drawing; `decoded`, when set, is told how far the bytes are done with.
JwwReadReport ReadJwwBytes(TJwwData& d, const uint8_t* data, size_t size,
                           const JwwReadOptions& options,
                           const std::function<void(size_t)>& decoded) {
  ResetDocument(d);
  JwwReadReport report;
  JwwStream s(data, size);
  bool ok = false;
  bool headerRead = false;
  try {
    headerRead = ReadHeaderItems(d, s, report);
    if (headerRead) {
      JwwEntityReader r(s, d.Enthd.jwVer);
      r.OnDecoded(decoded);
      try {
        ReadEntityStream(d, s, r, options, report);
        ok = true;
      } catch (...) {
        report.droppedObjects = r.Dropped();
        report.skippedBytes = r.Skipped();
        throw;
      }
      report.droppedObjects = r.Dropped();
      report.skippedBytes = r.Skipped();
    }
  } catch (const JwwReadStop& stop) {
    report.stopReason = stop.reason;
    report.stopMessage = stop.message;
  } catch (...) {
    NoteReadException(report, "");
  }
  report.fileSize = size;
  report.bytesConsumed = s.Pos();
  report.complete = ok;
  if (headerRead) {
    try {
      report.blockTreeCut = BuildBlockTree(d);
    } catch (...) {
      report.complete = false;
      NoteReadException(report, " while building the block tree");
    }
  }
  return report;
}

}  // namespace

JwwReadReport ReadJwwBuffer(TJwwData& d, const uint8_t* data, size_t size,
                            const JwwReadOptions& options) {
  return ReadJwwBytes(d, data, size, options, nullptr);
}

JwwReadReport ReadJwwFile(TJwwData& d, const std::u16string& path,
                          const JwwReadOptions& options) {
  std::vector<uint8_t> bytes;
  JwwReadReport report;
  if (!ReadFileOrSay(d, path, bytes, report)) return report;
  return ReadJwwBytes(d, bytes.data(), bytes.size(), options,
                      [&bytes](size_t upTo) { ReleaseDecoded(bytes, upTo); });
}

}  // namespace quenlo
