/*
 * Writes a document as a drawing of a chosen version into a byte buffer, and optionally puts that
 * buffer in place of a file's contents. WriteJwwBuffer checks the version and renumbers the block
 * definitions it will keep. It then sets up an encoder whose block-number hook maps old numbers to
 * new ones, and writes in order: the repaired header image, the main list through StreamWriter,
 * each kept definition's head and list, and the bound images from 700 on. One StreamWriter serves
 * the main list and every definition, so each class is declared once in the whole stream and
 * referenced by index afterwards. Anything the target version cannot hold is counted in the
 * report's losses, which JwwWriteLosses::Lines turns into text.
 */
#include <filesystem>
#include <new>
#include <stdexcept>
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
#include "jww/JwwWrite.h"
#include "jww/UsedEntries.h"

namespace quenlo {

namespace {

namespace f = jwwfields;

class StreamWriter {
 public:
  StreamWriter(const TJwwData& d, JwwEncoder& enc, bool expandSunpo, JwwWriteLosses& losses)
      : d_(d), enc_(enc), expand_(expandSunpo), losses_(losses) {}

  // The list of definition `def` (-1: the main list): its count, then its
  // objects in file order. Entries that name nothing (objects the reader
  // dropped) are left out.
  void List(const std::vector<TEntJwwNo>& no, int32_t def) {
    // The count must come before any object, so the list is walked twice. Each record adds itself
    // plus its parts: one line and one expanded dimension give 1 + 7 = 8.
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
    // Zero means the kind has not been declared yet. The encoder's counter at the declaration is
    // kept so that later objects of the kind refer back to it.
    uint32_t& index = classIndex_[kind];
    if (index == 0) {
      index = enc_.Counter();
      enc_.Declare(KindClassName(kind), static_cast<uint16_t>(enc_.Version()));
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
  // The result is six only when expanding and the dimension is in SXF mode; with bSxfMode 0 it is
  // 0 and nothing extra is written.
  int32_t Parts(const TEntJwwSunpo& d) const { return expand_ && d.bSxfMode != 0 ? 6 : 0; }

  template <typename R>
  void Object(int32_t kind, const R& r) {
    Tag(kind);
    f::Record(enc_, r);
    enc_.Advance();
    if constexpr (std::is_same_v<R, TEntJwwSunpo>) {
      // The parts follow the dimension as ordinary tagged objects, which is why List counted them
      // beforehand.
      if (Parts(r) > 0) {
        ++losses_.dimensionParts;
        WriteParts(r);
      }
    }
  }

  // Extension lines and points of a dimension; the reference points become
  // temporary points.
  void WriteParts(const TEntJwwSunpo& d) {
    Object(kJwwLine, d.Ho1);
    Object(kJwwLine, d.Ho2);
    Object(kJwwTen, d.Te1);
    Object(kJwwTen, d.Te2);
    // Kt1 and Kt2 are copied, so marking them temporary leaves the document's points unchanged.
    for (TEntJwwTen t : {d.Kt1, d.Kt2}) {
      t.bKariten = 1;
      Object(kJwwTen, t);
    }
  }

  const TJwwData& d_;
  JwwEncoder& enc_;
  bool expand_;
  JwwWriteLosses& losses_;
  // Shared by the main list and all definitions, so declarations are never repeated within one
  // stream.
  uint32_t classIndex_[9] = {};
};

}  // namespace

// Looks only at the used definitions in array order. The first one numbered n decides: its ref_no
// when ref_flag is set, else n itself. A number that matches no definition gives 0.
uint32_t ChangeBlockNo(const TJwwData& doc, uint32_t n) {
  const size_t used = UsedEntries(doc.EntBlockDef, doc.EntBlockDefN);
  for (size_t i = 0; i < used; ++i) {
    const TEntJwwBlockDef& d = doc.EntBlockDef[i];
    if (d.nNumber != n) continue;
    return d.ref_flag ? static_cast<uint32_t>(d.ref_no) : n;
  }
  return 0;
}

bool WriteJwwBuffer(TJwwData& d, int32_t Ver, const JwwWriteOptions& options,
                    std::vector<uint8_t>& out, JwwWriteReport& report) {
  out.clear();
  report = JwwWriteReport{};
  if (Ver < kJwwLowestVersion || Ver > kJwwHighestVersion) {
    report.reason = JwwWriteFailure::Version;
    report.failure = "version " + std::to_string(Ver) + " cannot be written";
    return false;
  }
  try {
    d.Enthd.jwID = u"JwwData.";
    const size_t defs = UsedEntries(d.EntBlockDef, d.EntBlockDefN);
    auto written = [&](const TEntJwwBlockDef& b) { return b.ref_flag || !options.dropUnused; };
    // Definitions written are renumbered 0, 1, 2, ... in array order; the
    // first definition of a number decides.
    std::unordered_map<uint32_t, uint32_t> numbers;
    uint32_t next = 0;
    for (size_t i = 0; i < defs; ++i) {
      const TEntJwwBlockDef& b = d.EntBlockDef[i];
      // Dropped definitions map to their own number. For definitions numbered 7, 3, 9 where 3 is
      // dropped, the map is 7→0, 3→3, 9→1 and next ends at 2.
      const uint32_t to = written(b) ? next++ : b.nNumber;
      numbers.emplace(b.nNumber, to);
    }
    JwwEncoderOptions opt;
    opt.repair = true;
    opt.fileOutOpt = FileOutOption(options.FileOutOpt);
    // Version 700 files hold every string in UTF-16; older ones only know code page 932.
    opt.unicodeStrings = Ver >= 700;
    opt.losses = &report.losses;
    opt.blockNumber = [&numbers](uint32_t n) {
      const auto it = numbers.find(n);
      // Numbers that belong to no definition are written as 0.
      return it == numbers.end() ? 0u : it->second;
    };
    JwwEncoder enc(Ver, std::move(opt));
    enc.Out().reserve(64 * 1024);

    JwwHeaderImage header = HeaderImageOf(d);
    // The repair works on a copy, so the document's own header keeps its values.
    RepairHeaderImage(header, Ver);
    f::Header(enc, std::as_const(header));

    // Expansion applies only when the target is older than 420 and the document was read from 420
    // or later.
    StreamWriter w(d, enc, Ver < 420 && d.Enthd.jwVer >= 420, report.losses);
    w.List(d.entities.order, -1);

    // next equals the number of definitions that pass written, so the count matches what the loop
    // below writes.
    enc.Count(static_cast<int32_t>(next));
    for (size_t i = 0; i < defs; ++i) {
      const TEntJwwBlockDef& b = d.EntBlockDef[i];
      if (!written(b)) {
        ++report.droppedDefinitions;
        continue;
      }
      w.Tag(kBlockDefKind);
      f::BlockDefHead(enc, b);
      enc.Advance();
      // The definition's array index, not its new number, selects whose arrays the entries are
      // looked up in.
      w.List(b.entities.order, static_cast<int32_t>(i));
    }

    if (Ver >= 700) {
      // out is still empty here; the section writer fills in the report.
      if (!WriteBindImageSection(d, enc, options, report)) return false;
    } else {
      // Older targets have nowhere to store bound images, so they are only counted as lost.
      report.losses.boundImages = static_cast<int64_t>(UsedEntries(d.BindImage, d.BindImageN));
    }
    out = std::move(enc.Out());
    return true;
  } catch (const std::bad_alloc&) {
    report.reason = JwwWriteFailure::OutOfMemory;
    report.failure = "out of memory";
  } catch (const std::exception& e) {
    report.reason = JwwWriteFailure::Failure;
    report.failure = e.what();
  }
  // Every failure leaves out empty and a reason in the report.
  out.clear();
  return false;
}

// The whole buffer is encoded first, so a failed encode never touches the file. A failed
// replacement is reported as File, with its reason.
bool WriteJwwFile(TJwwData& d, const std::filesystem::path& path, int32_t version,
                  const JwwWriteOptions& options, JwwWriteReport& report) {
  std::vector<uint8_t> bytes;
  if (!WriteJwwBuffer(d, version, options, bytes, report)) return false;
  std::string why;
  if (ReplaceFileContents(path, bytes.data(), bytes.size(), &why)) return true;
  report.reason = JwwWriteFailure::File;
  report.failure = why;
  return false;
}

bool WriteJwwBuffer(TJwwData& d, int32_t version, std::vector<uint8_t>& out) {
  JwwWriteReport report;
  return WriteJwwBuffer(d, version, JwwWriteOptions{}, out, report);
}

// Any exception, including one from converting the path, becomes a plain false.
bool WriteJwwFile(TJwwData& d, const std::u16string& path, int32_t version) {
  try {
    JwwWriteReport report;
    return WriteJwwFile(d, StrToPath(path), version, JwwWriteOptions{}, report);
  } catch (...) {
    return false;
  }
}

bool JwwWriteLosses::Any() const {
  return sxfColours || sxfLineTypes || penWidths || repairedValues || unmappedChars ||
         dimensionParts || boundImages;
}

// Each loss with a positive count becomes one line, count first: 3 with version 300 gives "3 bound
// images not written (version 300 has no bound images)".
std::vector<std::string> JwwWriteLosses::Lines(int32_t version) const {
  const std::string v = "version " + std::to_string(version);
  const struct {
    int64_t n;
    std::string what;
  } items[] = {
      {sxfColours, "pen colours above 9 mapped onto pens 1 to 9 (" + v + " has no SXF colours)"},
      {sxfLineTypes, "line types above 30 mapped onto standard ones (" + v + " has no SXF line types)"},
      {penWidths, "pen widths not written (" + v + " stores none)"},
      {repairedValues, "attribute values outside what " + v + " accepts, replaced"},
      {unmappedChars, "characters code page 932 lacks, written as '?' (" + v + " has no UTF-16 text)"},
      {dimensionParts, "dimensions whose extension lines and points became separate objects (" + v +
                           " has no such parts)"},
      {boundImages, "bound images not written (" + v + " has no bound images)"},
  };
  std::vector<std::string> lines;
  for (const auto& i : items) {
    if (i.n > 0) lines.push_back(std::to_string(i.n) + " " + i.what);
  }
  return lines;
}

}  // namespace quenlo
