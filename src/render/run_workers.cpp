/*
 * Starts the workers one by one and counts the unfinished ones in `running`, under the mutex. The
 * calling thread wakes every 100 ms to draw the bar until the count is zero. Worker exceptions and
 * failed starts both go through `fail`, which keeps the first for the rethrow after the join.
 */
#include "render/run_workers.h"

#include <chrono>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

#include "render/message_text.h"
#include "render/stop_request.h"

void RunWorkers(int threads, const std::function<void(int thread)>& work,
                const TRenderProgress& progress, TProgressBar& bar) {
  std::mutex mutex;
  std::condition_variable finished;
  int running = 0;
  std::exception_ptr failure;
  // The first failure is kept and every worker asked to stop.
  const auto fail = [&](std::exception_ptr error) {
    const std::lock_guard lock(mutex);
    if (!failure) failure = std::move(error);
    RequestStop();
  };
  std::vector<std::jthread> pool;
  pool.reserve(size_t(threads));
  // A thread that was counted as running but could not be started.
  const auto notStarted = [&](std::exception_ptr error) {
    {
      const std::lock_guard lock(mutex);
      --running;
    }
    // Called with the mutex released, since `fail` locks it again.
    fail(std::move(error));
  };
  for (int t = 0; t < threads; ++t) {
    {
      // Counted before the thread exists, so that a worker that ends at once cannot bring the
      // count below zero.
      const std::lock_guard lock(mutex);
      ++running;
    }
    try {
      pool.emplace_back([&, t] {
        try {
          work(t);
        } catch (...) {
          fail(std::current_exception());
        }
        const std::lock_guard lock(mutex);
        if (--running == 0) finished.notify_one();
      });
    } catch (const std::system_error& error) {
      notStarted(std::make_exception_ptr(TWorkerStartFailure(MessageText(
          "cannot start thread ", t + 1, " of ", threads, ": ", error.code().message()))));
      break;
    } catch (...) {
      notStarted(std::current_exception());
      break;
    }
  }
  std::unique_lock lock(mutex);
  while (!finished.wait_for(lock, std::chrono::milliseconds(100), [&] { return running == 0; }))
    bar.Show(progress.Fraction());
  lock.unlock();
  // Destroying a jthread joins it, so no worker outlives the locals it captured.
  pool.clear();
  if (failure) {
    // Cleared only after the join: a worker still running would miss the stop.
    ClearStopRequest();
    std::rethrow_exception(failure);
  }
  bar.Show(progress.Fraction());
}
