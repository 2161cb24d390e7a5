// The render batch against the bare serial arithmetic of one orbit step, its speed limit: in
// colour and plain mode, in the default view and in a zoomed one; and watched batches (each
// store checked for a change and each point in the pane counted), as the program runs while the
// picture is still being decided.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "bare_step.h"
#include "engine/plane_view.h"
#include "model/explorer.h"

namespace {

constexpr int Steps = 5000;

// One step's bare arithmetic: the complex product, the digit, the escape test.
void BM_BareStep(benchmark::State& state) {
  RunBareSteps(state, Steps);
}
BENCHMARK(BM_BareStep);

enum class TView { Default, Zoomed };
enum class TWatched { AsTheProgram, Always };

// b = 0.5+0.5i. The zoomed view is the Julia pane zoomed 4x between the two halves of its set
// (-0.125..1.125 by 0..1, 400 pixels per unit): about half the points fall outside the pane,
// at random.
void RunBatches(benchmark::State& state, bool colorMode, TView view,
                TWatched watched = TWatched::AsTheProgram) {
  TExplorer explorer;
  // A clock that moves on by two seconds at each look: every batch is watched.
  TPictureWatch::Clock::time_point time{};
  if (watched == TWatched::Always)
    explorer.SetClock([&time] { return time += std::chrono::seconds(2); });
  TParamValues values = explorer.GetParameters();
  values.ColorMode = colorMode;
  values.Iterations = Steps;
  explorer.SetParameters(values);
  explorer.SetParameter(0.5, 0.5);
  if (view == TView::Zoomed)
    explorer.SetViews(std::nullopt,
                      TPlaneView{.XMin = -0.125, .XMax = 1.125, .YMax = 1, .YMin = 0});
  // Each batch is followed by as many bare steps, and each is timed on its own: the machine's
  // speed drifts, and the ratio of two figures taken side by side does not drift with it. The
  // counter per_bare_step is the median of those ratios.
  using Clock = std::chrono::steady_clock;
  TBareOrbit bare;
  std::vector<double> ratios;
  for (auto _ : state) {
    const Clock::time_point t0 = Clock::now();
    explorer.RunBatch();
    const Clock::time_point t1 = Clock::now();
    bare.Run(Steps);
    const Clock::time_point t2 = Clock::now();
    const std::chrono::duration<double> batch = t1 - t0, bareSteps = t2 - t1;
    state.SetIterationTime(batch.count());
    ratios.push_back(batch / bareSteps);
  }
  benchmark::DoNotOptimize(explorer.Orbit().ZRe);
  state.SetItemsProcessed(state.iterations() * Steps);
  std::nth_element(ratios.begin(), ratios.begin() + ratios.size() / 2, ratios.end());
  state.counters["per_bare_step"] = ratios[ratios.size() / 2];
}

void BM_RunBatchColor(benchmark::State& state) {
  RunBatches(state, true, TView::Default);
}
void BM_RunBatchPlain(benchmark::State& state) {
  RunBatches(state, false, TView::Default);
}
void BM_RunBatchColorZoomed(benchmark::State& state) {
  RunBatches(state, true, TView::Zoomed);
}
void BM_RunBatchColorWatched(benchmark::State& state) {
  RunBatches(state, true, TView::Default, TWatched::Always);
}
void BM_RunBatchColorZoomedWatched(benchmark::State& state) {
  RunBatches(state, true, TView::Zoomed, TWatched::Always);
}
BENCHMARK(BM_RunBatchColor)->UseManualTime();
BENCHMARK(BM_RunBatchPlain)->UseManualTime();
BENCHMARK(BM_RunBatchColorZoomed)->UseManualTime();
BENCHMARK(BM_RunBatchColorWatched)->UseManualTime();
BENCHMARK(BM_RunBatchColorZoomedWatched)->UseManualTime();

}  // namespace

BENCHMARK_MAIN();
