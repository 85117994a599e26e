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
  return SjisBytesToStr(b, sizeof b);
}

void DeriveMaxDrawWid(TEntJwwHeader& h) {
  h.bSenHaba100 = false;
  h.nMaxDrawWidBak = h.nMaxDrawWid;
  const int32_t v = h.nMaxDrawWid;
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

bool ReadJwwHeader(TJwwData& d, const uint8_t* data, size_t size) {
  d.DataInit();
  JwwStream s(data, size);
  bool ok = false;
  try {
    ok = ReadHeaderItems(d, s);
  } catch (...) {
    ok = false;
    NoteReadException(d.LastRead, "");
  }
  d.LastRead.fileSize = size;
  d.LastRead.bytesConsumed = s.Pos();
  d.LastRead.complete = ok;
  return ok;
}

bool ReadJwwHeaderFile(TJwwData& d, const std::u16string& path) {
  std::vector<uint8_t> bytes;
  return ReadFileOrSay(d, path, bytes) && ReadJwwHeader(d, bytes.data(), bytes.size());
}

bool ReadFileOrSay(TJwwData& d, const std::u16string& path, std::vector<uint8_t>& bytes) {
  std::string why;
  if (ReadWholeFile(path, bytes, &why)) return true;
  d.DataInit();
  d.LastRead.stopReason = JwwStopReason::CannotOpen;
  d.LastRead.stopMessage = why;
  return false;
}

bool ReadHeaderItems(TJwwData& d, JwwStream& s) {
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
    d.LastRead.stopReason = stop.reason;
    d.LastRead.stopMessage = stop.message;
    return false;
  }
  DeriveMaxDrawWid(d.Enthd);
  if (io.LastDelivered() == 0) {
    d.LastRead.stopReason = JwwStopReason::HeaderCut;
    d.LastRead.stopMessage = "File I/O Error: the header is cut short";
    return false;
  }
  return true;
}

}  // namespace quenlo
