#include <filesystem>
#include <string>
#include <type_traits>
#include <utility>
#include <unordered_map>
#include <vector>

#include "common/PathText.h"
#include "jww/BindImageSection.h"
#include "jww/FileReplace.h"
#include "jww/JwwEncoder.h"
#include "jww/EntityWalk.h"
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
  StreamWriter(const TJwwData& d, JwwEncoder& enc, bool expandSunpo)
      : d_(d), enc_(enc), expand_(expandSunpo) {}

  // The list of definition `def` (-1: the main list): its count, then its
  // objects in file order. Entries that name nothing (objects the reader
  // dropped) are left out.
  void List(const std::vector<TEntJwwNo>& no, int32_t def) {
    int64_t n = 0;
    for (const TEntJwwNo& e : no) {
      VisitEntity(d_, Ref(e, def), [&](const auto& r) { n += 1 + Parts(r); });
    }
    enc_.Count(static_cast<int32_t>(n));
    for (const TEntJwwNo& e : no) {
      VisitEntity(d_, Ref(e, def), [&](const auto& r) { Object(e.EntType, r); });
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
  static TEntityRef Ref(const TEntJwwNo& e, int32_t def) {
    return TEntityRef{static_cast<TEntJwwKind>(e.EntType), e.EntNo, def};
  }

  // Objects written besides the record itself: a dimension's six parts
  // become separate objects for targets without them.
  template <typename R>
  int32_t Parts(const R&) const {
    return 0;
  }
  int32_t Parts(const TEntJwwSunpo& d) const { return expand_ && d.bSxfMode != 0 ? 6 : 0; }

  template <typename R>
  void Object(int32_t kind, const R& r) {
    Tag(kind);
    f::Record(enc_, r);
    enc_.Advance();
    if constexpr (std::is_same_v<R, TEntJwwSunpo>) {
      if (Parts(r) > 0) WriteParts(r);
    }
  }

  // Extension lines and points of a dimension; the reference points become
  // temporary points.
  void WriteParts(const TEntJwwSunpo& d) {
    Object(kJwwLine, d.Ho1);
    Object(kJwwLine, d.Ho2);
    Object(kJwwTen, d.Te1);
    Object(kJwwTen, d.Te2);
    for (TEntJwwTen t : {d.Kt1, d.Kt2}) {
      t.bKariten = 1;
      Object(kJwwTen, t);
    }
  }

  const TJwwData& d_;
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

    StreamWriter w(*this, enc, Ver < 420 && Enthd.jwVer >= 420);
    w.List(EntNo, -1);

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
      w.List(d.mNo, static_cast<int32_t>(i));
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
    return ReplaceFileContents(StrToPath(FName), bytes.data(), bytes.size());
  } catch (...) {
    return false;
  }
}

}  // namespace quenlo
