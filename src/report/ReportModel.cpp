/*
 * Builds the plain report model from a comparison result. It copies the tolerance and offset,
 * turns the summary into the counts to print, and words each change in the requested language. It
 * widens each change's box to cover its NEW place when NEW was shifted, merges equal field changes
 * across the change's items, and caps how many changes get a page. FileDateText is a separate
 * helper for a file's modification time.
 */
#include "report/ReportModel.h"

#include <sys/stat.h>

#include <algorithm>
#include <ctime>
#include <unordered_map>
#include <utility>

#include "report/ReportDescriptionJa.h"
#include "report/ReportTexts.h"

namespace quenlo {

std::vector<ReportCount> ReportCounts(const TCompareSummary& s) {
  // These six classes are always listed, in this order, even at zero.
  std::vector<ReportCount> counts = {{"unchanged", s.unchanged},   {"removed", s.removed},
                                     {"added", s.added},           {"moved", s.moved},
                                     {"attributes", s.attributes}, {"text", s.text}};
  const ReportCount rare[] = {{"modified", s.modified},
                              {"moved_changed", s.movedChanged},
                              {"grouped", s.grouped},
                              {"exploded", s.exploded},
                              {"renamed", s.renamed}};
  // The rarer classes are appended in the listed order, and only when nonzero.
  for (const ReportCount& c : rare) {
    if (c.items > 0) counts.push_back(c);
  }
  return counts;
}

ReportModel BuildReportModel(const TCompareResult& result, std::array<ReportDrawing, 2> drawings,
                             size_t maxPages, ReportLang lang) {
  ReportModel m;
  m.drawings = std::move(drawings);
  m.tolerance = result.tolerance;
  m.offset = result.offset;
  m.dx = result.dx;
  m.dy = result.dy;
  m.counts = ReportCounts(result.summary);
  m.boundNote = BoundText(lang, result);
  m.changes.reserve(result.changes.size());
  for (const TChange& c : result.changes) {
    ReportChange rc{c.id, c.cls,
                    lang == ReportLang::Ja ? DescribeChangeJa(c.items) : c.description, c.box, {}};
    // NEW shifted as a whole: the change stands at both places.
    if (result.offset && !c.box.Empty()) {
      // The box already covers the OLD place. The same box shifted by dx, dy is added: with box
      // (0, 0)–(10, 10) and dx = 100, (100, 0)–(110, 10) joins it.
      rc.box.Add(TDrawBox::Of(c.box.DrawXmin + result.dx, c.box.DrawYmin + result.dy,
                              c.box.DrawXmax + result.dx, c.box.DrawYmax + result.dy));
    }
    std::unordered_map<std::string, size_t> seen;  // field, old and new -> index in rc.fields
    for (const TChangedItem& item : c.items) {
      for (const TFieldChange& f : item.fields) {
        // The NUL separators keep ("ab", "c") and ("a", "bc") from making the same key. Fields are
        // gathered across all items of the change, in first-seen order.
        std::string key = std::string(f.field) + '\0' + f.oldValue + '\0' + f.newValue;
        // try_emplace inserts only a key not yet seen. Its value is the index the new field will
        // take in rc.fields.
        const auto [at, added] = seen.try_emplace(std::move(key), rc.fields.size());
        if (added) {
          rc.fields.push_back({f.field, f.oldValue, f.newValue});
        } else {
          // A repeat of the same field, old and new value counts one more item on the existing
          // entry.
          ++rc.fields[at->second].items;
        }
      }
    }
    m.changes.push_back(std::move(rc));
  }
  // Capping at the change count keeps LeftOut() from going below zero.
  m.pagedChanges = std::min(maxPages, m.changes.size());
  return m;
}

std::string FileDateText(const std::string& path) {
  struct stat st {};
  // A path that cannot be stat'ed gives an empty date, which ReportFacts leaves out.
  if (::stat(path.c_str(), &st) != 0) return {};
  std::tm local{};
  // localtime_r writes into local rather than into shared static storage.
  if (localtime_r(&st.st_mtime, &local) == nullptr) return {};
  char text[32];
  // strftime returns 0 when the text does not fit. "YYYY-MM-DD HH:MM" is 16 characters for a
  // four-digit year, well within 32.
  const size_t n = std::strftime(text, sizeof text, "%Y-%m-%d %H:%M", &local);
  return std::string(text, n);
}

}  // namespace quenlo
