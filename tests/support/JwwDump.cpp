/*
 * Dumps a document as text by running the record descriptions with DumpIo as their io. Instead of
 * encoding, DumpIo appends one line per field, applying the writer's attribute and header repairs,
 * its string cleaning and its block renumbering. DumpJww prints the sections in a fixed order:
 * header, main list, referenced definitions, block tree, bound images. DumpList visits each entity
 * of a list by kind, and when asked it follows a dimension with its parts.
 */
#include "support/JwwDump.h"

#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <type_traits>
#include <utility>

#include "common/ShiftJis.h"
#include "common/TextClean.h"
#include "jww/EntityWalk.h"
#include "jww/JwwRecordFields.h"
#include "jww/JwwRepair.h"
#include "jww/BlockTree.h"
#include "jww/JwwUnit.h"
#include "jww/JwwWrite.h"
#include "jww/UsedEntries.h"

namespace quenlo::test {

namespace {

namespace f = jwwfields;

// Prints every field a description walks, one line each.
class DumpIo {
 public:
  // Keeps references to the document and the output string, so both must outlive the object.
  DumpIo(const TJwwData& d, int32_t ver, std::string& out) : d_(d), ver_(ver), out_(out) {}

  int32_t Version() const { return ver_; }
  void U8(uint8_t v) { Line(std::to_string(v)); }
  void U16(uint16_t v) { Line(std::to_string(v)); }
  void U32(uint32_t v) { Line(std::to_string(v)); }
  void I32(int32_t v) { Line(std::to_string(v)); }
  // Both %.17g and the raw bits are printed, so values that print alike, such as 0 and -0 or two
  // NaNs, still differ.
  void F64(double v) {
    uint64_t bits;
    std::memcpy(&bits, &v, 8);
    char b[64];
    std::snprintf(b, sizeof b, "%.17g #%016" PRIx64, v, bits);
    Line(b);
  }
  template <size_t N>
  void Bytes(const uint8_t (&b)[N]) {
    std::string hex;
    char h[4];
    for (uint8_t c : b) {
      std::snprintf(h, sizeof h, "%02x", c);
      hex += h;
    }
    Line(hex);
  }
  void Str(const std::u16string& s) { Memo(DelCaretM(s)); }
  // Text runs the same cleaning as Str, then the output form chosen by the default write options'
  // FileOutOpt.
  void Text(const std::u16string& s) { Memo(ImageTextForOutput(DelCaretM(s), JwwWriteOptions{}.FileOutOpt)); }
  // Before 700 a string is what code page 932 holds of it.
  void Memo(const std::u16string& s) {
    // Before 700 the text goes through code page 932 and back, so characters it cannot hold show
    // as they would be stored.
    Line("\"" + StrToUtf8(ver_ >= 700 ? s : SjisBytesToStr(StrToSjisBytes(s))) + "\"");
  }
  void Attr(const TEntJwwAttr& in, int32_t kind) {
    // The attribute is repaired for its kind and the dump's version before printing; the pen width
    // appears only from 351 on.
    const TEntJwwAttr a = RepairAttr(in, kind, ver_);
    std::string s = "att " + std::to_string(a.lGroup) + " " + std::to_string(a.nPenStyle) + " " +
                    std::to_string(a.nPenColor);
    if (ver_ >= 351) s += " w" + std::to_string(a.nPenWidth);
    Line(s + " " + std::to_string(a.nLayer) + " " + std::to_string(a.nGLayer) + " " +
         std::to_string(a.sFlg));
  }
  // The number as ChangeBlockNo maps it, not as stored.
  void BlockNumber(uint32_t n) { Line("block " + std::to_string(ChangeBlockNo(d_, n))); }
  template <typename F>
  void Checked(F part) {
    // Runs the part without any check.
    part();
  }
  void BlockTime(const TEntJwwBlockDef& b) {
    // With the top bit set, the stored value and its tail bytes are printed; otherwise only dtime
    // is.
    if (b.dtimeStored & 0x80000000u) {
      U32(b.dtimeStored);
      Bytes(b.dtimeTail);
    } else {
      U32(b.dtime);
    }
  }
  void Magic(const std::u16string&) { Line("JwwData."); }
  // Prints the dump's target version, not the document's.
  void Ver(int32_t) { I32(ver_); }
  void PrtDpi(int32_t dpi, int32_t disp) { I32(CombinedPrtDpi(dpi, disp, ver_)); }

  void Line(const std::string& s) {
    out_ += s;
    out_ += '\n';
  }

 private:
  const TJwwData& d_;
  int32_t ver_;
  std::string& out_;
};

// A list in file order; a dimension that becomes seven objects is followed
// by its parts as they are then written.
void DumpList(DumpIo& io, const TJwwData& d, const std::vector<TEntJwwNo>& no, int32_t def,
              bool expand) {
  for (const TEntJwwNo& e : no) {
    // `def` is -1 for the main list, otherwise the definition's index.
    const TEntityRef ref{static_cast<TEntJwwKind>(e.EntType), e.EntNo, def};
    VisitEntity(d, ref, [&](const auto& r) {
      io.Line("kind " + std::to_string(e.EntType));
      f::Record(io, r);
      if constexpr (std::is_same_v<std::decay_t<decltype(r)>, TEntJwwSunpo>) {
        // Parts are added only when expansion is asked for and the dimension's SXF mode is
        // non-zero.
        if (!expand || r.bSxfMode == 0) return;
        for (const TEntJwwLine* h : {&r.Ho1, &r.Ho2}) {
          io.Line("kind 1");
          f::LineRecord(io, *h);
        }
        int part = 0;
        // Copies of the points, so marking the last two (Kt1, Kt2) as temporary leaves the
        // document untouched. With the two lines this makes six parts.
        for (TEntJwwTen t : {r.Te1, r.Te2, r.Kt1, r.Kt2}) {
          if (part++ >= 2) t.bKariten = 1;  // reference points become temporary points
          io.Line("kind 3");
          f::TenRecord(io, t);
        }
      }
    });
  }
}

}  // namespace

std::string DumpJww(const TJwwData& d, int32_t ver) {
  std::string out;
  DumpIo io(d, ver, out);
  JwwHeaderImage header = HeaderImageOf(d);
  // The header is repaired for the target version, as the writer would write it.
  RepairHeaderImage(header, ver);
  io.Line("[header]");
  f::Header(io, std::as_const(header));
  // Expansion applies only when the target is older than 420 and the document itself is from 420
  // on.
  const bool expand = ver < 420 && d.Enthd.jwVer >= 420;
  io.Line("[main list]");
  DumpList(io, d, d.entities.order, -1, expand);
  const size_t defs = UsedEntries(d.EntBlockDef, d.EntBlockDefN);
  for (size_t k = 0; k < defs; ++k) {
    const TEntJwwBlockDef& b = d.EntBlockDef[k];
    // Definitions that nothing references are skipped.
    if (!b.ref_flag) continue;
    io.Line("[definition]");
    f::BlockDefHead(io, b);
    DumpList(io, d, b.entities.order, static_cast<int32_t>(k), expand);
  }
  io.Line("[block tree]");
  ForEachUsed(d.EntBlockTree, d.EntBlockTreeN, [&](const TEntJwwBlockTree& n) {
    // The definition's ref_no, or -1 when the node has no definition.
    const int32_t def = n.defno >= 0 ? d.EntBlockDef[static_cast<size_t>(n.defno)].ref_no : -1;
    io.Line("node " + std::to_string(n.level) + " " + std::to_string(n.parent) + " " +
            std::to_string(ChangeBlockNo(d, n.no)) + " " + std::to_string(def) + " \"" +
            StrToUtf8(BlockTreeNodeName(d, n) ? *BlockTreeNodeName(d, n) : std::u16string()) +
            "\"");
    io.Attr(n.att, kJwwBlock);
    for (double v : {n.x, n.y, n.r1, n.r2, n.r3, n.r4}) io.F64(v);
  });
  io.Line("[bound images]");
  ForEachUsed(d.BindImage, d.BindImageN, [&](const TBindImageType& e) {
    // Only name and size are printed, not the image data.
    io.Line("\"" + StrToUtf8(e.Fname) + "\" " + std::to_string(e.Fsize));
  });
  return out;
}

}  // namespace quenlo::test
