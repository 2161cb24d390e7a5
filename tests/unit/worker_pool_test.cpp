// The map's workers: every worker runs the job handed over, once; a job handed over while the
// workers are busy replaces one that none has started; the destructor joins.

#include "model/worker_pool.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <thread>

#include "support/wait_for.h"

namespace {

// Hands the job over, trying again while a worker holds the lock (taking its job or going to
// sleep).
void Post(TWorkerPool& pool, std::function<void()> f) {
  auto job = std::make_shared<const TWorkerPool::TJob>(std::move(f));
  WaitFor([&] { return pool.TryPost(job); });
}

TEST(WorkerPoolTest, EveryWorkerRunsTheJobOnceThenSleeps) {
  TWorkerPool pool(3);
  std::atomic<int> runs{0};
  Post(pool, [&] { ++runs; });
  WaitFor([&] { return pool.JobsRun() == 3; });
  EXPECT_EQ(runs, 3);
  EXPECT_EQ(pool.Running(), 0);
  Post(pool, [&] { ++runs; });
  WaitFor([&] { return pool.JobsRun() == 6; });
  EXPECT_EQ(runs, 6);
}

TEST(WorkerPoolTest, AJobNoWorkerStartedIsReplaced) {
  TWorkerPool pool(2);
  std::atomic<bool> release{false};
  std::atomic<int> first{0}, second{0}, third{0};
  Post(pool, [&] {
    ++first;
    WaitFor([&] { return release.load(); });
  });
  WaitFor([&] { return first == 2; });
  // Both workers are busy: the second job is replaced before either can take it.
  Post(pool, [&] { ++second; });
  Post(pool, [&] { ++third; });
  release = true;
  WaitFor([&] { return pool.JobsRun() == 4; });
  EXPECT_EQ(second, 0);
  EXPECT_EQ(third, 2);
}

TEST(WorkerPoolTest, DestructorWaitsForTheJobInHand) {
  std::atomic<bool> started{false}, finished{false};
  {
    TWorkerPool pool(1);
    Post(pool, [&] {
      started = true;
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
      finished = true;
    });
    WaitFor([&] { return started.load(); });
  }
  EXPECT_TRUE(finished);
}

}  // namespace
