// The connectedness locus: quindel-render's picture at 1000 x 1000, depth 40, against the
// merging search it replaced on one thread, its scaling over threads, and the pictures of the
// b-plane's map (400 x 400 and a coarse 100 x 100 pass on all cores). Each ratio compares
// runs made back to back within one iteration, so that the machine's drift cancels out.

#include <benchmark/benchmark.h>
#include <time.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "engine/locus_test.h"
#include "locus_merging_reference.h"
#include "thread_cpu_seconds.h"
#include "render/locus_renderer.h"
#include "render/render_options.h"

namespace {

using TClock = std::chrono::steady_clock;

int Cores() {
  return int(std::max(1u, std::thread::hardware_concurrency()));
}

TRenderOptions Options(std::vector<std::string_view> args) {
  args.insert(args.end(), {"-o", "unused.png"});
  return ParseRenderOptions(args, Cores()).Options;
}

template <class TWork>
double Seconds(TWork work) {
  const auto start = TClock::now();
  work();
  return std::chrono::duration<double>(TClock::now() - start).count();
}

double ProcessSeconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return double(t.tv_sec) + 1e-9 * double(t.tv_nsec);
}

// quindel-render's default picture, the way it draws it on `threads` threads; the number of
// undecided pixels.
uint64_t RenderDefault(int threads, const char* size = "1000") {
  TRenderOptions options = Options({"locus", "--size", size, "--depth", "40"});
  options.Threads = threads;
  TProgressBar quiet(stderr, false);
  uint64_t undecided = 0;
  const TRgbImage image = RenderLocus(options, quiet, &undecided);
  benchmark::DoNotOptimize(image.Row(0));
  return undecided;
}

// The merging search and the exact one on one thread over the same rows of the default
// picture, every 25th: the processor time of each, their ratio, and the pixels where they
// differ (members the merging lost, or excluded later).
void BM_LocusAgainstMerging(benchmark::State& state) {
  constexpr int Side = 1000, Depth = 40, RowStep = 25;
  constexpr double Pixel = 2.0 / Side;
  const auto centre = [](int i) { return -1 + (i + 0.5) * Pixel; };
  std::vector<int> merged, exact;
  double merging = 0, searching = 0;
  for (auto _ : state) {
    merged.clear();
    exact.clear();
    merging += ThreadCpuSeconds([&] {
      TMergingLocusTest test(Depth, 0.25 * Pixel);
      for (int row = 0; row < Side; row += RowStep)
        for (int column = 0; column < Side; ++column)
          merged.push_back(test.SurvivedSteps(centre(column), -centre(row)));
    });
    searching += ThreadCpuSeconds([&] {
      for (int row = 0; row < Side; row += RowStep)
        for (int column = 0; column < Side; ++column)
          exact.push_back(LocusDepth(centre(column), -centre(row), Depth, Pixel));
    });
  }
  int differing = 0, lost = 0;
  for (size_t i = 0; i < exact.size(); ++i) {
    differing += merged[i] != exact[i];
    lost += merged[i] < Depth && exact[i] == Depth;
  }
  const double n = double(state.iterations());
  state.counters["merging_s"] = merging / n;
  state.counters["exact_s"] = searching / n;
  state.counters["speed_up"] = merging / searching;
  state.counters["exact_us_per_pixel"] = 1e6 * searching / n / double(exact.size());
  state.counters["differing_pixels"] = differing;
  state.counters["members_lost_by_merging"] = lost;
}
BENCHMARK(BM_LocusAgainstMerging)->Iterations(1)->UseRealTime()->Unit(benchmark::kSecond);

// The default picture on n threads right after it on one, five times: the rate of each thread
// against the one thread's, 1 for a linear speed-up, from the fastest run of each (the other
// users of a shared machine only ever slow a run down); and the processor time the n threads
// used against the one thread's, which shows whether the work itself grew (when it is near 1
// and the rate is not, the threads waited for cores).
void BM_LocusThreads(benchmark::State& state) {
  const int threads = int(state.range(0));
  double one = 1e9, many = 1e9, oneCpu = 0, manyCpu = 0;
  uint64_t undecided = 0;
  for (auto _ : state) {
    double cpu = ProcessSeconds();
    one = std::min(one, Seconds([&] { undecided += RenderDefault(1); }));
    oneCpu += ProcessSeconds() - cpu;
    cpu = ProcessSeconds();
    many = std::min(many, Seconds([&] { undecided += RenderDefault(threads); }));
    manyCpu += ProcessSeconds() - cpu;
  }
  state.counters["one_thread_s"] = one;
  state.counters["threads_s"] = many;
  state.counters["per_thread_vs_one"] = one / (many * threads);
  state.counters["cpu_vs_one"] = manyCpu / oneCpu;
  state.counters["undecided"] = double(undecided);
}

void ThreadCounts(benchmark::internal::Benchmark* b) {
  for (int n = 2; n < Cores(); n *= 2) b->Arg(n);
  b->Arg(Cores());
}
BENCHMARK(BM_LocusThreads)
    ->Apply(ThreadCounts)
    ->Iterations(5)
    ->UseRealTime()
    ->Unit(benchmark::kSecond);

// The b-plane's map at the default depth on all cores: a fine pass and a coarse one.
void BM_LocusMap(benchmark::State& state) {
  const std::string size = std::to_string(state.range(0));
  for (auto _ : state) RenderDefault(Cores(), size.c_str());
}
BENCHMARK(BM_LocusMap)->Arg(400)->Arg(100)->UseRealTime()->Unit(benchmark::kMillisecond);

// How fast a deep search stops when asked to: b = 0.6 (a member) to a depth of ten million,
// cancelled from another thread after 20 ms; the time from the flag to the return.
void BM_LocusCancel(benchmark::State& state) {
  double latency = 0;
  for (auto _ : state) {
    std::atomic<bool> cancel{false};
    std::atomic<int64_t> raised{0};
    std::jthread canceller([&] {
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
      raised = TClock::now().time_since_epoch().count();
      cancel = true;
    });
    const int steps = LocusDepth(0.6, 0, 10'000'000, 0, &cancel);
    const auto returned = TClock::now().time_since_epoch().count();
    canceller.join();
    if (steps != LocusCancelled) state.SkipWithError("the search was not cancelled");
    latency += std::chrono::duration<double>(TClock::duration(returned - raised)).count();
  }
  state.counters["cancel_to_return_us"] = 1e6 * latency / double(state.iterations());
}
BENCHMARK(BM_LocusCancel)->Iterations(20)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
