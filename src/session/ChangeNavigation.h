#pragma once

// Walking the changes of a comparison in the window: which one is next, the
// view that shows one, and the status texts about them.

#include <string>

#include "common/DrawBox.h"
#include "compare/Compare.h"
#include "render/ViewState.h"

namespace quenlo {

// "No differences", or "12 changes: 3 removed, 4 added, 2 moved, 2 attributes,
// 1 text" (classes without changes left out); a shift of the whole drawing
// is named after the counts.
std::string ChangeSummaryText(const TCompareResult& r);

// Items per class, as quenlo-cli diff prints them: "1200 unchanged, 3 removed,
// 4 added, 2 moved, 2 attributes, 1 text", the rarer classes only when present.
std::string ItemSummaryText(const TCompareSummary& s);

// Items drawn in the changed colour: moved, attributes, text, modified and
// moved with changes.
size_t ChangedItems(const TCompareSummary& s);

// "change 3 of 12" for the change at index 2 of 12.
std::string ChangePositionText(int index, int count);

// The status line of a comparison: its summary and its items, led by the
// change gone to when there is one ("change 3 of 12 — moved: line … ·
// 12 changes: … · items: 1200 unchanged, …").
std::string ChangeStatusText(const TCompareResult& r, int current);

// The index step changes away from current, wrapping at both ends; from no
// change (current < 0) the first step forward is the first change and the
// first step back the last one. -1 when there are none.
int StepChange(int current, int count, int step);

// The part of the drawing that shows a change: its box with a margin of a
// fifth of its size on each side, and never smaller than a fiftieth of the
// whole drawing (at least 1 mm), so that a dot or a short line still shows
// its surroundings.
TDrawBox ChangeViewBox(const TDrawBox& change, const TDrawBox& whole);

// Brings a change into the view: zoom fits the view to ChangeViewBox;
// otherwise the view keeps its scale and centres on the change, zooming out
// only when the change would not fit.
void ViewShowChange(TViewState& v, const TDrawBox& change, const TDrawBox& whole, bool zoom);

}  // namespace quenlo
