// The worker pool: every piece of a job once, on at most its threads, in the pieces' order; a
// stop skips the pieces not begun; a failure stops the rest and is kept; threads that cannot
// start leave the job to those that did, or to the owner's thread; a job waited for from the
// pool's own thread ends, and polls while others run its pieces; the destructor waits for the
// pieces in hand.

#include "engine/worker_pool.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <system_error>
#include <thread>
#include <vector>

#include "support/wait_for.h"

namespace {

using namespace std::chrono_literals;

// Starts `starts` threads, then fails as the system does when it has no room for another.
TThreadStarter FailingAfter(int starts, std::shared_ptr<std::atomic<int>> tries) {
  return [starts, tries](std::function<void()> body) {
    if (tries->fetch_add(1) >= starts)
      throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again));
    return std::thread(std::move(body));
  };
}

// What a job saw of itself: the pieces in the order they began, and the most at once.
struct TRecord {
  std::mutex Lock;
  std::vector<int> Begun;
  std::vector<std::thread::id> Threads;
  std::atomic<int> Inside{0}, Most{0};

  std::function<void(int, const TStopToken&)> Work(std::chrono::microseconds each = 0us) {
    return [this, each](int piece, const TStopToken&) {
      {
        const std::lock_guard lock(Lock);
        Begun.push_back(piece);
        Threads.push_back(std::this_thread::get_id());
      }
      const int inside = ++Inside;
      int most = Most.load();
      while (inside > most && !Most.compare_exchange_weak(most, inside)) {
      }
      std::this_thread::sleep_for(each);
      --Inside;
    };
  }
};

TEST(WorkerPoolTest, EveryPieceOnceOnAtMostItsThreads) {
  const struct {
    int poolThreads, pieces, jobThreads;
  } cases[] = {{4, 40, 3}, {2, 40, 8}, {3, 1, 3}, {1, 25, 1}, {3, 0, 2}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << c.poolThreads << " threads, " << c.pieces << " pieces on " << c.jobThreads);
    TWorkerPool pool(c.poolThreads);
    TRecord record;
    const auto run =
        pool.Start({.Pieces = c.pieces, .Threads = c.jobThreads, .Work = record.Work(200us)});
    run->Wait();
    ASSERT_TRUE(run->Done());
    EXPECT_EQ(run->PiecesDone(), c.pieces);
    EXPECT_EQ(run->Failure(), nullptr);
    std::vector<int> sorted = record.Begun;
    std::sort(sorted.begin(), sorted.end());
    std::vector<int> each(size_t(c.pieces));
    for (int i = 0; i < c.pieces; ++i) each[size_t(i)] = i;
    EXPECT_EQ(sorted, each);
    EXPECT_LE(record.Most, std::min(c.poolThreads, c.jobThreads));
    EXPECT_EQ(pool.Threads(), c.pieces ? std::min(c.poolThreads, c.jobThreads) : 0);
    // On one thread the pieces begin in their order.
    if (std::min(c.poolThreads, c.jobThreads) == 1) {
      EXPECT_EQ(record.Begun, each);
    }
  }
}

TEST(WorkerPoolTest, AStopSkipsThePiecesNotBegun) {
  TWorkerPool pool(1);
  std::atomic<bool> release{false};
  std::atomic<int> ran{0};
  const auto run = pool.Start({.Pieces = 10, .Threads = 1, .Work = [&](int, const TStopToken&) {
                                 ++ran;
                                 WaitFor([&] { return release.load(); });
                               }});
  ASSERT_TRUE(WaitFor([&] { return ran == 1; }));
  EXPECT_FALSE(run->Done());
  run->RequestStop();
  release = true;
  run->Wait();
  EXPECT_EQ(ran, 1);
  EXPECT_EQ(run->PiecesDone(), 1);
  // The worker leaves the job just after its last piece.
  EXPECT_TRUE(WaitFor([&] { return pool.Running() == 0; }));
}

TEST(WorkerPoolTest, AFailureStopsTheOthersAndIsKept) {
  TWorkerPool pool(6);
  std::atomic<int> begun{0}, stopped{0};
  const auto run =
      pool.Start({.Pieces = 6, .Threads = 6, .Work = [&](int piece, const TStopToken& stop) {
                    ++begun;
                    if (piece == 3) throw std::runtime_error("broken");
                    // The others would run for ever without the stop.
                    WaitFor([&] { return stop.StopRequested(); });
                    ++stopped;
                  }});
  run->Wait();
  // Every other piece that began returned once stopped; those not begun were skipped.
  EXPECT_EQ(stopped, begun - 1);
  EXPECT_EQ(run->PiecesDone(), stopped);
  EXPECT_TRUE(run->Stop().StopRequested());
  ASSERT_NE(run->Failure(), nullptr);
  EXPECT_THROW(std::rethrow_exception(run->Failure()), std::runtime_error);
}

// The system starts only some of the threads, or none: the job runs on those that started, or
// on the thread that waits for it, or one piece at a time on an owner that may not wait.
TEST(WorkerPoolTest, ThreadsThatCannotStartLeaveTheJobToTheOthers) {
  for (const int starts : {0, 1, 2}) {
    for (const bool waits : {true, false}) {
      SCOPED_TRACE(testing::Message() << starts << " threads start, waits " << waits);
      const auto tries = std::make_shared<std::atomic<int>>(0);
      TWorkerPool pool(4, TWorkerPriority::Normal, FailingAfter(starts, tries));
      TRecord record;
      const auto run = pool.Start({.Pieces = 30, .Threads = 4, .Work = record.Work(100us)});
      EXPECT_EQ(pool.Threads(), starts);
      if (waits) {
        run->Wait();
      } else {
        // The window's share: a piece a call, only when no worker serves the job.
        while (starts == 0 && run->RunPiece()) {
        }
        ASSERT_TRUE(WaitFor([&] { return run->Done(); }));
      }
      EXPECT_EQ(run->PiecesDone(), 30);
      EXPECT_LE(record.Most, std::max(starts, 1));
      const std::thread::id caller = std::this_thread::get_id();
      const auto onCaller = std::count(record.Threads.begin(), record.Threads.end(), caller);
      EXPECT_EQ(onCaller, starts == 0 ? 30 : 0);
      // Once a thread has failed, the pool does not try again.
      pool.Start({.Pieces = 5, .Threads = 4, .Work = record.Work()})->Wait();
      EXPECT_EQ(tries->load(), starts + 1);
    }
  }
}

// A piece that hands a job to its own pool and waits for it: on a pool of one thread the
// waiting piece runs the inner job itself.
TEST(WorkerPoolTest, AJobWaitedForOnThePoolsOwnThreadEnds) {
  TWorkerPool pool(1);
  std::atomic<int> inner{0};
  const auto outer = pool.Start(
      {.Pieces = 1, .Threads = 1, .Work = [&](int, const TStopToken&) {
         pool.Start({.Pieces = 8, .Threads = 4, .Work = [&](int, const TStopToken&) { ++inner; }})
             ->Wait();
       }});
  ASSERT_TRUE(WaitFor([&] { return outer->Done(); }));
  EXPECT_EQ(inner, 8);
}

// A piece that waits for a job of its own pool while every other thread of the pool draws it
// has no piece left to run: it polls as it waits (a progress bar moves) instead of spinning.
TEST(WorkerPoolTest, AWaiterWithNoPieceLeftPollsAsItWaits) {
  TWorkerPool pool(3);
  std::atomic<int> polls{0};
  const auto outer = pool.Start(
      {.Pieces = 1, .Threads = 1, .Work = [&](int, const TStopToken&) {
         pool.Start({.Pieces = 2,
                     .Threads = 2,
                     .Work = [](int, const TStopToken&) { std::this_thread::sleep_for(300ms); }})
             ->Wait([&] { ++polls; }, 10ms);
       }});
  ASSERT_TRUE(WaitFor([&] { return outer->Done(); }));
  EXPECT_GE(polls.load(), 5);
}

// An owner that may not wait starts jobs with TryStart; the counts it polls move on their own,
// and the notice comes once, when the job has ended.
TEST(WorkerPoolTest, TryStartHandsOverWithoutWaiting) {
  TWorkerPool pool(2, TWorkerPriority::Idle);
  std::shared_ptr<TPoolRun> run;
  TRecord record;
  std::atomic<int> notices{0};
  ASSERT_TRUE(WaitFor([&] {
    return (run = pool.TryStart({.Pieces = 12, .Threads = 2, .Work = record.Work(), .Notice = [&] {
                                   ++notices;
                                 }})) != nullptr;
  }));
  ASSERT_TRUE(WaitFor([&] { return notices == 1; }));
  EXPECT_TRUE(run->Done());
  EXPECT_EQ(run->PiecesDone(), 12);
}

TEST(WorkerPoolTest, DestructorWaitsForThePiecesInHand) {
  std::atomic<bool> started{false}, finished{false};
  {
    TWorkerPool pool(1);
    pool.Start({.Pieces = 1, .Threads = 1, .Work = [&](int, const TStopToken&) {
                  started = true;
                  std::this_thread::sleep_for(20ms);
                  finished = true;
                }});
    ASSERT_TRUE(WaitFor([&] { return started.load(); }));
  }
  EXPECT_TRUE(finished);
}

}  // namespace
