// The exact renderer against the chaos game, each on one core, each ratio from runs made back
// to back in one iteration (the machine's speed drifts): the time to draw a whole set at
// 1024 x 1024 against the chaos game's time to reach 99.9 % of the exact picture's pixels
// (quindel-render's own kernel, capped at 4 G points: "not reached"); views 10^-3 and 10^-6
// of the set's width at 384 x 384; the frontier's peak memory at 4096 x 4096; the density's
// relative L1 distance from the chaos game's at 10^3 and 10^4 points a pixel.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <thread>
#include <vector>

#include "engine/exact_renderer.h"
#include "engine/plane_to_pixel.h"
#include "engine/worker_pool.h"
#include "render/attractor_box.h"
#include "render/bundle_kernel.h"
#include "render/cell_stores.h"
#include "thread_cpu_seconds.h"

namespace {

const TPlanePoint Sets[] = {{0.5, 0.5}, {0.35, 0.65}, {0.6, 0.6}, {0.7, 0.3},
                            {0.0, 0.8}, {0.95, 0.0},  {0.6, 0.75}};

std::string Name(TPlanePoint b) {
  char text[64];
  std::snprintf(text, sizeof text, "b=%g%+gi", b.Re, b.Im);
  return text;
}

// The whole set in a square pane: its bounding box widened by 5 %, fitted.
TPlaneView WholeView(TPlanePoint b, int side) {
  const TPlaneView v = DefaultAttractorView(b.Re, b.Im);
  return FitView(TPaneSize{double(side), double(side)}, v.XMin, v.YMax, v.XMax, v.YMin);
}

TPlaneToPixel MapOf(const TPlaneView& view, int width, int height) {
  const TPaneSize size{double(width), double(height)};
  return TPlaneToPixel(view, ScaleX(view, size), ScaleY(view, size), size);
}

// The chaos game on one core, quindel-render's kernel from z = 0, in chunks, until `enough`
// of the marked pixels are among `wanted`'s or `cap` points are spent; the points spent.
uint64_t ChaosUntil(TPlanePoint b, const TPlaneView& view, int side,
                    const std::vector<uint8_t>& wanted, uint64_t enough, uint64_t cap) {
  constexpr uint64_t Chunk = uint64_t(1) << 22;
  const size_t cells = size_t(side) * size_t(side);
  std::vector<uint8_t> marks(cells + 1, 0);
  const TPlaneToPixel map = MapOf(view, side, side);
  const TOwnMarks store{uint32_t(cells)};
  TOrbitBundle bundle;
  TDigitBlockGenerator digits(0x5EEDu);
  const TBundleKernel kernel = FastestBundleKernel();
  uint64_t points = 0;
  while (points < cap) {
    PlotBundle(kernel, bundle, b, digits, map, marks.data(), store, Chunk, false);
    points += Chunk;
    uint64_t hit = 0;
    for (size_t i = 0; i < cells; ++i) hit += (marks[i] != 0) & (wanted[i] != 0);
    if (hit >= enough) break;
  }
  return points;
}

// The whole set at 1024 x 1024: the exact picture, then the chaos game to 99.9 % of its
// pixels.
void BM_ExactAgainstChaos(benchmark::State& state) {
  constexpr int Side = 1024;
  constexpr uint64_t Cap = uint64_t(4) << 30;
  const TPlanePoint b = Sets[state.range(0)];
  const TPlaneView view = WholeView(b, Side);
  for (auto _ : state) {
    const TExactRenderer renderer(b, view, Side, Side, TExactStyle::Plain);
    TExactPicture picture = renderer.NewPicture();
    TExactResult result;
    const double exact = ThreadCpuSeconds([&] { result = renderer.Render(picture); });
    uint64_t lit = 0;
    for (const uint8_t m : picture.Marks) lit += m != 0;
    const uint64_t enough = uint64_t(std::ceil(0.999 * double(lit)));
    uint64_t points = 0;
    const double chaos =
        ThreadCpuSeconds([&] { points = ChaosUntil(b, view, Side, picture.Marks, enough, Cap); });
    state.counters["exact_s"] = exact;
    state.counters["chaos_s"] = chaos;
    state.counters["chaos_over_exact"] = chaos / exact;
    state.counters["chaos_points"] = double(points);
    state.counters["chaos_reached"] = points < Cap;
    state.counters["lit"] = double(lit);
    state.counters["error_bound_px"] = result.ErrorBound;
    state.counters["nodes"] = double(result.Nodes);
  }
  state.SetLabel(Name(b));
}

// A view 10^-3 or 10^-6 of the set's width about a point of the set, at 384 x 384.
void BM_ExactDeepView(benchmark::State& state) {
  constexpr int Side = 384;
  const TPlanePoint b = Sets[state.range(0)];
  const double depth = state.range(1) == 3 ? 1e-3 : 1e-6;
  const TPlaneView whole = DefaultAttractorView(b.Re, b.Im);
  const double side = depth * std::max(whole.XMax - whole.XMin, whole.YMax - whole.YMin);
  const TPlanePoint p = AttractorPoint(b, 0xB5A3C2E1u);
  const TPlaneView view{p.Re - side / 2, p.Re + side / 2, p.Im + side / 2, p.Im - side / 2};
  for (auto _ : state) {
    const TExactRenderer renderer(b, view, Side, Side, TExactStyle::Plain);
    TExactPicture picture = renderer.NewPicture();
    TExactResult result;
    state.counters["exact_s"] = ThreadCpuSeconds([&] { result = renderer.Render(picture); });
    uint64_t lit = 0;
    for (const uint8_t m : picture.Marks) lit += m != 0;
    state.counters["lit"] = double(lit);
    state.counters["complete"] = result.Complete;
    state.counters["error_bound_px"] = result.ErrorBound;
  }
  state.SetLabel(Name(b) + (depth == 1e-3 ? " 1e-3" : " 1e-6"));
}

// The whole set at 4096 x 4096 on the pool: the most bytes of frontiers held at once (every
// running piece's peak and the shallow depths' nodes, which they share) and the picture's.
void BM_ExactPeakMemory(benchmark::State& state) {
  constexpr int Side = 4096;
  const int threads = int(std::clamp(std::thread::hardware_concurrency(), 1u, 6u));
  TWorkerPool pool(threads);
  const TPlanePoint b = Sets[state.range(0)];
  const TPlaneView view = WholeView(b, Side);
  for (auto _ : state) {
    const TExactRenderer renderer(b, view, Side, Side, TExactStyle::Plain);
    TExactPicture picture = renderer.NewPicture();
    const TExactResult result = renderer.Render(pool, threads, picture);
    state.counters["threads"] = threads;
    state.counters["peak_frontier_MB"] =
        (double(result.PeakFrontierBytes) * threads + double(result.SharedFrontierBytes)) / 1e6;
    state.counters["shared_frontier_MB"] = double(result.SharedFrontierBytes) / 1e6;
    state.counters["picture_MB"] = double(picture.Marks.size()) / 1e6;
    state.counters["error_bound_px"] = result.ErrorBound;
  }
  state.SetLabel(Name(b));
}

// The density at 256 x 256: the exact measure against the chaos game's counts at 10^3 and
// 10^4 points a pixel, as the relative L1 distance of the two normalised histograms.
void BM_ExactDensity(benchmark::State& state) {
  constexpr int Side = 256;
  const TPlanePoint b = Sets[state.range(0)];
  const TPlaneView view = WholeView(b, Side);
  const size_t cells = size_t(Side) * Side;
  for (auto _ : state) {
    TExactOptions options;
    options.FrontierNodes = size_t(1) << 22;
    const TExactRenderer renderer(b, view, Side, Side, TExactStyle::Density, options);
    TExactPicture picture = renderer.NewPicture();
    TExactResult result;
    state.counters["exact_s"] = ThreadCpuSeconds([&] { result = renderer.Render(picture); });
    double total = 0;
    for (const double m : picture.Measure) total += m;
    for (const uint64_t perPixel : {1000, 10000}) {
      std::vector<uint32_t> counts(cells + 1, 0);
      const TSoleCounts<uint32_t> store{uint32_t(cells)};
      TOrbitBundle bundle;
      TDigitBlockGenerator digits(0xC0FFEEu);
      const uint64_t points = perPixel * cells;
      const double seconds = ThreadCpuSeconds([&] {
        PlotBundle(FastestBundleKernel(), bundle, b, digits, MapOf(view, Side, Side),
                   reinterpret_cast<uint8_t*>(counts.data()), store, points, false);
      });
      double landed = 0;
      for (size_t i = 0; i < cells; ++i) landed += counts[i];
      double distance = 0;
      for (size_t i = 0; i < cells; ++i)
        distance += std::fabs(picture.Measure[i] / total - counts[i] / landed);
      const std::string at = perPixel == 1000 ? "1e3" : "1e4";
      state.counters["chaos_" + at + "_s"] = seconds;
      state.counters["L1_" + at] = distance;
    }
    state.counters["error_bound_px"] = result.ErrorBound;
  }
  state.SetLabel(Name(b));
}

void EachSet(benchmark::internal::Benchmark* bench) {
  for (int i = 0; i < int(std::size(Sets)); ++i) bench->Arg(i);
}
void EachSetAndDepth(benchmark::internal::Benchmark* bench) {
  for (int i = 0; i < int(std::size(Sets)); ++i)
    for (const int depth : {3, 6}) bench->Args({i, depth});
}

BENCHMARK(BM_ExactAgainstChaos)->Apply(EachSet)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(BM_ExactDeepView)->Apply(EachSetAndDepth)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExactPeakMemory)->Apply(EachSet)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(BM_ExactDensity)->Apply(EachSet)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();
