#pragma once

// The bare serial arithmetic of the orbit, the speed limit of every kernel: orbit steps for
// b = 0.5+0.5i (the complex product, the digit, the escape test), with nothing plotted. Each
// benchmark program reports it beside its own figures, so that their ratios compare figures
// of one run.

#include <benchmark/benchmark.h>

#include "engine/digit_generator.h"
#include "engine/orbit.h"

class TBareOrbit {
 public:
  TBareOrbit() {
    ResetOrbit(Re, Im);
    Digits.Seed(12345);
  }
  void Run(int steps) {
    for (int i = 0; i < steps; ++i) OrbitStep(Re, Im, 0.5, 0.5, Digits);
    benchmark::DoNotOptimize(Re);
    benchmark::DoNotOptimize(Im);
  }

 private:
  double Re, Im;
  TDigitGenerator Digits;
};

// `steps` bare steps per iteration.
inline void RunBareSteps(benchmark::State& state, int steps) {
  TBareOrbit orbit;
  for (auto _ : state) orbit.Run(steps);
  state.SetItemsProcessed(state.iterations() * steps);
}
