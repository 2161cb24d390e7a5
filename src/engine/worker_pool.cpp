#include "engine/worker_pool.h"

#include <algorithm>
#include <system_error>
#include <utility>

#if defined(__linux__)
#include <sched.h>
#endif

namespace {

// The pool whose worker this thread is, if any: a thread that waits for a job of its own pool
// runs the job's pieces itself, since it may hold the thread the job needs.
thread_local const TWorkerPool* OwnPool = nullptr;

// The workers give way to every other thread that wants a processor, the window's first: on
// Linux this thread alone goes to the idle scheduling class, which any ordinary thread
// preempts at once when it wakes.
void LowerThisThreadsPriority() {
#if defined(__linux__)
  const sched_param param{};
  static_cast<void>(sched_setscheduler(0, SCHED_IDLE, &param));
#endif
}

}  // namespace

TPoolRun::TPoolRun(TPoolJob job, const TWorkerPool* pool)
    : Job(std::move(job)), Pool(pool), Left(std::max(Job.Pieces, 0)) {
  if (Job.Pieces <= 0) End();
}

std::exception_ptr TPoolRun::Failure() const {
  if (!Done()) return nullptr;
  // Written before the last piece ended, which Done's acquire has seen.
  return Error;
}

bool TPoolRun::Enter() {
  const int most = std::max(Job.Threads, 1);
  int active = Active.load(std::memory_order_relaxed);
  do {
    if (active >= most) return false;
  } while (!Active.compare_exchange_weak(active, active + 1, std::memory_order_relaxed));
  return true;
}

bool TPoolRun::TakePiece() {
  const int piece = Next.fetch_add(1, std::memory_order_relaxed);
  if (piece >= Job.Pieces) return false;
  if (!Job.Stop.StopRequested()) {
    try {
      Job.Work(piece, Job.Stop);
      Finished.fetch_add(1, std::memory_order_relaxed);
    } catch (...) {
      {
        const std::lock_guard lock(Lock);
        if (!Error) Error = std::current_exception();
      }
      Job.Stop.RequestStop();
    }
  }
  if (Left.fetch_sub(1, std::memory_order_acq_rel) == 1) End();
  return true;
}

void TPoolRun::End() {
  {
    const std::lock_guard lock(Lock);
    Ended.store(true, std::memory_order_release);
  }
  EndedWake.notify_all();
  if (Job.Notice) Job.Notice();
}

bool TPoolRun::RunPiece() {
  if (Exhausted() || !Enter()) return false;
  const bool ran = TakePiece();
  Leave();
  return ran;
}

bool TPoolRun::WaiterRunsPieces() const {
  if (!Served) return true;
  // A thread of the pool may hold the last thread the job could have: it runs the pieces
  // when every thread of the pool is busy, itself included.
  return OwnPool == Pool && Pool->Threads() - Pool->Running() <= 0;
}

void TPoolRun::Wait(const std::function<void()>& poll, std::chrono::milliseconds interval) {
  // Since when no worker has taken the job up (max: a worker has it, or no interval passed).
  constexpr auto NotIdle = std::chrono::steady_clock::time_point::max();
  auto idleSince = NotIdle;
  bool stalled = false;
  std::unique_lock lock(Lock);
  while (!Done()) {
    if ((WaiterRunsPieces() || stalled) && !Exhausted()) {
      lock.unlock();
      bool ran = false;
      while (RunPiece()) ran = true;
      lock.lock();
      if (ran) continue;
      // Every piece is taken, or the job has no thread to spare: wait, and poll, as below
      // (going round at once would spin, and never poll, until the others end).
    }
    if (EndedWake.wait_for(lock, interval, [this] { return Done(); })) break;
    // A thread of the pool whose job no worker has taken up for StallTime runs it. Not sooner:
    // on a loaded machine new threads take a while to be scheduled, and a waiter that runs a
    // piece no longer polls until the piece ends (a progress bar would stand still).
    if (OwnPool == Pool && Active.load(std::memory_order_relaxed) == 0 && !Exhausted()) {
      const auto now = std::chrono::steady_clock::now();
      if (idleSince == NotIdle) idleSince = now;
      stalled = now - idleSince >= StallTime;
    } else {
      idleSince = NotIdle;
    }
    if (!poll) continue;
    lock.unlock();
    poll();
    lock.lock();
  }
}

TWorkerPool::TWorkerPool(int threads, TWorkerPriority priority, TThreadStarter starter)
    : Capacity(std::max(threads, 1)), Priority(priority), Starter(std::move(starter)) {}

TWorkerPool::~TWorkerPool() {
  {
    const std::lock_guard lock(Lock);
    Quit = true;
  }
  Wake.notify_all();
  {
    // No thread starts any more, so that Workers stays as it is while the threads are joined
    // (a job of the pool may still hand jobs over, which the threads serve before they end).
    const std::lock_guard start(StartLock);
    CannotStart = true;
  }
  for (std::thread& worker : Workers) worker.join();
}

int TWorkerPool::StartThreads(int wanted) {
  const std::lock_guard start(StartLock);
  return StartThreadsLocked(wanted);
}

int TWorkerPool::StartThreadsLocked(int wanted) {
  wanted = std::min(wanted, Capacity);
  if (CannotStart) return int(Workers.size());
  try {
    Workers.reserve(size_t(Capacity));
    while (!CannotStart && int(Workers.size()) < wanted)
      Workers.push_back(Starter ? Starter([this] { Work(); }) : std::thread([this] { Work(); }));
  } catch (const std::system_error& error) {
    // No memory for a stack, or a limit on the processes: the pool keeps what it has.
    CannotStart = true;
    CannotStartReason = error.code().message();
  } catch (const std::exception& error) {
    CannotStart = true;
    CannotStartReason = error.what();
  }
  Started.store(int(Workers.size()), std::memory_order_relaxed);
  return int(Workers.size());
}

int TWorkerPool::Reserve(int threads) {
  const std::lock_guard start(StartLock);
  threads = std::max(threads, 1);
  const int busy = Running();
  return std::clamp(StartThreadsLocked(threads + busy) - busy, 1, threads);
}

std::string TWorkerPool::StartError() {
  const std::lock_guard start(StartLock);
  return CannotStartReason;
}

std::shared_ptr<TPoolRun> TWorkerPool::Start(TPoolJob job) {
  return Hand(std::move(job), false);
}

std::shared_ptr<TPoolRun> TWorkerPool::TryStart(TPoolJob job) {
  return Hand(std::move(job), true);
}

std::shared_ptr<TPoolRun> TWorkerPool::Hand(TPoolJob job, bool onlyTry) {
  std::unique_lock start(StartLock, std::defer_lock);
  if (onlyTry ? !start.try_lock() : (start.lock(), false)) return nullptr;
  auto run = std::make_shared<TPoolRun>(std::move(job), this);
  if (run->Done()) return run;
  std::unique_lock lock(Lock, std::defer_lock);
  if (onlyTry ? !lock.try_lock() : (lock.lock(), false)) return nullptr;
  // Listed before any new thread starts, so that the new threads find it.
  Runs.push_back(run);
  lock.unlock();
  // Enough for the job beside the threads busy now (a job of the pool may hand over another).
  run->Served = StartThreadsLocked(std::max(run->Job.Threads, 1) + Running()) > 0;
  if (run->Served) {
    Wake.notify_all();
  } else {
    // No thread: the owner's threads run it. No worker exists to hold the lock.
    lock.lock();
    std::erase(Runs, run);
  }
  return run;
}

// Under Lock: the first job with a piece left and a thread to spare, which the caller enters;
// jobs whose pieces are all handed out leave the list.
std::shared_ptr<TPoolRun> TWorkerPool::Pick() {
  std::erase_if(Runs, [](const std::shared_ptr<TPoolRun>& run) { return run->Exhausted(); });
  for (const std::shared_ptr<TPoolRun>& run : Runs)
    if (run->Enter()) return run;
  return nullptr;
}

void TWorkerPool::Work() {
  OwnPool = this;
  if (Priority == TWorkerPriority::Idle) LowerThisThreadsPriority();
  std::unique_lock lock(Lock);
  for (;;) {
    std::shared_ptr<TPoolRun> run;
    // Every job handed over is served before the pool quits.
    Wake.wait(lock, [&] { return (run = Pick()) != nullptr || Quit; });
    if (!run) return;
    lock.unlock();
    RunningCount.fetch_add(1, std::memory_order_relaxed);
    while (run->TakePiece()) {
    }
    RunningCount.fetch_sub(1, std::memory_order_relaxed);
    run->Leave();
    // The job lets go of what it holds here, not under the lock.
    run.reset();
    lock.lock();
  }
}
