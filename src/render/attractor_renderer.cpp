#include "render/attractor_renderer.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <memory>
#include <vector>

#include "engine/digit_generator.h"
#include "engine/orbit.h"
#include "render/render_progress.h"
#include "render/run_workers.h"
#include "render/stop_request.h"

namespace {

constexpr TRgb White{255, 255, 255};
constexpr TRgb Black{0, 0, 0};
constexpr TRgb Green{0, 255, 0};
constexpr TRgb Red{255, 0, 0};

// Points a worker takes at a time: small enough for the progress bar and a prompt stop, large
// enough that taking them costs nothing.
constexpr uint64_t ChunkPoints = 1 << 18;

// Above this many bytes for all threads' own count buffers together, the threads share one.
constexpr uint64_t PrivateCountBudget = 1ull << 30;

// Spreads a seed over the 64-bit state (SplitMix64's finaliser), so that the threads start far
// apart in the generator's cycle.
uint64_t MixSeed(uint64_t x) {
  x += 0x9E3779B97F4A7C15ull;
  x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
  x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
  return x ^ (x >> 31);
}

// The plane-to-pixel map as cell indices: Width * Height cells row by row, and every point
// outside the picture goes to the cell given as scratch. Branch-free: the coordinates are
// clamped to [-1, side] before they become integers, and +1 before truncation makes it a
// floor.
struct TCellMap {
  double XMin, YMax, ScaleX, ScaleY;
  int64_t Width, Height;

  template <class TCell>
  TCell* Cell(TCell* cells, TCell* scratch, double re, double im) const {
    const double fx = std::clamp((re - XMin) * ScaleX, -1.0, double(Width));
    const double fy = std::clamp((YMax - im) * ScaleY, -1.0, double(Height));
    const int64_t column = int64_t(fx + 1.0) - 1;
    const int64_t row = int64_t(fy + 1.0) - 1;
    const bool inside = (uint64_t(column) < uint64_t(Width)) & (uint64_t(row) < uint64_t(Height));
    return inside ? cells + (row * Width + column) : scratch;
  }
};

// The marks of the plain and halves styles, shared by all threads: bit 0 when a point made
// with digit 0 fell in the pixel, bit 1 for digit 1. A bit is written only when it is missing,
// so that once the picture has filled in, the threads only read the shared cells.
struct TSharedMarks {
  uint8_t* Cells;
  uint8_t Scratch = 0;
  void Plot(const TCellMap& map, double re, double im, unsigned digit) {
    std::atomic_ref<uint8_t> cell(*map.Cell(Cells, &Scratch, re, im));
    const uint8_t bit = uint8_t(1u << digit);
    if (!(cell.load(std::memory_order_relaxed) & bit))
      cell.fetch_or(bit, std::memory_order_relaxed);
  }
};

// The density style's counts in the thread's own buffer.
struct TOwnCounts {
  uint64_t* Cells;
  uint64_t Scratch = 0;
  void Plot(const TCellMap& map, double re, double im, unsigned) {
    ++*map.Cell(Cells, &Scratch, re, im);
  }
};

// The density style's counts in one buffer for all, for pictures too large for a buffer each.
struct TSharedCounts {
  uint64_t* Cells;
  uint64_t Scratch = 0;
  void Plot(const TCellMap& map, double re, double im, unsigned) {
    std::atomic_ref<uint64_t>(*map.Cell(Cells, &Scratch, re, im))
        .fetch_add(1, std::memory_order_relaxed);
  }
};

class TOrbitWork {
 public:
  TOrbitWork(const TRenderOptions& options, uint64_t seed)
      : BRe(options.BRe), BIm(options.BIm), Points(options.Points), Seed(seed) {
    const TPlaneView& v = options.View;
    Map = {v.XMin,
           v.YMax,
           options.Width / (v.XMax - v.XMin),
           options.Height / (v.YMax - v.YMin),
           options.Width,
           options.Height};
  }

  // Steps thread `thread`'s orbit through the chunks it takes, plotting every point.
  template <class TPlot>
  void Run(int thread, TPlot plot, TRenderProgress& progress) {
    TDigitGenerator digits;
    digits.SetState(MixSeed(Seed + uint64_t(thread) * 0xD1B54A32D192ED03ull));
    double re, im;
    ResetOrbit(re, im);
    for (;;) {
      if (StopRequested()) return;
      const uint64_t first = Taken.fetch_add(ChunkPoints, std::memory_order_relaxed);
      if (first >= Points) return;
      const uint64_t count = std::min(ChunkPoints, Points - first);
      for (uint64_t i = 0; i < count; ++i) {
        OrbitStep(re, im, BRe, BIm, digits);
        // The step's digit is bit 32 of the generator's new state.
        plot.Plot(Map, re, im, unsigned(digits.GetState() >> 32) & 1u);
      }
      progress.Add(count);
    }
  }

  const TCellMap& CellMap() const { return Map; }

 private:
  const double BRe, BIm;
  const uint64_t Points;
  const uint64_t Seed;
  TCellMap Map;
  std::atomic<uint64_t> Taken{0};
};

TRgbImage ColourMarks(const std::vector<uint8_t>& marks, int width, int height,
                      TAttractorStyle style) {
  TRgbImage image(width, height, White);
  for (int row = 0; row < height; ++row) {
    for (int column = 0; column < width; ++column) {
      const uint8_t mark = marks[size_t(row) * size_t(width) + size_t(column)];
      if (!mark) continue;
      if (style == TAttractorStyle::Plain) {
        image.Set(column, row, Black);
      } else {
        // A pixel with points of both halves shows both colours, as a checkerboard.
        const bool both = mark == 3;
        const bool green = both ? (row + column) % 2 == 0 : mark == 1;
        image.Set(column, row, green ? Green : Red);
      }
    }
  }
  return image;
}

// Grey on a logarithmic ramp: white for no point, black for the most.
TRgbImage ColourCounts(const std::vector<uint64_t>& counts, int width, int height) {
  TRgbImage image(width, height, White);
  const uint64_t most = counts.empty() ? 0 : *std::max_element(counts.begin(), counts.end());
  if (most == 0) return image;
  const double top = std::log1p(double(most));
  for (int row = 0; row < height; ++row) {
    for (int column = 0; column < width; ++column) {
      const uint64_t count = counts[size_t(row) * size_t(width) + size_t(column)];
      if (!count) continue;
      const auto grey = uint8_t(std::lround(255.0 * (1.0 - std::log1p(double(count)) / top)));
      image.Set(column, row, {grey, grey, grey});
    }
  }
  return image;
}

}  // namespace

TRgbImage RenderAttractor(const TRenderOptions& options, uint64_t seed, TProgressBar& bar) {
  const size_t cells = size_t(options.Width) * size_t(options.Height);
  const int threads = options.Threads;
  TRenderProgress progress(options.Points);
  TOrbitWork work(options, seed);

  if (options.Style != TAttractorStyle::Density) {
    std::vector<uint8_t> marks(cells);
    RunWorkers(
        threads, [&](int t) { work.Run(t, TSharedMarks{marks.data()}, progress); }, progress, bar);
    return ColourMarks(marks, options.Width, options.Height, options.Style);
  }

  std::vector<uint64_t> counts(cells);
  if (uint64_t(threads) * cells * sizeof(uint64_t) > PrivateCountBudget) {
    RunWorkers(
        threads, [&](int t) { work.Run(t, TSharedCounts{counts.data()}, progress); }, progress,
        bar);
  } else {
    std::vector<std::vector<uint64_t>> own(static_cast<size_t>(threads));
    RunWorkers(
        threads,
        [&](int t) {
          own[size_t(t)].assign(cells, 0);
          work.Run(t, TOwnCounts{own[size_t(t)].data()}, progress);
        },
        progress, bar);
    for (const auto& buffer : own)
      for (size_t i = 0; i < cells; ++i) counts[i] += buffer[i];
  }
  return ColourCounts(counts, options.Width, options.Height);
}
