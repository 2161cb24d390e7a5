#include "render/run_workers.h"

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

void RunWorkers(int threads, const std::function<void(int thread)>& work,
                const TRenderProgress& progress, TProgressBar& bar) {
  std::mutex mutex;
  std::condition_variable finished;
  int running = threads;
  std::vector<std::jthread> pool;
  pool.reserve(size_t(threads));
  for (int t = 0; t < threads; ++t) {
    pool.emplace_back([&, t] {
      work(t);
      const std::lock_guard lock(mutex);
      if (--running == 0) finished.notify_one();
    });
  }
  std::unique_lock lock(mutex);
  while (!finished.wait_for(lock, std::chrono::milliseconds(100), [&] { return running == 0; }))
    bar.Show(progress.Fraction());
  lock.unlock();
  bar.Show(progress.Fraction());
  pool.clear();
}
