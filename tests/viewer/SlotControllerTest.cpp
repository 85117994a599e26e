#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "session/SlotController.h"

namespace quenlo {
namespace {

// Jobs and a front end that write down what the controller asked for.
class Recorder : public SlotJobs, public SlotFrontEnd {
 public:
  uint64_t Load(int slot, const std::u16string&) override { return Note("load", slot); }
  uint64_t Draw(int slot) override { return Note("draw", slot); }
  uint64_t Compare() override { return Note("compare", 0); }
  bool Holds(int slot) const override { return holds[slot == 2 ? 1 : 0]; }
  void FitView() override { Note("fit", 0); }
  void LoadsSettled() override { Note("settled", 0); }
  void ComparisonChanged() override { ++comparisonChanges; }

  uint64_t Note(const char* what, int slot) {
    calls.push_back(slot == 0 ? std::string(what) : what + std::to_string(slot));
    return ++ticket;
  }

  bool holds[2] = {false, false};
  std::vector<std::string> calls;
  uint64_t ticket = 0;
  int comparisonChanges = 0;
};

using Calls = std::vector<std::string>;

// What the loads ask of the view once all are in: the slot rule fits for
// slot 1 only, Keep never fits, Fit always (when the drawing is taken); a
// refused load still redraws its slot; nothing happens before the last
// load reports, then one fit or one draw per slot loaded.
TEST(SlotController, LoadsSettleIntoOneFitOrTheDrawsOfTheirSlots) {
  struct Load {
    int slot;
    LoadView view;
    bool accepted;
  };
  const struct {
    const char* name;
    std::vector<Load> loads;
    Calls after;  // what follows the last report
  } cases[] = {
      {"slot 1 chosen", {{1, LoadView::SlotRule, true}}, {"fit", "settled"}},
      {"slot 2 chosen", {{2, LoadView::SlotRule, true}}, {"draw2", "settled"}},
      {"slot 1 refused", {{1, LoadView::SlotRule, false}}, {"draw1", "settled"}},
      {"reload both",
       {{1, LoadView::Keep, true}, {2, LoadView::Keep, true}},
       {"draw1", "draw2", "settled"}},
      {"command line, NEW only", {{2, LoadView::Fit, true}}, {"fit", "settled"}},
      {"command line, OLD refused",
       {{1, LoadView::Fit, false}, {2, LoadView::Fit, true}},
       {"fit", "settled"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Recorder r;
    SlotController controller(r, r);
    std::vector<uint64_t> tickets;
    for (const Load& l : c.loads) {
      controller.Open(l.slot, u"x.jww", l.view);
      tickets.push_back(r.ticket);
    }
    EXPECT_EQ(controller.LoadsPending(), static_cast<int>(c.loads.size()));
    EXPECT_TRUE(controller.Busy());
    r.calls.clear();
    for (size_t i = 0; i < c.loads.size(); ++i) {
      if (i + 1 == c.loads.size()) {
        EXPECT_TRUE(r.calls.empty());
      }
      controller.Loaded(c.loads[i].slot, tickets[i], c.loads[i].accepted);
    }
    EXPECT_EQ(r.calls, c.after);
    EXPECT_EQ(controller.LoadsPending(), 0);
  }
}

// The comparison is asked for once the loads settle with both slots
// holding a drawing; only the newest draw and comparison reports count.
TEST(SlotController, OnlyTheNewestReportsAreShown) {
  Recorder r;
  SlotController controller(r, r);
  controller.Open(1, u"old.jww");
  const uint64_t load = r.ticket;
  r.holds[0] = r.holds[1] = true;
  r.calls.clear();
  controller.Loaded(1, load, true);
  EXPECT_EQ(r.calls, (Calls{"fit", "settled", "compare"}));
  const uint64_t firstCompare = r.ticket;
  EXPECT_TRUE(controller.ComparePending());
  EXPECT_EQ(controller.Comparison(), nullptr);

  controller.Draw(1);
  const uint64_t olderDraw = r.ticket;
  controller.Draw(1);
  const uint64_t newerDraw = r.ticket;
  EXPECT_FALSE(controller.Drawn(1, olderDraw));
  EXPECT_TRUE(controller.DrawsPending());
  EXPECT_TRUE(controller.Drawn(1, newerDraw));
  EXPECT_FALSE(controller.DrawsPending());
  EXPECT_EQ(controller.DrawsAsked(), 2u);

  controller.Compare();
  const uint64_t newerCompare = r.ticket;
  auto result = std::make_shared<TCompareResult>();
  EXPECT_FALSE(controller.Compared(firstCompare, result));
  EXPECT_TRUE(controller.Busy());
  EXPECT_TRUE(controller.Compared(newerCompare, result));
  EXPECT_EQ(controller.Comparison(), result);
  EXPECT_FALSE(controller.Busy());

  // With one slot empty there is nothing to compare.
  r.holds[1] = false;
  r.calls.clear();
  controller.Compare();
  EXPECT_TRUE(r.calls.empty());
}

// Walking the changes: from none, forward is the first and back the last;
// steps wrap; a change out of range is not gone to; a new comparison
// starts from none again.
TEST(SlotController, ChangeNavigation) {
  Recorder r;
  r.holds[0] = r.holds[1] = true;
  SlotController controller(r, r);
  EXPECT_EQ(controller.StepIndex(1), -1);
  EXPECT_FALSE(controller.GoToChange(0));
  controller.Compare();
  auto result = std::make_shared<TCompareResult>();
  for (int i = 0; i < 3; ++i) {
    TChange c;
    c.id = i + 1;
    c.box = TDrawBox::Of(i, i, i + 1, i + 1);
    result->changes.push_back(c);
  }
  ASSERT_TRUE(controller.Compared(r.ticket, result));
  EXPECT_EQ(controller.StepIndex(1), 0);
  EXPECT_EQ(controller.StepIndex(-1), 2);
  const auto box = controller.GoToChange(2);
  ASSERT_TRUE(box);
  EXPECT_EQ(box->DrawXmin, 2);
  EXPECT_EQ(controller.CurrentChange(), 2);
  EXPECT_EQ(controller.StepIndex(1), 0);
  EXPECT_FALSE(controller.GoToChange(3));
  EXPECT_EQ(controller.CurrentChange(), 2);
  controller.Compare();
  EXPECT_EQ(controller.CurrentChange(), -1);
  EXPECT_EQ(controller.Comparison(), nullptr);
}

}  // namespace
}  // namespace quenlo
