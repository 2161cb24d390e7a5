// The explorer's map of the b-plane on the model alone: the time from showing the map on the
// default parameter view (400 x 400 pixels, depth 24) to its completion, drained as the idle
// step drains it, with the program's number of worker threads; and the same for a view zoomed
// onto the locus's edge, where the pixels cost more.

#include <benchmark/benchmark.h>

#include <chrono>
#include <thread>

#include "model/explorer.h"
#include "model/locus_map.h"

namespace {

using Clock = std::chrono::steady_clock;

void BM_MapToComplete(benchmark::State& state) {
  TExplorer explorer;
  if (state.range(0) == 1)
    explorer.SetViews(TPlaneView{.XMin = 0.5, .XMax = 0.6, .YMax = 0.45, .YMin = 0.35},
                      std::nullopt);
  double total = 0, worst = 0;
  for (auto _ : state) {
    explorer.ShowLocus(false);
    const auto t0 = Clock::now();
    explorer.ShowLocus(true);
    // The window's thread drains when woken; here it looks every tenth of a millisecond.
    while (!explorer.LocusMap()->Complete()) {
      explorer.DrainLocus();
      std::this_thread::sleep_for(std::chrono::microseconds(100));
    }
    const double s = std::chrono::duration<double>(Clock::now() - t0).count();
    state.SetIterationTime(s);
    total += s;
    worst = std::max(worst, s);
  }
  state.counters["depth"] = explorer.LocusMap()->GetMap().Depth();
  state.counters["threads"] = LocusMapThreads();
  state.counters["mean_s"] = total / double(state.iterations());
  state.counters["max_s"] = worst;
}
// Argument 0: the default view; 1: b around 0.55 + 0.4i, ten times closer.
BENCHMARK(BM_MapToComplete)
    ->Arg(0)
    ->Arg(1)
    ->Iterations(10)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
