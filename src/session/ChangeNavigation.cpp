/*
 * Turns a comparison result into status-bar texts and picks the view for one change while the user
 * steps through the changes. StepChange keeps the current index inside the list, ChangeStatusText
 * reads that index, and ViewShowChange frames the change through ChangeViewBox in the window's
 * view state.
 */
#include "session/ChangeNavigation.h"

#include <algorithm>
#include <map>
#include <cstdio>
#include <utility>

#include "viewer/ViewWindow.h"

namespace quenlo {

namespace {

std::string Count(size_t n, const char* one, const char* many) {
  return std::to_string(n) + " " + (n == 1 ? one : many);
}

// %.6g keeps six significant digits, so 12.3456789 prints as 12.3457 and a whole number prints
// without a fraction.
std::string Number(double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.6g", v);
  return buf;
}

}  // namespace

std::string ChangeSummaryText(const TCompareResult& r) {
  // Same() is checked first; a result that is not Same but has no change entries still reads "No
  // differences", followed by the offset when there is one.
  if (r.Same()) return "No differences";
  std::string text;
  if (r.changes.empty()) {
    text = "No differences";
  } else {
    // Every class there is, in the order of their kinds, so the counts
    // always add up to the total.
    std::map<TChangeClass, size_t> perClass;
    for (const TChange& ch : r.changes) ++perClass[ch.cls];
    text = Count(r.changes.size(), "change", "changes") + ":";
    const char* sep = " ";
    for (const auto& [c, n] : perClass) {
      text += sep + std::to_string(n) + " " + ChangeClassName(c);
      sep = ", ";
    }
  }
  if (r.offset) text += "; NEW shifted by (" + Number(r.dx) + ", " + Number(r.dy) + ")";
  return text;
}

std::string ItemSummaryText(const TCompareSummary& s) {
  std::string text = std::to_string(s.unchanged) + " unchanged, " + std::to_string(s.removed) +
                     " removed, " + std::to_string(s.added) + " added, " +
                     std::to_string(s.moved) + " moved, " + std::to_string(s.attributes) +
                     " attributes, " + std::to_string(s.text) + " text";
  // Classes most revisions do not have are named only when they do.
  const std::pair<size_t, const char*> rare[] = {{s.modified, "modified"},
                                                 {s.movedChanged, "moved and changed"},
                                                 {s.grouped, "grouped"},
                                                 {s.exploded, "exploded"},
                                                 {s.renamed, "renamed"}};
  for (const auto& [n, name] : rare) {
    if (n > 0) text += ", " + std::to_string(n) + " " + name;
  }
  return text;
}

// Unchanged, removed and added items and the block classes (grouped, exploded, renamed) are left
// out of this sum.
size_t ChangedItems(const TCompareSummary& s) {
  return s.moved + s.attributes + s.text + s.modified + s.movedChanged;
}

std::string ChangePositionText(int index, int count) {
  return "change " + std::to_string(index + 1) + " of " + std::to_string(count);
}

std::string ChangeStatusText(const TCompareResult& r, int current) {
  const int count = static_cast<int>(r.changes.size());
  const std::string summary = ChangeSummaryText(r) + " · items: " + ItemSummaryText(r.summary);
  // An index outside the list, such as -1 for no change chosen, gives the summary alone.
  if (current < 0 || current >= count) return summary;
  const TChange& c = r.changes[static_cast<size_t>(current)];
  return ChangePositionText(current, count) + " — " + ChangeClassName(c.cls) + ": " +
         c.description + " · " + summary;
}

int StepChange(int current, int count, int step) {
  if (count <= 0) return -1;
  if (current < 0 || current >= count) return step >= 0 ? 0 : count - 1;
  // Adding count before the second modulo lifts a negative remainder into range: from 0 with step
  // -1 among 5 changes, (-1 % 5 + 5) % 5 is 4, the last change.
  return ((current + step) % count + count) % count;
}

TDrawBox ChangeViewBox(const TDrawBox& change, const TDrawBox& whole) {
  double w = change.DrawXmax - change.DrawXmin;
  double h = change.DrawYmax - change.DrawYmin;
  // With a drawing 1000 wide, least becomes 20; a change 10 by 2 then gets a 20 by 20 box instead
  // of 14 by 2.8.
  double least = 1;
  if (!whole.Empty()) {
    least = std::max(
        least, std::max(whole.DrawXmax - whole.DrawXmin, whole.DrawYmax - whole.DrawYmin) / 50);
  }
  w = std::max(w * 1.4, least);
  h = std::max(h * 1.4, least);
  const double cx = (change.DrawXmin + change.DrawXmax) / 2;
  const double cy = (change.DrawYmin + change.DrawYmax) / 2;
  return TDrawBox::Of(cx - w / 2, cy - h / 2, cx + w / 2, cy + h / 2);
}

void ViewShowChange(TViewState& v, const TDrawBox& change, const TDrawBox& whole, bool zoom) {
  if (change.Empty()) return;
  const TDrawBox b = ChangeViewBox(change, whole);
  // fits compares the padded box with the view's current drawing extent; only when both sides fit
  // can the view just move and keep its scale.
  const bool fits = b.DrawXmax - b.DrawXmin <= v.WinXmax - v.WinXmin &&
                    b.DrawYmax - b.DrawYmin <= v.WinYmax - v.WinYmin;
  if (zoom || !fits) {
    ViewZoomBox(v, b.DrawXmin, b.DrawYmin, b.DrawXmax, b.DrawYmax);
  } else {
    ViewMove(v, (b.DrawXmin + b.DrawXmax) / 2, (b.DrawYmin + b.DrawYmax) / 2);
  }
}

}  // namespace quenlo
