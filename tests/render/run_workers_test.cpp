// A failure on any worker thread reaches the calling thread, after the other workers were
// asked to stop and have returned.

#include "render/run_workers.h"

#include <gtest/gtest.h>

#include <atomic>
#include <new>
#include <stdexcept>
#include <thread>

#include "render/stop_request.h"
#include "support/wait_for.h"

namespace {

TEST(RunWorkers, RunsEveryThread) {
  TRenderProgress progress(8);
  TProgressBar bar(stderr, false);
  std::atomic<int> mask{0};
  RunWorkers(
      8,
      [&](int t) {
        mask.fetch_or(1 << t);
        progress.Add(1);
      },
      progress, bar);
  EXPECT_EQ(mask.load(), 0xFF);
}

TEST(RunWorkers, AFailureStopsTheOthersAndIsThrownOnTheCaller) {
  for (const bool memory : {true, false}) {
    TRenderProgress progress(1);
    TProgressBar bar(stderr, false);
    std::atomic<int> stopped{0};
    const auto run = [&] {
      RunWorkers(
          6,
          [&](int t) {
            if (t == 3) {
              if (memory) throw std::bad_alloc();
              throw std::runtime_error("broken");
            }
            // The others would run for ever without the stop.
            WaitFor([] { return StopRequested(); });
            ++stopped;
          },
          progress, bar);
    };
    if (memory)
      EXPECT_THROW(run(), std::bad_alloc);
    else
      EXPECT_THROW(run(), std::runtime_error);
    EXPECT_EQ(stopped.load(), 5);
    // The stop was the failure's, not a signal's, and is over.
    EXPECT_FALSE(StopRequested());
    EXPECT_EQ(StopSignal(), 0);
  }
}

}  // namespace
