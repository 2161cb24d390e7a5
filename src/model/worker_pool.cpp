#include "model/worker_pool.h"

#include <algorithm>
#include <utility>

#if defined(__linux__)
#include <sched.h>
#endif

namespace {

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

TWorkerPool::TWorkerPool(int threads) : ThreadCount(std::max(threads, 1)) {}

TWorkerPool::~TWorkerPool() {
  {
    const std::lock_guard lock(Lock);
    Quit = true;
  }
  Wake.notify_all();
  for (std::thread& worker : Workers) worker.join();
}

bool TWorkerPool::TryPost(std::shared_ptr<const TJob> job) {
  std::unique_lock lock(Lock, std::try_to_lock);
  if (!lock) return false;
  Job = std::move(job);
  ++Posted;
  lock.unlock();
  if (Workers.empty()) {
    Workers.reserve(size_t(ThreadCount));
    for (int i = 0; i < ThreadCount; ++i) Workers.emplace_back([this] { Work(); });
  } else {
    Wake.notify_all();
  }
  return true;
}

void TWorkerPool::Work() {
  LowerThisThreadsPriority();
  uint64_t seen = 0;
  std::unique_lock lock(Lock);
  for (;;) {
    Wake.wait(lock, [&] { return Quit || Posted != seen; });
    if (Quit) return;
    seen = Posted;
    std::shared_ptr<const TJob> job = Job;
    RunningCount.fetch_add(1);
    lock.unlock();
    (*job)();
    // The job lets go of what it holds here, not under the lock.
    job.reset();
    RunningCount.fetch_sub(1);
    JobsRunCount.fetch_add(1);
    lock.lock();
  }
}
