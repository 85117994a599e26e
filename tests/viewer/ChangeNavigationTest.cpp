/*
 * Tests change navigation: wrapping steps, the summary and position texts, the view box of a
 * change and moving a view onto one, each as a table of cases checked in a loop.
 */
#include <gtest/gtest.h>

#include "session/ChangeNavigation.h"

namespace quenlo {
namespace {

TEST(ChangeNavigation, StepsWrapAtBothEnds) {
  // A current of -1 means no change is selected: stepping forward goes to the first, back goes to
  // the last. With no changes the answer is -1, and a position past the end steps to 0.
  const struct {
    int current, count, step, want;
  } cases[] = {
      {-1, 3, 1, 0}, {-1, 3, -1, 2}, {0, 3, 1, 1},  {2, 3, 1, 0},
      {0, 3, -1, 2}, {1, 1, 1, 0},   {0, 0, 1, -1}, {5, 3, 1, 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(StepChange(c.current, c.count, c.step), c.want)
        << c.current << " of " << c.count << " by " << c.step;
  }
}

TEST(ChangeNavigation, SummaryCountsChangesPerClass) {
  const auto changes = [](std::initializer_list<TChangeClass> classes) {
    TCompareResult r;
    for (const TChangeClass c : classes) {
      TChange ch;
      ch.cls = c;
      r.changes.push_back(ch);
    }
    return r;
  };
  using C = TChangeClass;
  TCompareResult shifted;
  // A pure shift is not a change: it only adds a note to "No differences".
  shifted.offset = true;
  shifted.dx = 10;
  shifted.dy = -2.5;
  const struct {
    const char* name;
    TCompareResult r;
    const char* want;
  } cases[] = {
      {"same", {}, "No differences"},
      {"one", changes({C::Added}), "1 change: 1 added"},
      {"classes in a fixed order, empty ones left out",
       changes({C::Text, C::Added, C::Removed, C::Added, C::Moved, C::Attributes, C::Mixed}),
       "7 changes: 1 removed, 2 added, 1 moved, 1 attributes, 1 text, 1 mixed"},
      {"every class counted",
       changes({C::MovedChanged, C::Modified, C::MovedChanged, C::Removed}),
       "4 changes: 1 removed, 1 modified, 2 moved_changed"},
      {"only a shift", shifted, "No differences; NEW shifted by (10, -2.5)"},
  };
  for (const auto& c : cases) EXPECT_EQ(ChangeSummaryText(c.r), c.want) << c.name;
  // Index 2 shows as 3: positions are counted from zero but shown from one.
  EXPECT_EQ(ChangePositionText(2, 12), "change 3 of 12");
}

// The view of a change has a margin around it; a dot gets a window of a
// fiftieth of the whole drawing, never less than 1 mm.
TEST(ChangeNavigation, ViewBoxHasAMarginAndAMinimumSize) {
  const TDrawBox whole = TDrawBox::Of(0, 0, 1000, 500);
  // The box, 100 x 50, grows by 1.4 to 140 x 70. A dot gets 1000 / 50 = 20 each way. A thin line
  // keeps 1.4 times its length with 20 across. A 2 mm drawing gives 0.04, which is raised to 1.
  const struct {
    const char* name;
    TDrawBox change, whole;
    double w, h;
  } cases[] = {
      {"a box", TDrawBox::Of(100, 100, 200, 150), whole, 140, 70},
      {"a dot", TDrawBox::Of(300, 300, 300, 300), whole, 20, 20},
      {"a thin line", TDrawBox::Of(0, 10, 100, 10), whole, 140, 20},
      {"a dot in a tiny drawing", TDrawBox::Of(1, 1, 1, 1), TDrawBox::Of(0, 0, 2, 2), 1, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const TDrawBox b = ChangeViewBox(c.change, c.whole);
    EXPECT_DOUBLE_EQ(b.DrawXmax - b.DrawXmin, c.w);
    EXPECT_DOUBLE_EQ(b.DrawYmax - b.DrawYmin, c.h);
    EXPECT_DOUBLE_EQ((b.DrawXmin + b.DrawXmax) / 2, (c.change.DrawXmin + c.change.DrawXmax) / 2);
    EXPECT_DOUBLE_EQ((b.DrawYmin + b.DrawYmax) / 2, (c.change.DrawYmin + c.change.DrawYmax) / 2);
  }
}

// Going to a change keeps the scale while the change fits, and zooms out
// when it does not.
TEST(ChangeNavigation, ShowingAChangeCentresOrZoomsOut) {
  TViewState v;
  v.ScrW = 200;
  v.ScrH = 100;
  v.WinScale = 1;
  v.WinXmin = 0;
  v.WinXmax = 200;
  v.WinYmin = 0;
  v.WinYmax = 100;
  const TDrawBox whole = TDrawBox::Of(0, 0, 1000, 1000);
  // A 20 x 10 change fits the 200 x 100 mm window, so only the centre moves, to (510, 505).
  ViewShowChange(v, TDrawBox::Of(500, 500, 520, 510), whole, false);
  EXPECT_DOUBLE_EQ(v.WinScale, 1);
  EXPECT_DOUBLE_EQ((v.WinXmin + v.WinXmax) / 2, 510);
  EXPECT_DOUBLE_EQ((v.WinYmin + v.WinYmax) / 2, 505);
  // The 400 mm change with its 1.4 margin needs at least 560 mm, wider than the 200 mm window at
  // scale 1, so the scale drops.
  ViewShowChange(v, TDrawBox::Of(0, 0, 400, 100), whole, false);
  EXPECT_LT(v.WinScale, 1);
  EXPECT_GE(v.WinXmax - v.WinXmin, 400 * 1.4 - 1e-9);
}

}  // namespace
}  // namespace quenlo
