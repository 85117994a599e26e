#include <filesystem>
#include <string>
#include <utility>
#include <unordered_map>
#include <vector>

#include "jww/BindImageSection.h"
#include "jww/FileReplace.h"
#include "jww/JwwEncoder.h"
#include "jww/JwwObjectList.h"
#include "jww/JwwRecordFields.h"
#include "jww/JwwRepair.h"
#include "jww/JwwUnit.h"
#include "jww/UsedEntries.h"

namespace quenlo {

namespace {

namespace f = jwwfields;

constexpr const char* kClassNames[9] = {nullptr,       "CDataSen",   "CDataEnko",
                                        "CDataTen",    "CDataMoji",  "CDataSunpou",
                                        "CDataSolid",  "CDataBlock", "CDataList"};

class StreamWriter {
 public:
  StreamWriter(JwwEncoder& enc, bool expandSunpo) : enc_(enc), expand_(expandSunpo) {}

  // Objects the list writes: its entries plus the six parts of every
  // dimension written as separate objects.
  int32_t CountOf(const JwwObjectList& l) const {
    int64_t n = 0;
    for (const TEntJwwNo& e : l.no) {
      if (!l.Holds(e)) continue;
      n += 1;
      if (e.EntType == kJwwSunpo && Expands(l.lists.sunpo[static_cast<size_t>(e.EntNo)])) n += 6;
    }
    return static_cast<int32_t>(n);
  }

  void List(const JwwObjectList& l) {
    enc_.Count(CountOf(l));
    for (const TEntJwwNo& e : l.no) {
      if (l.Holds(e)) Object(l, e);
    }
  }

  // The class's declaration the first time, then references to its index.
  void Tag(int32_t kind) {
    uint32_t& index = classIndex_[kind];
    if (index == 0) {
      index = enc_.Counter();
      enc_.Declare(kClassNames[kind], static_cast<uint16_t>(enc_.Version()));
    } else {
      enc_.BackRef(index);
    }
  }

 private:
  bool Expands(const TEntJwwSunpo& d) const { return expand_ && d.bSxfMode != 0; }

  template <typename Write>
  void Put(int32_t kind, Write write) {
    Tag(kind);
    write();
    enc_.Advance();
  }

  void Object(const JwwObjectList& l, const TEntJwwNo& e) {
    const size_t i = static_cast<size_t>(e.EntNo);
    switch (e.EntType) {
      case kJwwLine: return Put(kJwwLine, [&] { f::LineRecord(enc_, l.lists.line[i]); });
      case kJwwEnko: return Put(kJwwEnko, [&] { f::EnkoRecord(enc_, l.lists.enko[i]); });
      case kJwwTen: return Put(kJwwTen, [&] { f::TenRecord(enc_, l.lists.ten[i]); });
      case kJwwMoji: return Put(kJwwMoji, [&] { f::MojiRecord(enc_, l.lists.moji[i]); });
      case kJwwSolid: return Put(kJwwSolid, [&] { f::SolidRecord(enc_, l.lists.solid[i]); });
      case kJwwBlock: return Put(kJwwBlock, [&] { f::BlockRecord(enc_, l.block[i]); });
      case kJwwSunpo: {
        const TEntJwwSunpo& d = l.lists.sunpo[i];
        Put(kJwwSunpo, [&] { f::SunpoRecord(enc_, d); });
        if (Expands(d)) Parts(d);
        return;
      }
      default: return;
    }
  }

  // Extension lines and points of a dimension, for targets without them;
  // the reference points become temporary points.
  void Parts(const TEntJwwSunpo& d) {
    Put(kJwwLine, [&] { f::LineRecord(enc_, d.Ho1); });
    Put(kJwwLine, [&] { f::LineRecord(enc_, d.Ho2); });
    Put(kJwwTen, [&] { f::TenRecord(enc_, d.Te1); });
    Put(kJwwTen, [&] { f::TenRecord(enc_, d.Te2); });
    for (TEntJwwTen t : {d.Kt1, d.Kt2}) {
      t.bKariten = 1;
      Put(kJwwTen, [&] { f::TenRecord(enc_, t); });
    }
  }

  JwwEncoder& enc_;
  bool expand_;
  uint32_t classIndex_[9] = {};
};

}  // namespace

void TJwwData::SetFileOutOption(int32_t n) { FileOutOpt = (n >= 0 && n <= 15) ? n : 0; }

uint32_t TJwwData::ChangeBlockNo(uint32_t n) const {
  const size_t used = UsedEntries(EntBlockDef, EntBlockDefN);
  for (size_t i = 0; i < used; ++i) {
    const TEntJwwBlockDef& d = EntBlockDef[i];
    if (d.nNumber != n) continue;
    return d.ref_flag ? static_cast<uint32_t>(d.ref_no) : n;
  }
  return 0;
}

bool TJwwData::FileOutBuffer(int32_t Ver, std::vector<uint8_t>& out) {
  out.clear();
  if (Ver < kJwwLowestVersion || Ver > kJwwHighestVersion) return false;
  try {
    Enthd.jwID = u"JwwData.";
    // ChangeBlockNo for every number at once: the first definition of a number decides.
    std::unordered_map<uint32_t, uint32_t> numbers;
    const size_t defs = UsedEntries(EntBlockDef, EntBlockDefN);
    for (size_t i = 0; i < defs; ++i) {
      const TEntJwwBlockDef& d = EntBlockDef[i];
      numbers.emplace(d.nNumber, d.ref_flag ? static_cast<uint32_t>(d.ref_no) : d.nNumber);
    }
    JwwEncoderOptions opt;
    opt.repair = true;
    opt.fileOutOpt = FileOutOpt;
    // Version 700 files hold every string in UTF-16; older ones only know code page 932.
    opt.unicodeStrings = Ver >= 700;
    opt.blockNumber = [&numbers](uint32_t n) {
      const auto it = numbers.find(n);
      return it == numbers.end() ? 0u : it->second;
    };
    JwwEncoder enc(Ver, std::move(opt));
    enc.Out().reserve(64 * 1024);

    JwwHeaderImage header = HeaderImageOf(*this);
    RepairHeaderImage(header, Ver);
    f::Header(enc, std::as_const(header));

    StreamWriter w(enc, Ver < 420 && Enthd.jwVer >= 420);
    w.List(JwwObjectList::Of(*this));

    // Only referenced definitions, renumbered 0, 1, 2, ... in array order.
    int32_t referenced = 0;
    for (size_t i = 0; i < defs; ++i) referenced += EntBlockDef[i].ref_flag ? 1 : 0;
    enc.Count(referenced);
    for (size_t i = 0; i < defs; ++i) {
      const TEntJwwBlockDef& d = EntBlockDef[i];
      if (!d.ref_flag) continue;
      w.Tag(f::kBlockDefKind);
      f::BlockDefHead(enc, d);
      enc.Advance();
      w.List(JwwObjectList::Of(d));
    }

    if (Ver >= 700) WriteBindImageSection(*this, enc);
    out = std::move(enc.Out());
    return true;
  } catch (...) {
    out.clear();
    return false;
  }
}

bool TJwwData::FileOut(const std::u16string& FName, int32_t Ver) {
  std::vector<uint8_t> bytes;
  if (!FileOutBuffer(Ver, bytes)) return false;
  try {
    return ReplaceFileContents(std::filesystem::path(FName), bytes.data(), bytes.size());
  } catch (...) {
    return false;
  }
}

}  // namespace quenlo
