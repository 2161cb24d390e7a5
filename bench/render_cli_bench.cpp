// quindel-render's speed: attractor points per second on one thread against the bare orbit
// step (its speed limit), the scaling over 1, 2, 4, ... threads up to the cores, and the
// connectedness locus at 1000 x 1000, depth 40, on all cores, in wall-clock time.

#include <benchmark/benchmark.h>

#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "bare_step.h"
#include "render/attractor_renderer.h"
#include "render/locus_renderer.h"
#include "render/render_options.h"

namespace {

constexpr uint64_t PointsPerThread = 50'000'000;

int Cores() {
  return int(std::max(1u, std::thread::hardware_concurrency()));
}

TRenderOptions Options(std::vector<std::string_view> args) {
  args.insert(args.end(), {"-o", "unused.png"});
  return ParseRenderOptions(args, Cores()).Options;
}

// The step alone, as the interactive program runs it: the speed limit of one thread.
void BM_BareStep(benchmark::State& state) {
  RunBareSteps(state, 10000);
}
BENCHMARK(BM_BareStep);

// The twindragon at its default view and size, with `threads` threads of PointsPerThread
// points each: items are points plotted, per second of wall-clock time; `steps` counts the
// orbit's steps per second (the halves style plots two points a step, b z and b z + 1).
void RunAttractor(benchmark::State& state, const char* style) {
  const int threads = int(state.range(0));
  TRenderOptions options = Options({"attractor", "0.5,0.5", "--style", style, "--points",
                                    std::to_string(PointsPerThread * uint64_t(threads)).c_str()});
  options.Threads = threads;
  TProgressBar quiet(stderr, false);
  for (auto _ : state) {
    const TRgbImage image = RenderAttractor(options, 1, quiet);
    benchmark::DoNotOptimize(image.Row(0));
  }
  state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(options.Points));
  const double pointsPerStep = std::string_view(style) == "halves" ? 2.0 : 1.0;
  state.counters["steps"] =
      benchmark::Counter(double(state.iterations()) * double(options.Points) / pointsPerStep,
                         benchmark::Counter::kIsRate);
}

void BM_AttractorHalves(benchmark::State& state) {
  RunAttractor(state, "halves");
}
void BM_AttractorPlain(benchmark::State& state) {
  RunAttractor(state, "plain");
}
void BM_AttractorDensity(benchmark::State& state) {
  RunAttractor(state, "density");
}

void ThreadCounts(benchmark::internal::Benchmark* b) {
  for (int n = 1; n < Cores(); n *= 2) b->Arg(n);
  b->Arg(Cores());
}
BENCHMARK(BM_AttractorHalves)->Apply(ThreadCounts)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AttractorPlain)->Apply(ThreadCounts)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AttractorDensity)->Apply(ThreadCounts)->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_Locus1000Depth40(benchmark::State& state) {
  const TRenderOptions options = Options({"locus", "--size", "1000", "--depth", "40"});
  TProgressBar quiet(stderr, false);
  for (auto _ : state) {
    const TRgbImage image = RenderLocus(options, quiet);
    benchmark::DoNotOptimize(image.Row(0));
  }
}
BENCHMARK(BM_Locus1000Depth40)->Iterations(1)->UseRealTime()->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();
