// The phases of a picture on the pool: every thread's part once; a failure on any part stops
// the picture's token, so that the others give up, and reaches the calling thread once all
// have returned; with threads that cannot start, the parts run on those that did, or on the
// calling thread.

#include "render/run_workers.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <new>
#include <stdexcept>
#include <system_error>
#include <thread>

#include "support/wait_for.h"

namespace {

TEST(RunWorkers, RunsEveryThreadsPart) {
  for (const int starts : {8, 3, 0}) {
    SCOPED_TRACE(starts);
    int tries = 0;
    TWorkerPool pool(8, TWorkerPriority::Normal, [&](std::function<void()> body) {
      if (tries++ >= starts)
        throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again));
      return std::thread(std::move(body));
    });
    TRenderProgress progress(8);
    TProgressBar bar(stderr, false);
    std::atomic<int> mask{0};
    const TStopToken stop;
    RunWorkers(
        pool, 8,
        [&](int t) {
          mask.fetch_or(1 << t);
          progress.Add(1);
        },
        progress, bar, stop);
    EXPECT_EQ(mask.load(), 0xFF);
    EXPECT_EQ(pool.Threads(), starts);
    EXPECT_FALSE(stop.StopRequested());
  }
}

TEST(RunWorkers, AFailureStopsTheOthersAndIsThrownOnTheCaller) {
  for (const bool memory : {true, false}) {
    TWorkerPool pool(6);
    TRenderProgress progress(1);
    TProgressBar bar(stderr, false);
    std::atomic<int> begun{0}, stopped{0};
    const TStopToken stop;
    const auto run = [&] {
      RunWorkers(
          pool, 6,
          [&](int t) {
            ++begun;
            if (t == 3) {
              if (memory) throw std::bad_alloc();
              throw std::runtime_error("broken");
            }
            // The others would run for ever without the stop.
            WaitFor([&] { return stop.StopRequested(); });
            ++stopped;
          },
          progress, bar, stop);
    };
    if (memory)
      EXPECT_THROW(run(), std::bad_alloc);
    else
      EXPECT_THROW(run(), std::runtime_error);
    // Every other part that began had returned; the picture's token says it stopped.
    EXPECT_EQ(stopped.load(), begun.load() - 1);
    EXPECT_TRUE(stop.StopRequested());
  }
}

}  // namespace
