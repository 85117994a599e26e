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

// A failure: its kind, the file and the detail, and the English line.
void Fail(MarkOutcome& out, MarkFailure failure, const std::string& path, std::string detail,
          std::string error) {
  out.failure = failure;
  out.path = path;
  out.detail = std::move(detail);
  out.error = std::move(error);
}

// Reads a drawing whole; false, with the reason, when it stops early (marks
// on part of a drawing would drop the rest of it).
bool Load(MarkOutcome& out, const std::string& path, TJwwData& doc,
          const JwwReadOptions& options = {}) {
  if (const JwwReadReport read = ReadJwwFile(doc, PathBytesToStr(path), options); !read) {
    Fail(out, MarkFailure::ReadStopped, path, read.stopMessage,
         path + ": the drawing stops early (" + read.stopMessage + ")");
    return false;
  }
  return true;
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

// The layer the marks go on; false, with the reason, when there is none.
bool ChooseLayer(MarkOutcome& out, const std::string& newPath, const TJwwData& doc, int& layer) {
  if (layer < 0) {
    layer = DefaultMarkLayer(doc);
    if (layer >= 0) return true;
    Fail(out, MarkFailure::NoFreeLayer, newPath, {},
         newPath + ": no empty, unnamed layer is left for the marks");
    return false;
  }
  const size_t held = ItemsPerLayer(doc)[static_cast<size_t>(layer)];
  if (held == 0) return true;
  Fail(out, MarkFailure::LayerHolds, newPath, LayerName(layer),
       newPath + ": layer " + LayerName(layer) + " holds " + std::to_string(held) +
           " items; name an empty layer for the marks");
  out.items = held;
  return false;
}

}  // namespace

MarkOutcome WriteMarkedDrawing(MarkRequest q) {
  MarkOutcome out;
  for (const std::string& in : {q.oldPath, q.newPath}) {
    if (NamesSameFile(in, q.outPath)) {
      Fail(out, MarkFailure::OutIsInput, q.outPath, in,
           q.outPath + ": is " + in + "; name another file to write");
      return out;
    }
  }
  TJwwData oldDoc, newDoc;
  // NEW is written again, with every bound image it holds.
  if (!Load(out, q.oldPath, oldDoc) || !Load(out, q.newPath, newDoc, kKeepEveryBoundImage)) {
    return out;
  }

  const TCompareResult r =
      CompareDrawings(oldDoc, newDoc, {q.tolerance, TCompareOptions{}.maxMove, {}});
  if (!r.bound.empty()) {
    Fail(out, MarkFailure::Bound, q.newPath, r.bound, r.boundNote);
    return out;
  }
  const std::vector<RevisionMark> marks = MarksOf(r);
  if (!marks.empty()) {
    if (!ChooseLayer(out, q.newPath, newDoc, q.layer)) return out;
    AddRevisionMarks(newDoc, q.layer, marks, q.label);
  }
  out.version = newDoc.Enthd.jwVer;
  JwwWriteReport report;
  std::vector<uint8_t> bytes;
  if (!WriteJwwBuffer(newDoc, out.version, {}, bytes, report)) {
    Fail(out, MarkFailure::NotWritten, q.outPath, report.failure,
         q.outPath + ": cannot write the drawing: " + report.failure);
    return out;
  }
  out.losses = report.losses.Lines(out.version);
  if (std::string why;
      !ReplaceFileContents(std::filesystem::path(q.outPath), bytes.data(), bytes.size(), &why)) {
    Fail(out, MarkFailure::NotWritten, q.outPath, why,
         q.outPath + ": cannot write the drawing: " + why);
    return out;
  }
  out.marks = marks.size();
  out.layer = q.layer;
  return out;
}

}  // namespace quenlo
