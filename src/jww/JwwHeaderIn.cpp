/*
 * Reads the drawing header, either to check the magic and version quickly, to read the header
 * alone, or as the first step of a whole read. ReadHeaderItems sizes every table first, reads
 * through jwwfields::Header, and then derives the line-width backup from the stored maximum width.
 * The header-only reads empty the document first, note any exception in the report, and record how
 * far the stream got.
 */
#include <cstring>

#include "common/ShiftJis.h"
#include "jww/JwwFieldReader.h"
#include "jww/JwwRead.h"
#include "jww/JwwReadSteps.h"
#include "jww/JwwRecordFields.h"
#include "jww/JwwStream.h"
#include "jww/JwwUnit.h"

namespace quenlo {

namespace {

// The first 8 bytes decoded as text (up to a NUL), as the magic is compared.
std::u16string ReadMagic(JwwStream& s) {
  uint8_t b[8] = {};
  s.Read(b, sizeof b);
  // All 8 bytes are consumed even when a NUL comes earlier, so the version always starts at byte
  // 8.
  return SjisBytesToStr(b, sizeof b);
}

void DeriveMaxDrawWid(TEntJwwHeader& h) {
  h.bSenHaba100 = false;
  h.nMaxDrawWidBak = h.nMaxDrawWid;
  const int32_t v = h.nMaxDrawWid;
  // From -100 up, the value is its own backup and bSenHaba100 stays off. Below that, -450 gives
  // -50, -250 gives 50, and any other value, such as -350, gives -100.
  if (v >= -100) return;
  h.bSenHaba100 = true;
  if (v >= -500 && v <= -401) {
    h.nMaxDrawWidBak = v + 400;
  } else if (v >= -300 && v <= -201) {
    h.nMaxDrawWidBak = -v - 200;
  } else {
    h.nMaxDrawWidBak = -100;
  }
}

}  // namespace

bool IsJwwBuffer(const uint8_t* data, size_t size) {
  try {
    JwwStream s(data, size);
    if (ReadMagic(s) != u"JwwData.") return false;
    int32_t ver = 0;
    s.ReadI32(ver);
    return ver >= kJwwLowestVersion && ver <= kJwwHighestVersion;
  } catch (...) {
    return false;
  }
}

bool IsJwwFile(const std::u16string& path) {
  // Only the first 12 bytes matter; never read a whole drawing for this.
  std::vector<uint8_t> head;
  return ReadFileHead(path, 12, head) && IsJwwBuffer(head.data(), head.size());
}

JwwReadReport ReadJwwHeader(TJwwData& d, const uint8_t* data, size_t size) {
  ResetDocument(d);
  JwwReadReport report;
  JwwStream s(data, size);
  bool ok = false;
  try {
    ok = ReadHeaderItems(d, s, report);
  } catch (...) {
    ok = false;
    NoteReadException(report, "");
  }
  report.fileSize = size;
  report.bytesConsumed = s.Pos();
  report.complete = ok;
  return report;
}

JwwReadReport ReadJwwHeaderFile(TJwwData& d, const std::u16string& path) {
  std::vector<uint8_t> bytes;
  JwwReadReport report;
  if (!ReadFileOrSay(d, path, bytes, report)) return report;
  return ReadJwwHeader(d, bytes.data(), bytes.size());
}

bool ReadFileOrSay(TJwwData& d, const std::u16string& path, std::vector<uint8_t>& bytes,
                   JwwReadReport& report) {
  std::string why;
  if (ReadWholeFile(path, bytes, &why)) return true;
  ResetDocument(d);
  report.stopReason = JwwStopReason::CannotOpen;
  report.stopMessage = why;
  return false;
}

bool ReadHeaderItems(TJwwData& d, JwwStream& s, JwwReadReport& report) {
  // Header walks each table at its full size and never grows it, so the tables are sized here; a
  // header that stops early leaves the rest at their defaults.
  d.EntLgrp.assign(16, {});
  d.EntLay.assign(256, {});
  d.EntCol.assign(10, {});
  d.EntLtp1.assign(8, {});
  d.EntLtp2.assign(5, {});
  d.EntLtp3.assign(4, {});
  d.EntMoj.assign(10, {});
  d.EntColS.assign(257, {});
  d.EntLtpS.assign(33, {});

  JwwFieldReader io(s, 0);
  try {
    jwwfields::Header(io, d);
  } catch (const JwwReadStop& stop) {
    report.stopReason = stop.reason;
    report.stopMessage = stop.message;
    return false;
  }
  DeriveMaxDrawWid(d.Enthd);
  // A read whose last field delivered nothing counts as a cut header even though no stop was
  // thrown.
  if (io.LastDelivered() == 0) {
    report.stopReason = JwwStopReason::HeaderCut;
    report.stopMessage = "File I/O Error: the header is cut short";
    return false;
  }
  return true;
}

}  // namespace quenlo
