/*
 * Splits a job into one piece per thread, so each piece's number is the thread number given to
 * `work`, and keeps the caller drawing progress until the job ends.
 */
#include "render/run_workers.h"

#include <exception>

void RunWorkers(TWorkerPool& pool, int threads, const std::function<void(int thread)>& work,
                const TRenderProgress& progress, TProgressBar& bar, const TStopToken& stop) {
  const auto run = pool.Start({.Pieces = threads,
                               .Threads = threads,
                               .Work = [&work](int t, const TStopToken&) { work(t); },
                               .Stop = stop});
  run->Wait([&] { bar.Show(progress.Fraction()); });
  if (const std::exception_ptr failure = run->Failure()) std::rethrow_exception(failure);
  // Reached only when no part failed, so a failed run skips this last drawing.
  bar.Show(progress.Fraction());
}
