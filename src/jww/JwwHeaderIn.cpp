#include <cstring>

#include "common/ShiftJis.h"
#include "jww/JwwFieldReader.h"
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

bool TJwwData::FileCheckBuffer(const uint8_t* data, size_t size) {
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

bool TJwwData::FileCheck(const std::u16string& FName) const {
  // Only the first 12 bytes matter; never read a whole drawing for this.
  std::vector<uint8_t> head;
  return ReadFileHead(FName, 12, head) && FileCheckBuffer(head.data(), head.size());
}

bool TJwwData::FileHeaderInBuffer(const uint8_t* data, size_t size) {
  DataInit();
  JwwStream s(data, size);
  bool ok = false;
  try {
    ok = HeaderIn(s);
  } catch (...) {
    ok = false;
    NoteReadException(LastRead, "");
  }
  LastRead.fileSize = size;
  LastRead.bytesConsumed = s.Pos();
  LastRead.complete = ok;
  return ok;
}

bool TJwwData::FileHeaderIn(const std::u16string& FName) {
  std::vector<uint8_t> bytes;
  std::string why;
  if (ReadWholeFile(FName, bytes, &why)) return FileHeaderInBuffer(bytes.data(), bytes.size());
  DataInit();
  LastRead.stopReason = JwwStopReason::CannotOpen;
  LastRead.stopMessage = why;
  return false;
}

bool TJwwData::HeaderIn(JwwStream& s) {
  EntLgrp.assign(16, {});
  EntLay.assign(256, {});
  EntCol.assign(10, {});
  EntLtp1.assign(8, {});
  EntLtp2.assign(5, {});
  EntLtp3.assign(4, {});
  EntMoj.assign(10, {});
  EntColS.assign(257, {});
  EntLtpS.assign(33, {});

  JwwFieldReader io(s, 0);
  try {
    jwwfields::Header(io, *this);
  } catch (const JwwReadStop& stop) {
    LastRead.stopReason = stop.reason;
    LastRead.stopMessage = stop.message;
    return false;
  }
  DeriveMaxDrawWid(Enthd);
  if (io.LastDelivered() == 0) {
    LastRead.stopReason = JwwStopReason::HeaderCut;
    LastRead.stopMessage = "File I/O Error: the header is cut short";
    return false;
  }
  return true;
}

}  // namespace quenlo
