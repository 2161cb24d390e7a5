#pragma once

// The bare serial arithmetic of the orbit, the speed limit of every kernel: `steps` orbit
// steps per iteration for b = 0.5+0.5i (the complex product, the digit, the escape test), with
// nothing plotted. Each benchmark program reports it beside its own figures, so that their
// ratios compare figures of one run.

#include <benchmark/benchmark.h>

#include "engine/digit_generator.h"
#include "engine/orbit.h"

inline void RunBareSteps(benchmark::State& state, int steps) {
  double re, im;
  ResetOrbit(re, im);
  TDigitGenerator digits;
  digits.Seed(12345);
  for (auto _ : state) {
    for (int i = 0; i < steps; ++i) OrbitStep(re, im, 0.5, 0.5, digits);
    benchmark::DoNotOptimize(re);
    benchmark::DoNotOptimize(im);
  }
  state.SetItemsProcessed(state.iterations() * steps);
}
