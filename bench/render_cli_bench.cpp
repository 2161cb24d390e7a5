// quindel-render's speed, each figure a ratio of two measurements taken side by side in the
// same iteration, so that the machine's drift cancels out (each counter is the median over
// the iterations):
// - per core: the attractor in each style on one thread against the throughput kernel
//   (throughput_kernel.h), the speed limit of a core, for the same b, view, size and points,
//   with sixteen orbits and with eight, whichever is faster in the iteration: `per_limit` is
//   the renderer's time over the kernel's, both in processor time of the
//   process (the machine is shared, and a thread that waits for a core does not count);
// - scaling: the twindragon at its default view and size on N threads with N times the points
//   of one thread, against one thread: `per_thread` is one thread's time over N threads' (the
//   share of linear speed-up each thread gives), and `processor_per_thread` the same in
//   processor time (N times one thread's over N threads'), which shows what the threads cost
//   each other when other users of the machine keep some of its cores;
// - the tail, the fixed cost of a picture: everything but the orbits (the buffers, their
//   merge, the colouring: a run with a single point) and the PNG file, against libpng writing
//   the same picture row by row at its default settings, as quindel-render did before:
//   `per_libpng_write` is the tail's time over the libpng write's;
// - the connectedness locus at 1000 x 1000, depth 40, on all cores, in wall-clock time.

#include <benchmark/benchmark.h>
#include <png.h>
#include <sched.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "render/attractor_renderer.h"
#include "render/locus_renderer.h"
#include "render/png_writer.h"
#include "render/render_options.h"
#include "throughput_kernel.h"

namespace {

using Clock = std::chrono::steady_clock;

// The processor time of the whole process, all its threads.
double ProcessSeconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return double(t.tv_sec) + 1e-9 * double(t.tv_nsec);
}

int Cores() {
  return int(std::max(1u, std::thread::hardware_concurrency()));
}

TRenderOptions Options(std::vector<std::string> args) {
  args.insert(args.end(), {"-o", "unused.png"});
  const std::vector<std::string_view> views(args.begin(), args.end());
  return ParseRenderOptions(views, Cores()).Options;
}

double Seconds(Clock::time_point from, Clock::time_point to) {
  return std::chrono::duration<double>(to - from).count();
}

double Median(std::vector<double> v) {
  std::nth_element(v.begin(), v.begin() + ptrdiff_t(v.size() / 2), v.end());
  return v[v.size() / 2];
}

const char* StyleName(TLimitStyle style) {
  switch (style) {
    case TLimitStyle::Plain:
      return "plain";
    case TLimitStyle::Halves:
      return "halves";
    case TLimitStyle::Density:
      return "density";
  }
  return "";
}

// Keeps the process on the core it runs on while it lives.
class TOneCore {
 public:
  TOneCore() {
    sched_getaffinity(0, sizeof Saved, &Saved);
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(sched_getcpu(), &one);
    sched_setaffinity(0, sizeof one, &one);
  }
  ~TOneCore() { sched_setaffinity(0, sizeof Saved, &Saved); }
  TOneCore(const TOneCore&) = delete;
  TOneCore& operator=(const TOneCore&) = delete;

 private:
  cpu_set_t Saved;
};

// A square view of the twindragon b = (1 + i)/2, its set a third of the picture.
constexpr const char* SquareView = "-0.75,1.75,-0.75,1.75";

// Points for a side: 100 a pixel as the program's default, but at least 20 million, so that
// a run of the smallest picture takes long enough to time, and at most 256 million (15 a
// pixel) for the largest, whose every point misses the cache, so that it takes seconds.
uint64_t PointsFor(int side) {
  return std::clamp<uint64_t>(uint64_t(side) * uint64_t(side) * 100, 20'000'000, 256'000'000);
}

template <TLimitStyle Style>
void BM_PerCore(benchmark::State& state) {
  if (!LimitKernelAvailable()) {
    state.SkipWithError("the throughput kernel needs AVX2");
    return;
  }
  const int side = int(state.range(0));
  const uint64_t points = PointsFor(side);
  const TRenderOptions options =
      Options({"attractor", "0.5,0.5", "--style", StyleName(Style), "--view", SquareView, "--size",
               std::to_string(side), "--points", std::to_string(points), "--threads", "1"});
  const TPlaneView& v = options.View;
  const size_t cells = size_t(options.Width) * size_t(options.Height) + 1;
  std::vector<uint16_t> cellStore(Style == TLimitStyle::Density ? cells : cells / 2 + 1, 0);
  const TLimitPicture picture{v.XMin,
                              v.YMax,
                              options.Width / (v.XMax - v.XMin),
                              options.Height / (v.YMax - v.YMin),
                              options.Width,
                              options.Height,
                              cellStore.data()};
  const uint64_t blocks = points / (Style == TLimitStyle::Halves ? 128 : 64);
  TProgressBar quiet(stderr, false);
  // Both on the one core the benchmark runs on, each on a thread of its own: the cores of a
  // shared machine differ in what else runs on them.
  const TOneCore core;
  std::vector<double> ratios, renders, limits;
  uint64_t seed = 1;
  for (auto _ : state) {
    const double t0 = ProcessSeconds();
    const TRgbImage image = RenderAttractor(options, seed, quiet);
    const double t1 = ProcessSeconds();
    std::thread([&] { RunLimitKernel<Style, 4>(0.5, 0.5, picture, blocks, seed); }).join();
    const double t2 = ProcessSeconds();
    std::thread([&] { RunLimitKernel<Style, 2>(0.5, 0.5, picture, blocks, seed); }).join();
    const double t3 = ProcessSeconds();
    ++seed;
    const double limit = std::min(t2 - t1, t3 - t2);
    benchmark::DoNotOptimize(image.Row(0));
    benchmark::DoNotOptimize(cellStore.data());
    state.SetIterationTime(t1 - t0);
    renders.push_back(t1 - t0);
    limits.push_back(limit);
    ratios.push_back((t1 - t0) / limit);
  }
  state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(points));
  state.counters["per_limit"] = Median(ratios);
  state.counters["ns_per_point"] = Median(renders) * 1e9 / double(points);
  state.counters["limit_ns_per_point"] = Median(limits) * 1e9 / double(points);
}
// More iterations for the smaller pictures, whose runs are short.
void Sides(benchmark::internal::Benchmark* b) {
  b->Arg(256)->Arg(1024)->Arg(4096)->UseManualTime()->Unit(benchmark::kMillisecond);
}
BENCHMARK(BM_PerCore<TLimitStyle::Plain>)->Apply(Sides)->Iterations(7);
BENCHMARK(BM_PerCore<TLimitStyle::Density>)->Apply(Sides)->Iterations(5);
BENCHMARK(BM_PerCore<TLimitStyle::Halves>)->Apply(Sides)->Iterations(7);

constexpr uint64_t ScalingPointsAThread = 40'000'000;

void RunScaling(benchmark::State& state, const char* style) {
  const int threads = int(state.range(0));
  const auto options = [&](int n) {
    TRenderOptions o = Options({"attractor", "0.5,0.5", "--style", style, "--points",
                                std::to_string(ScalingPointsAThread * uint64_t(n))});
    o.Threads = n;
    return o;
  };
  const TRenderOptions one = options(1), many = options(threads);
  TProgressBar quiet(stderr, false);
  std::vector<double> ratios, processorRatios;
  // Each run timed in wall-clock and processor time.
  struct TTimes {
    double Wall, Processor;
  };
  const auto run = [&](const TRenderOptions& o) {
    const Clock::time_point t0 = Clock::now();
    const double c0 = ProcessSeconds();
    const TRgbImage image = RenderAttractor(o, 1, quiet);
    const TTimes times{Seconds(t0, Clock::now()), ProcessSeconds() - c0};
    benchmark::DoNotOptimize(image.Row(0));
    return times;
  };
  bool oneFirst = true;
  for (auto _ : state) {
    // In turns one first and N first, so that neither always follows the other.
    TTimes a, b;
    if (oneFirst) {
      a = run(one);
      b = run(many);
    } else {
      b = run(many);
      a = run(one);
    }
    oneFirst = !oneFirst;
    state.SetIterationTime(b.Wall);
    ratios.push_back(a.Wall / b.Wall);
    processorRatios.push_back(threads * a.Processor / b.Processor);
  }
  state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(many.Points));
  state.counters["per_thread"] = Median(ratios);
  state.counters["processor_per_thread"] = Median(processorRatios);
}
void BM_ScalingHalves(benchmark::State& state) {
  RunScaling(state, "halves");
}
void BM_ScalingPlain(benchmark::State& state) {
  RunScaling(state, "plain");
}
void BM_ScalingDensity(benchmark::State& state) {
  RunScaling(state, "density");
}
void ThreadCounts(benchmark::internal::Benchmark* b) {
  for (int n = 2; n < Cores(); n *= 2) b->Arg(n);
  b->Arg(Cores());
}
BENCHMARK(BM_ScalingHalves)
    ->Apply(ThreadCounts)
    ->Iterations(6)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScalingPlain)
    ->Apply(ThreadCounts)
    ->Iterations(6)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScalingDensity)
    ->Apply(ThreadCounts)
    ->Iterations(6)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// The PNG as quindel-render wrote it before: libpng, one row after another, its default
// compression and filters.
void WriteWithLibpng(std::FILE* file, const TRgbImage& image) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  if (setjmp(png_jmpbuf(png)) == 0) {
    png_init_io(png, file);
    png_set_IHDR(png, info, png_uint_32(image.Width()), png_uint_32(image.Height()), 8,
                 PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int row = 0; row < image.Height(); ++row) png_write_row(png, image.Row(row));
    png_write_end(png, info);
  }
  png_destroy_write_struct(&png, &info);
  std::fflush(file);
}

// The tail at `side` x `side` in `style` on all cores, for a picture with 4 points a pixel.
void RunTail(benchmark::State& state, const char* style) {
  const int side = int(state.range(0));
  const std::string size = std::to_string(side);
  const std::string points = std::to_string(uint64_t(side) * uint64_t(side) * 4);
  const TRenderOptions full = Options({"attractor", "0.5,0.5", "--style", style, "--view",
                                       SquareView, "--size", size, "--points", points});
  const TRenderOptions empty = Options({"attractor", "0.5,0.5", "--style", style, "--view",
                                        SquareView, "--size", size, "--points", "1"});
  TProgressBar quiet(stderr, false);
  const TRgbImage picture = RenderAttractor(full, 1, quiet);
  std::FILE* sink = std::fopen("/dev/null", "wb");
  std::vector<double> ratios, tails, libpngs;
  for (auto _ : state) {
    const Clock::time_point t0 = Clock::now();
    const TRgbImage image = RenderAttractor(empty, 1, quiet);
    std::string error;
    WritePng(sink, picture, "benchmark", error, full.Threads);
    const Clock::time_point t1 = Clock::now();
    WriteWithLibpng(sink, picture);
    const Clock::time_point t2 = Clock::now();
    benchmark::DoNotOptimize(image.Row(0));
    state.SetIterationTime(Seconds(t0, t1));
    tails.push_back(Seconds(t0, t1));
    libpngs.push_back(Seconds(t1, t2));
    ratios.push_back(Seconds(t0, t1) / Seconds(t1, t2));
  }
  std::fclose(sink);
  state.counters["per_libpng_write"] = Median(ratios);
  state.counters["tail_s"] = Median(tails);
  state.counters["libpng_write_s"] = Median(libpngs);
  state.counters["tail_ns_per_pixel"] = Median(tails) * 1e9 / (double(side) * side);
}
void BM_TailHalves(benchmark::State& state) {
  RunTail(state, "halves");
}
void BM_TailDensity(benchmark::State& state) {
  RunTail(state, "density");
}
BENCHMARK(BM_TailHalves)
    ->Arg(4096)
    ->Arg(8192)
    ->Iterations(3)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TailDensity)
    ->Arg(4096)
    ->Arg(8192)
    ->Iterations(3)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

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
