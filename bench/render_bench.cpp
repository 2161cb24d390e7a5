// The render batch against the bare serial arithmetic of one orbit step, its speed limit.

#include <benchmark/benchmark.h>

#include "engine/orbit.h"
#include "view/win.h"

namespace {

constexpr int Steps = 5000;

// One step's bare arithmetic: the complex product, the digit, the escape test.
void BM_BareStep(benchmark::State& state) {
  double re = 0, im = 0;
  const double bRe = 0.5, bIm = 0.5;
  TDigitGenerator digits;
  digits.Seed(12345);
  for (auto _ : state) {
    for (int i = 0; i < Steps; ++i) OrbitStep(re, im, bRe, bIm, digits);
    benchmark::DoNotOptimize(re);
    benchmark::DoNotOptimize(im);
  }
  state.SetItemsProcessed(state.iterations() * Steps);
}
BENCHMARK(BM_BareStep);

void RunBatches(benchmark::State& state, bool colorMode) {
  TWin win;
  win.ColorMode = colorMode;
  win.Iterations = Steps;
  win.BRe = 0.5;
  win.BIm = 0.5;
  for (auto _ : state) win.RunBatch();
  benchmark::DoNotOptimize(win.Orbit.ZRe);
  state.SetItemsProcessed(state.iterations() * Steps);
}

void BM_RunBatchColor(benchmark::State& state) {
  RunBatches(state, true);
}
void BM_RunBatchPlain(benchmark::State& state) {
  RunBatches(state, false);
}
BENCHMARK(BM_RunBatchColor);
BENCHMARK(BM_RunBatchPlain);

}  // namespace

BENCHMARK_MAIN();
