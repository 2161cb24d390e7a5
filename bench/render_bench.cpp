// The render batch against the bare serial arithmetic of one orbit step, its speed limit: in
// colour and plain mode, in the default view and in a zoomed one.

#include <benchmark/benchmark.h>

#include "bare_step.h"
#include "engine/plane_view.h"
#include "view/win.h"

namespace {

constexpr int Steps = 5000;

// One step's bare arithmetic: the complex product, the digit, the escape test.
void BM_BareStep(benchmark::State& state) {
  RunBareSteps(state, Steps);
}
BENCHMARK(BM_BareStep);

enum class TView { Default, Zoomed };

// b = 0.5+0.5i. The zoomed view is the Julia pane zoomed 4x between the two halves of its set
// (-0.125..1.125 by 0..1, 400 pixels per unit): about half the points fall outside the pane,
// at random.
void RunBatches(benchmark::State& state, bool colorMode, TView view) {
  TWin win;
  win.ColorMode = colorMode;
  win.Iterations = Steps;
  win.BRe = 0.5;
  win.BIm = 0.5;
  if (view == TView::Zoomed) {
    win.JuliaView = TPlaneView{-0.125, 1.125, 1, 0};
    win.JuliaScaleX = ScaleX(win.JuliaView, win.Layout.JuliaSize());
    win.JuliaScaleY = ScaleY(win.JuliaView, win.Layout.JuliaSize());
  }
  for (auto _ : state) win.RunBatch();
  benchmark::DoNotOptimize(win.Orbit.ZRe);
  state.SetItemsProcessed(state.iterations() * Steps);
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
BENCHMARK(BM_RunBatchColor);
BENCHMARK(BM_RunBatchPlain);
BENCHMARK(BM_RunBatchColorZoomed);

}  // namespace

BENCHMARK_MAIN();
