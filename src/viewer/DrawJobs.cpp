/*
 * Runs loads, draws and comparisons on three Worker threads. Each worker has a FIFO of queued jobs
 * and one replaceable newest job that it may cancel. Load queues on the slot's worker, Draw
 * replaces the newest job on the slot's worker, and Compare replaces the newest job on the third
 * worker. Each request takes a ticket from one shared counter. Its job fills a report and hands it
 * to the matching Listener callback on the worker thread, and WaitIdle blocks until no worker has
 * anything running or waiting.
 */
#include "viewer/DrawJobs.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <optional>
#include <thread>

#include "viewer/BackgroundPriority.h"

namespace quenlo {

// A thread running the jobs queued for it in order, then the newest of the
// jobs that replace one another (a draw, a comparison), which it may cancel.
class DrawJobs::Worker {
 public:
  using Job = std::function<void(const std::atomic<bool>& cancel)>;

  // The thread is started in the body, so every other member is already initialised when Run first
  // takes the lock.
  Worker() {
    thread_ = std::thread([this] {
      RunCallingThreadInBackground();
      Run();
    });
  }

  // Empties the queue and sets the cancel flag before joining; a job already running still
  // finishes, and a draw among them sees the cancel and stops early.
  ~Worker() {
    {
      std::lock_guard lock(m_);
      stop_ = true;
      cancel_ = true;
      queued_.clear();
      newest_.reset();
    }
    changed_.notify_all();
    thread_.join();
  }

  // After the jobs queued before it; the running newest job shows what is
  // about to go, and the waiting one would show it through a view the caller
  // is going to change: both go.
  void Queue(Job job) {
    {
      std::lock_guard lock(m_);
      if (runningNewest_) cancel_ = true;
      newest_.reset();
      queued_.push_back(std::move(job));
    }
    changed_.notify_all();
  }

  void Replace(Job job) {
    {
      std::lock_guard lock(m_);
      if (runningNewest_) cancel_ = true;
      newest_ = std::move(job);
    }
    changed_.notify_all();
  }

  bool Idle() {
    std::lock_guard lock(m_);
    return IdleLocked();
  }

  void WaitIdle() {
    std::unique_lock lock(m_);
    changed_.wait(lock, [this] { return IdleLocked(); });
  }

 private:
  bool IdleLocked() const { return !busy_ && queued_.empty() && !newest_; }

  void Run() {
    std::unique_lock lock(m_);
    for (;;) {
      // Queued jobs always go first, so a load runs before any draw that replaced the newest job
      // while the load waited.
      changed_.wait(lock, [this] { return stop_ || !queued_.empty() || newest_; });
      if (stop_) return;
      busy_ = true;
      Job job;
      if (!queued_.empty()) {
        job = std::move(queued_.front());
        queued_.pop_front();
      } else {
        job = std::move(*newest_);
        newest_.reset();
        runningNewest_ = true;
        // cancel_ is cleared only here, as a newest job starts, so a cancel meant for the previous
        // one cannot reach it; queued jobs receive the same flag, but the loads queued through
        // Queue ignore it.
        cancel_ = false;
      }
      lock.unlock();
      // Runs without the lock, so Queue and Replace can set cancel_ while it works.
      job(cancel_);
      job = nullptr;  // what it holds goes before the caller hears it is idle
      lock.lock();
      busy_ = false;
      runningNewest_ = false;
      // This wakes WaitIdle callers as well as Run's own wait.
      changed_.notify_all();
    }
  }

  std::mutex m_;
  std::condition_variable changed_;
  std::deque<Job> queued_;
  std::optional<Job> newest_;
  bool busy_ = false;
  bool runningNewest_ = false;
  bool stop_ = false;
  std::atomic<bool> cancel_{false};
  std::thread thread_;
};

namespace {

// Index in workers_ after the two slot workers.
constexpr size_t kCompareWorker = 2;

void RunLoad(const DrawJobs::Loader& load, const LoadRequest& request, LoadDone& done) {
  done.fault = RunCatching([&] {
    LoadOutcome out = load(request);
    done.result = out.result;
    done.switches = out.switches;
    done.drawing = std::move(out.drawing);
  });
  // A partial drawing from a load that threw is not published.
  if (done.fault) done.drawing.reset();
}

void RunCompare(const TSlot& oldSide, const TSlot& newSide, TCompareOptions options,
                CompareDone& done) {
  done.fault = RunCatching([&] {
    auto result = std::make_shared<const TCompareResult>(
        CompareDrawings(oldSide.Doc, newSide.Doc, options));
    done.highlight[0] = THighlight::Build(*result, 1, oldSide.Doc);
    done.highlight[1] = THighlight::Build(*result, 2, newSide.Doc);
    done.result = std::move(result);
  });
  // On a fault the report keeps only its ticket and fault, so no half-built result or highlight
  // reaches the listener.
  if (done.fault) done = CompareDone{done.ticket, nullptr, {}, std::move(done.fault)};
}

}  // namespace

DrawJobs::DrawJobs(Listener listener) : listener_(std::move(listener)), loader_(LoadDrawing) {
  for (auto& w : workers_) w = std::make_unique<Worker>();
}

DrawJobs::~DrawJobs() {
  // Joined one by one before listener_ is destroyed, since running jobs call it through this.
  for (auto& w : workers_) w.reset();
}

uint64_t DrawJobs::Load(int slot, LoadRequest request) {
  // Tickets start at 1 and rise across all three workers, so a report's ticket of 0 never names a
  // request.
  const uint64_t ticket = tickets_.fetch_add(1) + 1;
  // The loader is copied now, so SetLoader changes only loads asked for later.
  SlotWorker(slot).Queue([this, slot, ticket, load = loader_,
                          request = std::move(request)](const std::atomic<bool>&) {
    LoadDone done;
    done.slot = slot;
    done.ticket = ticket;
    done.path = request.path;
    done.switches = request.switches;
    RunLoad(load, request, done);
    if (listener_.loaded) listener_.loaded(std::move(done));
  });
  return ticket;
}

uint64_t DrawJobs::Draw(int slot, SharedSlot drawing, LayerRequest request) {
  const uint64_t ticket = tickets_.fetch_add(1) + 1;
  SlotWorker(slot).Replace([this, slot, ticket, drawing = std::move(drawing),
                            request = std::move(request)](const std::atomic<bool>& cancel) {
    LayerDone done;
    done.slot = slot;
    done.ticket = ticket;
    done.view = request.view;
    done.fault = RunCatching([&] {
      done.image = RenderLayer(*drawing, request, &done.report, &cancel);
    });
    if (done.fault) done.image = QImage();
    // The draw of the newer request reports in its place.
    if (done.report.cancelled) return;  // a newer request is on its way
    if (listener_.drawn) listener_.drawn(std::move(done));
  });
  return ticket;
}

uint64_t DrawJobs::Compare(SharedSlot oldSide, SharedSlot newSide, TCompareOptions options) {
  const uint64_t ticket = tickets_.fetch_add(1) + 1;
  // The comparison ignores its cancel flag: a newer request replaces only one still waiting, and a
  // running one still reports.
  workers_[kCompareWorker]->Replace(
      [this, ticket, oldSide = std::move(oldSide), newSide = std::move(newSide),
       options](const std::atomic<bool>&) {
        CompareDone done;
        done.ticket = ticket;
        RunCompare(*oldSide, *newSide, options, done);
        if (listener_.compared) listener_.compared(std::move(done));
      });
  return ticket;
}

bool DrawJobs::Idle() const {
  for (const auto& w : workers_) {
    if (!w->Idle()) return false;
  }
  return true;
}

void DrawJobs::WaitIdle() {
  // A report handed over by one worker may have asked another for work.
  do {
    // Each pass waits on the workers in order; the loop ends only when the check after a pass
    // finds all three idle at once.
    for (auto& w : workers_) w->WaitIdle();
  } while (!Idle());
}

}  // namespace quenlo
