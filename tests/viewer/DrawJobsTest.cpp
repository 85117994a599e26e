#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <new>
#include <stdexcept>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "support/JwwBuilder.h"
#include "support/LineDrawing.h"
#include "support/TestFiles.h"
#include "viewer/DrawJobs.h"
#include "viewer/ViewWindow.h"

namespace quenlo {
namespace {

namespace fs = std::filesystem;
using test::LineDrawing;
using test::MakeLine;
using test::ManyWideLines;

// The nice value of the calling thread.
int ThreadNice() { return getpriority(PRIO_PROCESS, static_cast<id_t>(gettid())); }

class DrawJobsTest : public ::testing::Test {
 protected:
  DrawJobsTest() {
    jobs = std::make_unique<DrawJobs>(DrawJobs::Listener{[this](LoadDone d) {
                                                           std::lock_guard lock(m);
                                                           loads.push_back(std::move(d));
                                                           workerNice.push_back(ThreadNice());
                                                         },
                                                         [this](LayerDone d) {
                                                           std::lock_guard lock(m);
                                                           layers.push_back(std::move(d));
                                                         },
                                                         [this](CompareDone d) {
                                                           std::lock_guard lock(m);
                                                           compares.push_back(std::move(d));
                                                         }});
  }

  std::u16string Write(const std::string& name, const std::vector<TEntJwwLine>& lines) {
    const fs::path p = temp.path() / name;
    test::WriteFileBytes(p, LineDrawing(lines));
    return p.u16string();
  }

  static LoadRequest Request(const std::u16string& path) { return {path, ImportSwitches{}, {}}; }

  // Loads and waits, as quenlo-cli does; the drawing goes to the session.
  void LoadNow(int slot, const std::u16string& path) {
    jobs->Load(slot, Request(path));
    jobs->WaitIdle();
    session.Publish(slot, loads.back().drawing);
  }

  // A drawing of its own loaded and waited for, not published.
  SharedSlot Loaded(const std::u16string& path) {
    jobs->Load(1, Request(path));
    jobs->WaitIdle();
    return loads.back().drawing;
  }

  TViewState Shifted(double dx) const {
    TViewState v = session.View;
    v.WinXmin += dx;
    v.WinXmax += dx;
    return v;
  }

  test::TempFolder temp{"quenlo-jobs-test"};
  TSession session{200, 100};
  std::mutex m;
  std::vector<LoadDone> loads;
  std::vector<LayerDone> layers;
  std::vector<CompareDone> compares;
  std::vector<int> workerNice;     // of the worker that reported each load
  std::unique_ptr<DrawJobs> jobs;  // last: its workers go first
};

TEST_F(DrawJobsTest, BothSlotsLoadSideBySideAndTheFitCoversBoth) {
  const uint64_t t1 = jobs->Load(1, Request(Write("a.jww", {MakeLine(0, 0, 100, 50)})));
  const uint64_t t2 = jobs->Load(2, Request(Write("b.jww", {MakeLine(300, -20, 320, 10)})));
  jobs->WaitIdle();
  ASSERT_EQ(loads.size(), 2u);
  for (const LoadDone& d : loads) {
    EXPECT_EQ(d.result, SlotLoadResult::Complete);
    EXPECT_EQ(d.ticket, d.slot == 1 ? t1 : t2);
    EXPECT_FALSE(d.fault);
    session.Publish(d.slot, d.drawing);
  }
  const TDrawBox fit = session.FitBox();
  EXPECT_EQ(fit.DrawXmin, 0);
  EXPECT_EQ(fit.DrawYmin, -20);
  EXPECT_EQ(fit.DrawXmax, 320);
  EXPECT_EQ(fit.DrawYmax, 50);

  ViewFit(session.View, fit);
  const uint64_t d1 = jobs->Draw(1, session.Shared(1), {session.View, 0xFFFF0000u});
  const uint64_t d2 = jobs->Draw(2, session.Shared(2), {session.View, std::nullopt});
  jobs->WaitIdle();
  ASSERT_EQ(layers.size(), 2u);
  for (const LayerDone& d : layers) {
    EXPECT_EQ(d.ticket, d.slot == 1 ? d1 : d2);
    EXPECT_EQ(d.image.size(), QSize(200, 100));
    EXPECT_FALSE(d.report.cancelled);
    // Each slot draws its own drawing only, in its own colour.
    const QImage alone =
        RenderLayer(session.Slot(d.slot), session.View,
                    d.slot == 1 ? std::optional<uint32_t>(0xFFFF0000u) : std::nullopt);
    EXPECT_EQ(d.image, alone) << d.slot;
  }
}

// What fitting fits: both slots' extents, a slot without any adding nothing,
// the start extents while neither has any.
TEST(FitBox, UnionOfTheSlotsWithExtents) {
  const TDrawBox a = TDrawBox::Of(0, 0, 10, 5), b = TDrawBox::Of(-4, 2, 3, 9);
  const struct {
    const char* name;
    TSlotFacts one, two;
    TDrawBox want;
  } cases[] = {
      {"nothing loaded", {}, {}, TDrawBox::Of(-200, -200, 200, 200)},
      {"slot 1", {kJwwDrawingType, a}, {}, a},
      {"slot 2", {}, {kJwwDrawingType, b}, b},
      {"both", {kJwwDrawingType, a}, {kJwwDrawingType, b}, TDrawBox::Of(-4, 0, 10, 9)},
      {"an empty drawing beside", {kJwwDrawingType, a}, {kJwwDrawingType, TDrawBox()}, a},
      {"both empty",
       {kJwwDrawingType, {}},
       {kJwwDrawingType, {}},
       TDrawBox::Of(-200, -200, 200, 200)},
  };
  TSession s(100, 100);
  const auto slotOf = [](const TSlotFacts& f) {
    auto slot = std::make_shared<TSlot>();
    slot->JwType = f.JwType;
    slot->Draw = f.Draw;
    return slot;
  };
  for (const auto& c : cases) {
    s.Publish(1, slotOf(c.one));
    s.Publish(2, slotOf(c.two));
    const TDrawBox got = s.FitBox();
    EXPECT_EQ(got.DrawXmin, c.want.DrawXmin) << c.name;
    EXPECT_EQ(got.DrawYmin, c.want.DrawYmin) << c.name;
    EXPECT_EQ(got.DrawXmax, c.want.DrawXmax) << c.name;
    EXPECT_EQ(got.DrawYmax, c.want.DrawYmax) << c.name;
  }
}

// Rapid view changes while a long draw runs: the running draw is cancelled,
// waiting ones are replaced, nothing cancelled is reported, and the last
// report is the newest view's image.
TEST_F(DrawJobsTest, NewerDrawsCancelOlderOnesAndOnlyTheNewestArrives) {
  LoadNow(1, Write("many.jww", ManyWideLines()));
  ViewFit(session.View, session.FitBox());
  std::vector<uint64_t> tickets;
  for (int i = 0; i < 5; ++i) {
    tickets.push_back(jobs->Draw(1, session.Shared(1), {Shifted(i), std::nullopt}));
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  jobs->WaitIdle();
  ASSERT_FALSE(layers.empty());
  EXPECT_LT(layers.size(), tickets.size());
  for (const LayerDone& d : layers) EXPECT_FALSE(d.report.cancelled);
  const LayerDone& last = layers.back();
  EXPECT_EQ(last.ticket, tickets.back());
  EXPECT_EQ(last.view.WinXmin, Shifted(4).WinXmin);
  EXPECT_EQ(last.image, RenderLayer(session.Slot(1), Shifted(4), std::nullopt));
}

// A load of a slot stops that slot's running draw; the draw reads the
// drawing it was handed, which the load leaves as it is, so if it reports
// at all it reports the whole old drawing. The other slot's draw goes on.
TEST_F(DrawJobsTest, LoadStopsItsSlotsDrawButNotTheOther) {
  const std::u16string many = Write("many.jww", ManyWideLines());
  LoadNow(1, many);
  LoadNow(2, many);
  loads.clear();
  ViewFit(session.View, session.FitBox());
  const QImage before = RenderLayer(session.Slot(1), session.View, std::nullopt);
  const uint64_t first = jobs->Draw(1, session.Shared(1), {session.View, std::nullopt});
  const uint64_t other = jobs->Draw(2, session.Shared(2), {session.View, std::nullopt});
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  jobs->Load(1, Request(Write("one.jww", {MakeLine(0, 0, 10, 10)})));
  jobs->WaitIdle();

  ASSERT_EQ(loads.size(), 1u);
  EXPECT_EQ(loads[0].result, SlotLoadResult::Complete);
  EXPECT_EQ(loads[0].drawing->Doc.entities.line.size(), 1u);
  EXPECT_GT(session.Slot(1).Doc.entities.line.size(),
            1u);  // published by the caller, not by the load
  int others = 0;
  for (const LayerDone& d : layers) {
    if (d.slot == 2) {
      EXPECT_EQ(d.ticket, other);
      ++others;
    } else {
      EXPECT_EQ(d.ticket, first);
      EXPECT_FALSE(d.report.cancelled);
      EXPECT_EQ(d.image, before);
    }
  }
  EXPECT_EQ(others, 1);
}

// The workers give way to the thread that asks (the UI thread) and to the
// display server it waits on: they run below its priority.
TEST_F(DrawJobsTest, WorkersRunBelowTheCallersPriority) {
  if (ThreadNice() >= 19) GTEST_SKIP() << "the tests already run at the lowest priority";
  LoadNow(1, Write("a.jww", {MakeLine(0, 0, 100, 50)}));
  LoadNow(2, Write("b.jww", {MakeLine(0, 0, 100, 50)}));
  ASSERT_EQ(workerNice.size(), 2u);
  for (const int nice : workerNice) EXPECT_GT(nice, ThreadNice());
}

TEST_F(DrawJobsTest, RefusedLoadReportsWhyAndPublishesNothing) {
  jobs->Load(1, Request((temp.path() / "gone.jww").u16string()));
  jobs->WaitIdle();
  ASSERT_EQ(loads.size(), 1u);
  EXPECT_EQ(loads[0].result, SlotLoadResult::Missing);
  EXPECT_FALSE(loads[0].fault);
  EXPECT_EQ(loads[0].drawing, nullptr);
}

// Whatever a load throws stays on its worker: the load reports the failure
// by kind, publishes nothing, and the worker goes on with the next load.
TEST_F(DrawJobsTest, LoadFailuresAreReportedByKindAndTheWorkerGoesOn) {
  const std::u16string good = Write("good.jww", {MakeLine(0, 0, 100, 50)});
  const struct {
    const char* name;
    std::function<void()> fail;
    JobFailure kind;
  } cases[] = {
      {"allocation", [] { throw std::bad_alloc(); }, JobFailure::OutOfMemory},
      {"list too long", [] { std::vector<int>().reserve(~size_t{0}); }, JobFailure::OutOfMemory},
      {"file system",
       [] {
         throw std::filesystem::filesystem_error(
             "read", std::make_error_code(std::errc::io_error));
       },
       JobFailure::Io},
      {"decoding", [] { throw std::out_of_range("record"); }, JobFailure::DamagedFile},
  };
  for (const auto& c : cases) {
    loads.clear();
    jobs->SetLoader([&](const LoadRequest& r) {
      LoadOutcome out = LoadDrawing(r);
      c.fail();
      return out;
    });
    jobs->Load(1, Request(good));
    jobs->SetLoader(LoadDrawing);
    jobs->Load(1, Request(good));
    jobs->WaitIdle();
    ASSERT_EQ(loads.size(), 2u) << c.name;
    EXPECT_EQ(loads[0].fault.kind, c.kind) << c.name;
    EXPECT_FALSE(FaultText(loads[0].fault).empty()) << c.name;
    EXPECT_EQ(loads[0].drawing, nullptr) << c.name;
    EXPECT_FALSE(loads[1].fault) << c.name;
    ASSERT_NE(loads[1].drawing, nullptr) << c.name;
    EXPECT_EQ(loads[1].drawing->Doc.entities.line.size(), 1u) << c.name;
  }
}

// A comparison reads the drawings it is handed: loads asked for after it
// neither wait for it nor change what it compares.
TEST_F(DrawJobsTest, ComparisonComparesTheDrawingsItIsHanded) {
  const SharedSlot base = Loaded(Write("base.jww", {MakeLine(0, 0, 100, 0)}));
  const SharedSlot more =
      Loaded(Write("more.jww", {MakeLine(0, 0, 100, 0), MakeLine(0, 50, 80, 50)}));
  const uint64_t ticket = jobs->Compare(base, more);
  jobs->Load(2, Request(Write("many.jww", ManyWideLines())));
  jobs->WaitIdle();
  ASSERT_EQ(compares.size(), 1u);
  EXPECT_EQ(compares[0].ticket, ticket);
  EXPECT_FALSE(compares[0].fault);
  const TCompareResult& r = *compares[0].result;
  ASSERT_EQ(r.changes.size(), 1u);
  EXPECT_EQ(r.changes[0].cls, TChangeClass::Added);
  EXPECT_EQ(r.changes[0].box.DrawYmin, 50);
  EXPECT_NE(compares[0].highlight[0], nullptr);
  EXPECT_NE(compares[0].highlight[1], nullptr);
}

// Comparisons asked for in a row: an older one that has not started is
// dropped; whatever arrives, the newest ticket comes last.
TEST_F(DrawJobsTest, NewestComparisonArrivesLast) {
  const SharedSlot base = Loaded(Write("base.jww", {MakeLine(0, 0, 100, 0)}));
  const SharedSlot many = Loaded(Write("many.jww", ManyWideLines()));
  const uint64_t first = jobs->Compare(base, many);
  const uint64_t second = jobs->Compare(base, base);
  jobs->WaitIdle();
  ASSERT_FALSE(compares.empty());
  ASSERT_LE(compares.size(), 2u);
  EXPECT_EQ(compares.back().ticket, second);
  EXPECT_TRUE(compares.back().result->Same());
  if (compares.size() == 2) {
    EXPECT_EQ(compares.front().ticket, first);
  }
}

// Ending while a comparison and a load run does not wait for anything else.
TEST_F(DrawJobsTest, EndingWhileJobsRun) {
  const SharedSlot many = Loaded(Write("many.jww", ManyWideLines()));
  jobs->Compare(many, many);
  jobs->Load(2, Request(Write("base.jww", {MakeLine(0, 0, 100, 0)})));
  std::this_thread::sleep_for(std::chrono::milliseconds(5));
  jobs.reset();
  SUCCEED();
}

}  // namespace
}  // namespace quenlo
