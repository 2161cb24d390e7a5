#pragma once

// A fixed set of worker threads that all run the job last handed to them, and sleep on a
// condition variable when they have run it. The threads are made by the first hand-over, so a
// pool that is never used costs nothing; the destructor joins them, after the job in hand has
// returned (a job must end when its owner asks it to: the pool has no way to stop one).
//
// The workers run at the lowest priority (Linux's idle scheduling class), so that the thread
// that hands them jobs gets a processor at once whenever it wants one.
//
// The thread that hands jobs over never waits for a worker: a worker holds the pool's lock
// only to take the job or to go to sleep, and `TryPost` only tries it.

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

class TWorkerPool {
 public:
  using TJob = std::function<void()>;

  explicit TWorkerPool(int threads);
  ~TWorkerPool();
  TWorkerPool(const TWorkerPool&) = delete;
  TWorkerPool& operator=(const TWorkerPool&) = delete;

  // Every worker runs `job` once, at the same time as the others, as soon as it has returned
  // from the job before (if that one has not yet started on a worker, it never will). False,
  // and nothing handed over, if a worker held the lock: try again later.
  bool TryPost(std::shared_ptr<const TJob> job);

  int Threads() const { return ThreadCount; }
  // Workers inside a job now.
  int Running() const { return RunningCount.load(); }
  // Jobs run to their return so far, counted once per worker (after it left Running).
  uint64_t JobsRun() const { return JobsRunCount.load(); }

 private:
  void Work();

  const int ThreadCount;
  std::mutex Lock;
  std::condition_variable Wake;
  // Guarded by Lock.
  bool Quit = false;
  uint64_t Posted = 0;
  std::shared_ptr<const TJob> Job;

  std::atomic<int> RunningCount{0};
  std::atomic<uint64_t> JobsRunCount{0};
  std::vector<std::thread> Workers;  // touched by the owner's thread only
};
