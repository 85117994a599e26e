#include "deliver/MarkFile.h"

#include <filesystem>
#include <utility>

#include "common/PathText.h"
#include "compare/ChangeText.h"
#include "deliver/MarkLayer.h"
#include "jww/FileReplace.h"
#include "jww/JwwRead.h"
#include "jww/JwwUnit.h"
#include "jww/JwwWrite.h"

namespace quenlo {

namespace {

// Reads a drawing whole; the reason when it stops early (marks on part of a
// drawing would drop the rest of it).
std::string Load(const std::string& path, TJwwData& doc, const JwwReadOptions& options = {}) {
  if (const JwwReadReport read = ReadJwwFile(doc, PathBytesToStr(path), options); !read) {
    return path + ": the drawing stops early (" + read.stopMessage + ")";
  }
  return {};
}

// The change boxes on NEW's own coordinates.
std::vector<RevisionMark> MarksOf(const TCompareResult& r) {
  std::vector<RevisionMark> marks;
  for (const TChange& c : r.changes) {
    TDrawBox box = c.box;
    if (r.offset && !box.Empty()) {
      box = TDrawBox::Of(box.DrawXmin + r.dx, box.DrawYmin + r.dy, box.DrawXmax + r.dx,
                         box.DrawYmax + r.dy);
    }
    marks.push_back({c.id, box});
  }
  return marks;
}

// The layer the marks go on, or the reason there is none.
std::string ChooseLayer(const TJwwData& doc, int& layer) {
  if (layer < 0) {
    layer = DefaultMarkLayer(doc);
    if (layer < 0) return "no empty, unnamed layer is left for the marks";
    return {};
  }
  const size_t held = ItemsPerLayer(doc)[static_cast<size_t>(layer)];
  if (held > 0) {
    return "layer " + LayerName(layer) + " holds " + std::to_string(held) +
           " items; name an empty layer for the marks";
  }
  return {};
}

MarkOutcome WriteMarks(MarkRequest q) {
  MarkOutcome out;
  for (const std::string& in : {q.oldPath, q.newPath}) {
    if (NamesSameFile(in, q.outPath)) {
      out.error = q.outPath + ": is " + in + "; name another file to write";
      return out;
    }
  }
  TJwwData oldDoc, newDoc;
  if (out.error = Load(q.oldPath, oldDoc); !out.error.empty()) return out;
  // NEW is written again, with every bound image it holds.
  if (out.error = Load(q.newPath, newDoc, kKeepEveryBoundImage); !out.error.empty()) return out;

  const TCompareResult r =
      CompareDrawings(oldDoc, newDoc, {q.tolerance, TCompareOptions{}.maxMove, {}});
  if (!r.bound.empty()) {
    out.error = r.boundNote;
    return out;
  }
  const std::vector<RevisionMark> marks = MarksOf(r);
  if (!marks.empty()) {
    const bool chosen = q.layer >= 0;
    if (std::string why = ChooseLayer(newDoc, q.layer); !why.empty()) {
      out.failure = chosen ? MarkFailure::Other : MarkFailure::NoFreeLayer;
      out.error = q.newPath + ": " + why;
      return out;
    }
    AddRevisionMarks(newDoc, q.layer, marks, q.label);
  }
  out.version = newDoc.Enthd.jwVer;
  JwwWriteReport report;
  std::vector<uint8_t> bytes;
  if (!WriteJwwBuffer(newDoc, out.version, {}, bytes, report)) {
    out.error = q.outPath + ": cannot write the drawing: " + report.failure;
    return out;
  }
  out.losses = report.losses.Lines(out.version);
  if (std::string why;
      !ReplaceFileContents(std::filesystem::path(q.outPath), bytes.data(), bytes.size(), &why)) {
    out.error = q.outPath + ": cannot write the drawing: " + why;
    return out;
  }
  out.marks = marks.size();
  out.layer = q.layer;
  return out;
}

}  // namespace

// Every failure has its kind; only the layer's is told apart.
MarkOutcome WriteMarkedDrawing(MarkRequest q) {
  MarkOutcome out = WriteMarks(std::move(q));
  if (!out.error.empty() && out.failure == MarkFailure::None) out.failure = MarkFailure::Other;
  return out;
}

}  // namespace quenlo
