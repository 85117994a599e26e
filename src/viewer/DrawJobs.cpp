#include "viewer/DrawJobs.h"

#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <optional>
#include <thread>

#include "viewer/BackgroundPriority.h"
#include "viewer/BoundNotes.h"

namespace quenlo {

namespace {

// Tickets of one DrawJobs: increasing, so newer requests have larger ones.
uint64_t NextTicket(std::atomic<uint64_t>& counter) { return counter.fetch_add(1) + 1; }

}  // namespace

// Where the two workers meet for one comparison.
struct DrawJobs::Meeting {
  enum class State { Waiting, Running, Done, Dropped };

  Meeting(uint64_t ticket, TCompareOptions options) : ticket(ticket), options(options) {}

  // A newer comparison replaces this one unless it has started.
  void Drop() {
    {
      std::lock_guard lock(m);
      if (state == State::Waiting) state = State::Dropped;
    }
    met.notify_all();
  }

  const uint64_t ticket;
  const TCompareOptions options;
  std::mutex m;
  std::condition_variable met;
  int arrived = 0;
  State state = State::Waiting;
};

struct DrawJobs::Worker {
  Worker(TSession& session, int slot, const Listener& listener, std::atomic<uint64_t>& tickets)
      : session(session), slot(slot), listener(listener), tickets(tickets) {
    thread = std::thread([this] {
      RunCallingThreadInBackground();
      Run();
    });
  }

  ~Worker() {
    {
      std::lock_guard lock(m);
      stop = true;
      cancel = true;
      loads.clear();
      draw.reset();
      meetings.clear();
    }
    changed.notify_all();
    thread.join();
  }

  void Meet(std::shared_ptr<Meeting> meeting) {
    {
      std::lock_guard lock(m);
      meetings.push_back(std::move(meeting));
    }
    changed.notify_all();
  }

  uint64_t Load(LoadRequest r) {
    const uint64_t ticket = NextTicket(tickets);
    {
      std::lock_guard lock(m);
      // The running draw shows the document about to go; the waiting one
      // would draw the new one through a view the caller is going to change.
      if (drawing) cancel = true;
      draw.reset();
      loads.push_back({ticket, std::move(r)});
    }
    changed.notify_all();
    return ticket;
  }

  uint64_t Draw(LayerRequest r) {
    const uint64_t ticket = NextTicket(tickets);
    {
      std::lock_guard lock(m);
      if (drawing) cancel = true;
      draw = PendingDraw{ticket, r};
    }
    changed.notify_all();
    return ticket;
  }

  bool Idle() {
    std::lock_guard lock(m);
    return IdleLocked();
  }

  void WaitIdle() {
    std::unique_lock lock(m);
    changed.wait(lock, [this] { return IdleLocked(); });
  }

 private:
  struct PendingLoad {
    uint64_t ticket;
    LoadRequest request;
  };
  struct PendingDraw {
    uint64_t ticket;
    LayerRequest request;
  };

  bool IdleLocked() const { return !busy && loads.empty() && !draw && meetings.empty(); }

  void Run() {
    std::unique_lock lock(m);
    for (;;) {
      changed.wait(lock, [this] { return stop || !loads.empty() || draw || !meetings.empty(); });
      if (stop) return;
      busy = true;
      if (!loads.empty()) {
        PendingLoad job = std::move(loads.front());
        loads.pop_front();
        lock.unlock();
        RunLoad(job);
      } else if (!draw) {
        std::shared_ptr<Meeting> meeting = std::move(meetings.front());
        meetings.pop_front();
        lock.unlock();
        RunMeeting(*meeting);
      } else {
        PendingDraw job = std::move(*draw);
        draw.reset();
        drawing = true;
        cancel = false;
        lock.unlock();
        RunDraw(job);
      }
      lock.lock();
      busy = false;
      drawing = false;
      changed.notify_all();
    }
  }

  void RunLoad(PendingLoad& job) {
    LoadDone done;
    done.slot = slot;
    done.ticket = job.ticket;
    done.path = job.request.path;
    done.switches = job.request.switches;
    done.result =
        LoadSlot(session, slot, job.request.path, done.switches, job.request.rereadTextVariables);
    done.facts = TSlotFacts::Of(session.Slot(slot));
    done.boundNote = BoundStatusNote(session.Slot(slot).Doc);
    if (listener.loaded) listener.loaded(std::move(done));
  }

  void RunDraw(const PendingDraw& job) {
    LayerDone done;
    done.slot = slot;
    done.ticket = job.ticket;
    done.view = job.request.view;
    done.image = RenderLayer(session.Slot(slot), job.request, &done.report, &cancel);
    if (done.report.cancelled) return;  // a newer request is on its way
    done.boundNote = BoundStatusNote(session.Slot(slot).Doc, done.report.workCut);
    if (listener.drawn) listener.drawn(std::move(done));
  }

  // The first worker to arrive waits; the second compares, so both slots
  // stay as they are until the comparison is over.
  void RunMeeting(Meeting& meeting) {
    std::unique_lock lock(meeting.m);
    if (meeting.state != Meeting::State::Waiting) return;
    if (++meeting.arrived == 1) {
      meeting.met.wait(lock, [&] {
        return meeting.state == Meeting::State::Done || meeting.state == Meeting::State::Dropped;
      });
      return;
    }
    meeting.state = Meeting::State::Running;
    lock.unlock();
    CompareDone done;
    done.ticket = meeting.ticket;
    done.result = std::make_shared<const TCompareResult>(
        CompareDrawings(session.Slot(1).Doc, session.Slot(2).Doc, meeting.options));
    for (int s = 1; s <= 2; ++s) {
      done.highlight[static_cast<size_t>(s - 1)] =
          THighlight::Build(*done.result, s, session.Slot(s).Doc);
    }
    lock.lock();
    meeting.state = Meeting::State::Done;
    lock.unlock();
    meeting.met.notify_all();
    if (listener.compared) listener.compared(std::move(done));
  }

  TSession& session;
  const int slot;
  const Listener& listener;
  std::atomic<uint64_t>& tickets;

  std::mutex m;
  std::condition_variable changed;
  std::deque<PendingLoad> loads;
  std::optional<PendingDraw> draw;
  std::deque<std::shared_ptr<Meeting>> meetings;
  bool busy = false;
  bool drawing = false;
  bool stop = false;
  std::atomic<bool> cancel{false};
  std::thread thread;
};

DrawJobs::DrawJobs(TSession& session, Listener listener) : listener_(std::move(listener)) {
  for (int i = 0; i < 2; ++i) {
    workers_[static_cast<size_t>(i)] =
        std::make_unique<Worker>(session, i + 1, listener_, tickets_);
  }
}

DrawJobs::~DrawJobs() {
  {
    // A worker waiting for the other at a comparison is let go first.
    std::lock_guard lock(compareLock_);
    if (lastMeeting_) lastMeeting_->Drop();
  }
  for (auto& w : workers_) w.reset();
}

uint64_t DrawJobs::Compare(TCompareOptions options) {
  const uint64_t ticket = NextTicket(tickets_);
  auto meeting = std::make_shared<Meeting>(ticket, options);
  {
    std::lock_guard lock(compareLock_);
    if (lastMeeting_) lastMeeting_->Drop();
    lastMeeting_ = meeting;
  }
  for (auto& w : workers_) w->Meet(meeting);
  return ticket;
}

uint64_t DrawJobs::Load(int slot, LoadRequest request) {
  return workers_[slot == 2 ? 1 : 0]->Load(std::move(request));
}

uint64_t DrawJobs::Draw(int slot, LayerRequest request) {
  return workers_[slot == 2 ? 1 : 0]->Draw(std::move(request));
}

bool DrawJobs::Idle() const {
  for (const auto& w : workers_) {
    if (!w->Idle()) return false;
  }
  return true;
}

void DrawJobs::WaitIdle() {
  // A report handed over by one worker may have asked the other for work.
  do {
    for (auto& w : workers_) w->WaitIdle();
  } while (!Idle());
}

}  // namespace quenlo
