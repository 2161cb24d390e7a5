#include "render/attractor_renderer.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <limits>
#include <memory>
#include <vector>

#include "engine/digit_generator.h"
#include "engine/orbit.h"
#include "engine/orbit_plot.h"
#include "render/attractor_box.h"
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

// The byte of a thread's own pane where the kernel plotted nothing: none of its indices.
constexpr uint8_t PaneBackground = 255;
static_assert(PaneBackground != PlainIndex && PaneBackground != GreenIndex &&
              PaneBackground != RedIndex);

// Spreads a seed over the 64-bit state (SplitMix64's finaliser), so that the threads start far
// apart in the generator's cycle.
uint64_t MixSeed(uint64_t x) {
  x += 0x9E3779B97F4A7C15ull;
  x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
  x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
  return x ^ (x >> 31);
}

// The plane-to-pixel map as cell indices: Width * Height cells row by row, then the scratch
// cells that take the points outside the picture. Branch-free, for points that fall inside
// and outside unpredictably: the coordinates are shifted by one pixel so that truncation
// toward zero gives the floor plus one for every coordinate above -1 (and one less than 1
// below it), and the scratch index is chosen by a mask. Every point of the orbit lies in the
// attractor's box; only when the box reaches beyond what a 64-bit integer holds (deep zooms)
// are the coordinates clamped first.
struct TCellMap {
  double ScaleX, OffsetX, ScaleY, OffsetY;  // column + 1 = Re z * ScaleX + OffsetX, ...
  double LimitX, LimitY;                    // side + 1
  uint64_t Width, Height;

  template <bool Clamp>
  uint64_t Index(double re, double im, uint64_t scratch) const {
    const uint64_t column = uint64_t(ToInteger<Clamp>(re * ScaleX + OffsetX, LimitX)) - 1;
    const uint64_t row = uint64_t(ToInteger<Clamp>(im * ScaleY + OffsetY, LimitY)) - 1;
    const uint64_t mask = 0 - uint64_t((column < Width) & (row < Height));
    return scratch ^ (((row * Width + column) ^ scratch) & mask);
  }

  // v toward zero, clamped to [0, limit] first if asked; written so that the clamp compiles
  // to maxsd and minsd.
  template <bool Clamp>
  static int64_t ToInteger(double v, double limit) {
    if constexpr (Clamp) {
      v = v > 0.0 ? v : 0.0;
      v = v < limit ? v : limit;
    }
    return int64_t(v);
  }

  // Whether a point of the plane rectangle `box` may give a coordinate too large for a
  // 64-bit integer.
  bool NeedsClamp(const TPlaneView& box) const {
    constexpr double Largest = 0x1p62;
    const auto fits = [](double v) { return std::fabs(v) < Largest; };
    return !(fits(box.XMin * ScaleX + OffsetX) && fits(box.XMax * ScaleX + OffsetX) &&
             fits(box.YMin * ScaleY + OffsetY) && fits(box.YMax * ScaleY + OffsetY));
  }
};

// The marks of the plain and halves styles, shared by all threads: bit 0 when a point made
// with digit 0 fell in the pixel, bit 1 for digit 1 (plain marks every point with bit 0). A
// bit is written only when it is missing, so that once the picture has filled in, the
// threads only read the shared cells. The one scratch cell after the picture is soon marked
// and then only read too.
template <bool WithDigits>
struct TSharedMarks {
  uint8_t* Cells;
  uint64_t Scratch;
  template <bool Clamp>
  void Plot(const TCellMap& map, double re, double im, unsigned digit) const {
    std::atomic_ref<uint8_t> cell(Cells[map.template Index<Clamp>(re, im, Scratch)]);
    const uint8_t bit = WithDigits ? uint8_t(1u + digit) : uint8_t(1u);
    if (!(cell.load(std::memory_order_relaxed) & bit))
      cell.fetch_or(bit, std::memory_order_relaxed);
  }
};

// The density style's counts in the thread's own buffer, with its scratch cell at the end;
// 32 bits a count when no thread can plot 2^32 points, so that the buffers take less cache.
template <class TCount>
struct TOwnCounts {
  TCount* Cells;
  uint64_t Scratch;
  template <bool Clamp>
  void Plot(const TCellMap& map, double re, double im, unsigned) const {
    ++Cells[map.template Index<Clamp>(re, im, Scratch)];
  }
};

// The density style's counts in one buffer for all, for pictures too large for a buffer each;
// each thread has its scratch cell on a cache line of its own after the picture.
struct TSharedCounts {
  uint64_t* Cells;
  uint64_t Scratch;
  template <bool Clamp>
  void Plot(const TCellMap& map, double re, double im, unsigned) const {
    std::atomic_ref<uint64_t>(Cells[map.template Index<Clamp>(re, im, Scratch)])
        .fetch_add(1, std::memory_order_relaxed);
  }
};
constexpr uint64_t CellsPerCacheLine = 8;

class TOrbitWork {
 public:
  TOrbitWork(const TRenderOptions& options, uint64_t seed, const std::atomic<bool>* cancel)
      : BRe(options.BRe), BIm(options.BIm), Points(options.Points), Seed(seed), Cancel(cancel) {
    const TPlaneView& v = options.View;
    const double scaleX = options.Width / (v.XMax - v.XMin);
    const double scaleY = options.Height / (v.YMax - v.YMin);
    Map = {scaleX,
           1.0 - v.XMin * scaleX,
           -scaleY,
           1.0 + v.YMax * scaleY,
           options.Width + 1.0,
           options.Height + 1.0,
           uint64_t(options.Width),
           uint64_t(options.Height)};
    Clamped = Map.NeedsClamp(AttractorBox(BRe, BIm));
    const TPaneSize size{double(options.Width), double(options.Height)};
    PaneMap = TPaneMap(v, ScaleX(v, size), ScaleY(v, size), size);
  }

  // Steps thread `thread`'s orbit through the chunks it takes, plotting every point.
  template <class TPlot>
  void Run(int thread, const TPlot& plot, TRenderProgress& progress) {
    RunChunks(
        thread,
        [&](uint64_t points, TOrbit& z, TDigitGenerator& digits) {
          if (Clamped)
            Steps<true>(points, z, digits, Map, plot);
          else
            Steps<false>(points, z, digits, Map, plot);
        },
        progress);
  }

  // Plots thread `thread`'s points with the engine's kernel into the thread's own pane, rows
  // top down, Width bytes apart. In colour (the halves style) each step plots two points, b z
  // in green and b z + 1 in red, so a chunk of points takes half as many steps, rounded up;
  // in plain each step plots z in black.
  void RunPane(int thread, uint8_t* pane, bool colour, TRenderProgress& progress) {
    const TPanePixels pixels{pane, ptrdiff_t(Map.Width)};
    RunChunks(
        thread,
        [&](uint64_t points, TOrbit& z, TDigitGenerator& digits) {
          const auto steps = int(colour ? (points + 1) / 2 : points);
          PlotOrbit(z, TPlanePoint{BRe, BIm}, digits, PaneMap, pixels, steps, colour);
        },
        progress);
  }

 private:
  // Thread `thread`'s orbit from z = 0 with its own digits, through the chunks of points it
  // takes until all are taken or a stop is asked for: `plot(points, z, digits)` plots a chunk.
  template <class TChunkPlot>
  void RunChunks(int thread, const TChunkPlot& plot, TRenderProgress& progress) {
    TDigitGenerator digits;
    digits.SetState(MixSeed(Seed + uint64_t(thread) * 0xD1B54A32D192ED03ull));
    TOrbit z;
    ResetOrbit(z.ZRe, z.ZIm);
    for (;;) {
      if (StopRequested() || (Cancel && Cancel->load(std::memory_order_relaxed))) return;
      const uint64_t first = Taken.fetch_add(ChunkPoints, std::memory_order_relaxed);
      if (first >= Points) return;
      const uint64_t count = std::min(ChunkPoints, Points - first);
      plot(count, z, digits);
      progress.Add(count);
    }
  }

 private:
  // The inner loop, on copies that the compiler can keep in registers: the plots' stores
  // could otherwise alias the object's fields and make it reload them at every step.
  template <bool Clamp, class TPlot>
  void Steps(uint64_t count, TOrbit& z, TDigitGenerator& generator, const TCellMap cellMap,
             const TPlot plot) const {
    const double bRe = BRe, bIm = BIm;
    double re = z.ZRe, im = z.ZIm;
    TDigitGenerator digits = generator;
    for (uint64_t i = 0; i < count; ++i) {
      OrbitStep(re, im, bRe, bIm, digits);
      // The step's digit is bit 32 of the generator's new state.
      plot.template Plot<Clamp>(cellMap, re, im, unsigned(digits.GetState() >> 32) & 1u);
    }
    z = TOrbit{re, im};
    generator = digits;
  }

  const double BRe, BIm;
  const uint64_t Points;
  const uint64_t Seed;
  const std::atomic<bool>* const Cancel;
  TCellMap Map;
  TPaneMap PaneMap;
  bool Clamped = true;
  std::atomic<uint64_t> Taken{0};
};

// The mark, as the shared marks hold them, of a byte of a thread's pane: bit 0 for black or
// green, bit 1 for red, none for the background. Written without branches so that the merge
// runs on the vector unit.
inline uint8_t MarkOf(uint8_t index) {
  return uint8_t(unsigned(index == PlainIndex) | unsigned(index == GreenIndex) |
                 (unsigned(index == RedIndex) << 1));
}

// The plain and halves styles with a pane per thread: each thread plots with the engine's
// kernel into a pane of its own, and the panes are then merged into marks, a band of cells per
// thread. Within a pane the point plotted last in a pixel gives its colour, as in the
// interactive program; a pixel that the threads' panes give different colours is marked with
// both.
std::vector<uint8_t> PlotOwnPanes(TOrbitWork& work, const TRenderOptions& options,
                                  TRenderProgress& progress, TProgressBar& bar) {
  const size_t cells = size_t(options.Width) * size_t(options.Height);
  const int threads = options.Threads;
  const bool colour = options.Style == TAttractorStyle::Halves;
  std::vector<std::vector<uint8_t>> panes(static_cast<size_t>(threads));
  RunWorkers(
      threads,
      [&](int t) {
        panes[size_t(t)].assign(cells, PaneBackground);
        work.RunPane(t, panes[size_t(t)].data(), colour, progress);
      },
      progress, bar);
  std::vector<uint8_t> marks(cells);
  const size_t band = (cells + size_t(threads) - 1) / size_t(threads);
  RunWorkers(
      threads,
      [&](int t) {
        const size_t begin = std::min(cells, size_t(t) * band);
        const size_t end = std::min(cells, begin + band);
        uint8_t* const out = marks.data();
        for (const auto& pane : panes) {
          const uint8_t* const in = pane.data();
          for (size_t i = begin; i < end; ++i) out[i] |= MarkOf(in[i]);
        }
      },
      progress, bar);
  return marks;
}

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
  const auto end = counts.begin() + ptrdiff_t(size_t(width) * size_t(height));
  const uint64_t most = counts.empty() ? 0 : *std::max_element(counts.begin(), end);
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

TRgbImage RenderAttractor(const TRenderOptions& options, uint64_t seed, TProgressBar& bar,
                          uint64_t ownBufferBudget, const std::atomic<bool>* cancel) {
  const size_t cells = size_t(options.Width) * size_t(options.Height);
  const int threads = options.Threads;
  TRenderProgress progress(options.Points);
  TOrbitWork work(options, seed, cancel);

  if (options.Style != TAttractorStyle::Density) {
    if (uint64_t(threads) * cells <= ownBufferBudget)
      return ColourMarks(PlotOwnPanes(work, options, progress, bar), options.Width, options.Height,
                         options.Style);
    std::vector<uint8_t> marks(cells + 1);
    const auto run = [&](auto plot) {
      RunWorkers(
          threads, [&](int t) { work.Run(t, plot, progress); }, progress, bar);
    };
    if (options.Style == TAttractorStyle::Halves)
      run(TSharedMarks<true>{marks.data(), cells});
    else
      run(TSharedMarks<false>{marks.data(), cells});
    return ColourMarks(marks, options.Width, options.Height, options.Style);
  }

  std::vector<uint64_t> counts;
  const bool narrow = options.Points <= std::numeric_limits<uint32_t>::max();
  const size_t countBytes = narrow ? sizeof(uint32_t) : sizeof(uint64_t);
  if (uint64_t(threads) * cells * countBytes > ownBufferBudget) {
    counts.resize(cells + CellsPerCacheLine * (size_t(threads) + 1));
    RunWorkers(
        threads,
        [&](int t) {
          work.Run(t, TSharedCounts{counts.data(), cells + CellsPerCacheLine * size_t(t + 1)},
                   progress);
        },
        progress, bar);
  } else {
    counts.resize(cells);
    const auto runOwn = [&]<class TCount>(TCount) {
      std::vector<std::vector<TCount>> own(static_cast<size_t>(threads));
      RunWorkers(
          threads,
          [&](int t) {
            own[size_t(t)].assign(cells + 1, 0);
            work.Run(t, TOwnCounts<TCount>{own[size_t(t)].data(), cells}, progress);
          },
          progress, bar);
      for (const auto& buffer : own)
        for (size_t i = 0; i < cells; ++i) counts[i] += buffer[i];
    };
    if (narrow)
      runOwn(uint32_t());
    else
      runOwn(uint64_t());
  }
  return ColourCounts(counts, options.Width, options.Height);
}
