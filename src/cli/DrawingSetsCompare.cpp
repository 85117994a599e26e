/*
 * Compares the drawings of two folders. CompareSetDrawing reads one SetDrawing's files and parses
 * them. It turns the comparison into a SetOutcome holding a status, a summary or error line, and,
 * on request, diff's JSON document and the result itself. CompareSetsInOrder runs it on worker
 * threads that take indices from a shared counter and store outcomes by index. Meanwhile the
 * calling thread waits for each index in turn and hands it to emit. Outcomes are shrunk once
 * emitted, so large data stays only for drawings finished ahead of their turn.
 */
#include "cli/DrawingSetsCompare.h"

#include <atomic>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <optional>
#include <system_error>
#include <thread>

#include "cli/DiffCommand.h"
#include "cli/InputFile.h"
#include "common/PathText.h"
#include "compare/ChangeText.h"
#include "jww/JwwRead.h"
#include "jww/JwwStream.h"
#include "jww/JwwUnit.h"

namespace quenlo {

namespace fs = std::filesystem;

const char* SetStatusName(SetStatus s) {
  switch (s) {
    case SetStatus::Same:
      return "same";
    case SetStatus::Changed:
      return "changed";
    case SetStatus::Added:
      return "added";
    case SetStatus::Removed:
      return "removed";
    case SetStatus::Error:
      return "error";
  }
  // Reached only for a value outside the enum.
  return "";
}

namespace {

// A drawing's bytes; why they cannot be had, or empty.
std::string ReadBytes(const fs::path& path, std::vector<uint8_t>& bytes) {
  const std::string shown = path.string();
  if (std::string why = InputProblem(shown); !why.empty()) return shown + ": " + why;
  // InputProblem is asked first, so a path it rejects is never opened; either reason is prefixed
  // with the path.
  if (std::string why; !ReadWholeFile(PathToStr(path), bytes, &why)) return shown + ": " + why;
  return {};
}

// Why the drawing cannot be compared; empty when it was read whole.
std::string ParseDrawing(const fs::path& path, const std::vector<uint8_t>& bytes, TJwwData& doc) {
  // Unlike diff with two files, a drawing that stops early is an error here rather than being
  // compared in part.
  if (const JwwReadReport read = ReadJwwBuffer(doc, bytes.data(), bytes.size()); !read) {
    return path.string() + ": reading stopped early (" + read.stopMessage + ")";
  }
  return {};
}

std::string SummaryText(const TCompareResult& r) {
  const TCompareSummary& s = r.summary;
  const std::pair<size_t, const char*> counts[] = {{s.removed, "removed"},
                                                   {s.added, "added"},
                                                   {s.moved, "moved"},
                                                   {s.attributes, "attributes"},
                                                   {s.text, "text"},
                                                   {s.modified, "modified"},
                                                   {s.movedChanged, "moved and changed"},
                                                   {s.grouped, "grouped"},
                                                   {s.exploded, "exploded"},
                                                   {s.renamed, "renamed"}};
  std::string parts;
  for (const auto& [n, what] : counts) {
    // Only nonzero counts are named, in this fixed order: removed 1 and added 2 give "1 removed, 2
    // added".
    if (n > 0) parts += (parts.empty() ? "" : ", ") + std::to_string(n) + " " + what;
  }
  std::string t;
  if (!r.changes.empty()) {
    // With three changes this reads "3 changes (1 removed, 2 added)"; a single change reads "1
    // change (...)".
    t = std::to_string(r.changes.size()) + (r.changes.size() == 1 ? " change" : " changes") + " (" +
        parts + ")";
  }
  if (r.offset) {
    // The shift is appended, or stands alone when there are no changes; a result with neither
    // leaves the detail empty.
    t += (t.empty() ? "" : ", ") + std::string("NEW offset by (") + FormatNumber(r.dx) + ", " +
         FormatNumber(r.dy) + ")";
  }
  return t;
}

}  // namespace

SetOutcome CompareSetDrawing(const SetCompareOptions& a, const SetDrawing& d) {
  // An ambiguous key is an error before any file is read; its message already names the files.
  if (!d.ambiguity.empty()) return {SetStatus::Error, d.ambiguity, {}, {}};
  const fs::path oldPath = a.oldDir / d.oldName, newPath = a.newDir / d.newName;
  std::vector<uint8_t> oldBytes, newBytes;
  TJwwData oldDoc, newDoc;
  // A drawing only one set holds is still read: a damaged one is told.
  if (!d.oldName.empty()) {
    // Both sides are read before either is parsed, so an unreadable file is reported ahead of a
    // damaged one.
    if (std::string why = ReadBytes(oldPath, oldBytes); !why.empty())
      return {SetStatus::Error, why, {}, {}};
  }
  if (!d.newName.empty()) {
    if (std::string why = ReadBytes(newPath, newBytes); !why.empty())
      return {SetStatus::Error, why, {}, {}};
  }
  // Most sheets of a new issue are copies of the old: one read shows it whole.
  const bool copy = d.Paired() && oldBytes == newBytes;
  // For a byte-identical pair only NEW is parsed, which is enough to catch a damaged file.
  if (!d.oldName.empty() && !copy) {
    if (std::string why = ParseDrawing(oldPath, oldBytes, oldDoc); !why.empty())
      return {SetStatus::Error, why, {}, {}};
  }
  if (!d.newName.empty()) {
    if (std::string why = ParseDrawing(newPath, newBytes, newDoc); !why.empty())
      return {SetStatus::Error, why, {}, {}};
  }
  // Added and removed drawings end here, after their one side parsed, with no detail and no JSON.
  if (!d.Paired()) return {d.oldName.empty() ? SetStatus::Added : SetStatus::Removed, {}, {}, {}};
  if (copy) {
    SetOutcome o{SetStatus::Same, {}, {}, {}};
    if (a.json)
      o.json = DiffResultJson(oldPath.string(), newPath.string(),
                              CompareDrawings(newDoc, newDoc, a.compare), a.compare.maxMove);
    return o;
  }
  // Held by shared_ptr so the outcome can keep it without another copy when keepResults asks.
  auto r = std::make_shared<const TCompareResult>(CompareDrawings(oldDoc, newDoc, a.compare));
  // A comparison that reached its work bound is an error for this drawing, with the bound's note
  // as detail.
  if (!r->bound.empty()) return {SetStatus::Error, r->boundNote, {}, {}};
  SetOutcome o{r->Same() ? SetStatus::Same : SetStatus::Changed, {}, {}, {}};
  if (!r->Same()) o.detail = SummaryText(*r);
  if (a.json) o.json = DiffResultJson(oldPath.string(), newPath.string(), *r, a.compare.maxMove);
  if (a.keepResults) o.result = std::move(r);
  return o;
}

void CompareSetsInOrder(const SetCompareOptions& a, const std::vector<SetDrawing>& drawings,
                        int jobs, const SetEmit& emit, const SetProgress& progress) {
  const size_t n = drawings.size();
  std::vector<std::optional<SetOutcome>> outcomes(n);
  std::mutex lock;
  std::condition_variable ready;
  std::atomic<size_t> next{0};
  size_t finished = 0;
  auto work = [&] {
    // next++ is atomic, so each index is taken by exactly one worker; a worker stops once it draws
    // n or more.
    for (size_t i = next++; i < n; i = next++) {
      SetOutcome o;
      try {
        o = CompareSetDrawing(a, drawings[i]);
      } catch (const std::exception& e) {  // out of memory on a huge drawing
        o = {SetStatus::Error, e.what(), {}, {}};
      }
      // Storing, counting and calling progress happen under the lock, so progress calls never
      // overlap and finished counts each drawing once.
      const std::lock_guard<std::mutex> hold(lock);
      outcomes[i] = std::move(o);
      progress(++finished, n, drawings[i]);
      // Only the printing thread waits on ready, so one notification is enough.
      ready.notify_one();
    }
  };
  // This thread only prints, so output follows the work as it finishes.
  std::vector<std::thread> threads;
  try {
    // If thread creation fails part way, the threads already started do all the work.
    for (int t = 0; t < jobs; ++t) threads.emplace_back(work);
  } catch (const std::system_error&) {  // no more threads to be had: fewer do
  }
  // With no thread at all, the caller does every comparison itself first, and each wait below then
  // returns at once.
  if (threads.empty()) work();
  // The threads are joined whatever emit does.
  std::exception_ptr failed;
  for (size_t i = 0; i < n && !failed; ++i) {
    std::unique_lock<std::mutex> hold(lock);
    // Waits until outcome i is stored; later ones may already be done and wait their turn.
    ready.wait(hold, [&] { return outcomes[i].has_value(); });
    try {
      // emit runs with the lock held, so a worker finishing meanwhile blocks until it returns;
      // emit and progress never run together.
      emit(drawings[i], *outcomes[i]);
    } catch (...) {
      failed = std::current_exception();
      // A failing emit stops workers taking new drawings; those already started finish, and
      // nothing more is emitted.
      next = n;
    }
    // The document and result are freed once emitted; the optional stays filled, so it still reads
    // as done.
    outcomes[i]->json.clear();
    outcomes[i]->json.shrink_to_fit();
    outcomes[i]->result.reset();
  }
  for (std::thread& t : threads) t.join();
  // The exception from emit reaches the caller only after every thread has been joined.
  if (failed) std::rethrow_exception(failed);
}

}  // namespace quenlo
