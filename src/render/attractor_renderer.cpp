#include "render/attractor_renderer.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

#include "engine/orbit_plot.h"
#include "render/cell_stores.h"
#include "render/orbit_bundle.h"
#include "render/render_progress.h"
#include "render/run_workers.h"
#include "render/stop_request.h"
#include "render/zeroed_buffer.h"

namespace {

constexpr TRgb White{255, 255, 255};
constexpr TRgb Black{0, 0, 0};
constexpr TRgb Green{0, 255, 0};
constexpr TRgb Red{255, 0, 0};

// Points a worker takes at a time: small enough for the progress bar and a prompt stop, large
// enough that taking them costs nothing; whole blocks of either kind, so that only the last
// piece of all may end inside a block.
constexpr uint64_t ChunkPoints = 1 << 18;
static_assert(ChunkPoints % BlockPoints(true) == 0 && ChunkPoints % BlockPoints(false) == 0);

// The marks of a cell (cell_stores.h).
constexpr uint8_t GreenMark = 1, RedMark = 2;

// The scratch cells of the threads, each on a cache line of its own.
struct alignas(64) TScratchCell {
  uint8_t Bytes[64];
};

// The rows of the picture shared out among the threads a few at a time, for the work after
// the drawing (merging the threads' buffers, colouring): `work(row)` for every row.
template <class TRowWork>
void ForEachRow(int threads, int rows, const TRowWork& work, const TRenderProgress& progress,
                TProgressBar& bar) {
  constexpr int RowsAtATime = 8;
  std::atomic<int> next{0};
  RunWorkers(
      threads,
      [&](int) {
        for (;;) {
          const int first = next.fetch_add(RowsAtATime, std::memory_order_relaxed);
          if (first >= rows) return;
          for (int row = first; row < std::min(rows, first + RowsAtATime); ++row) work(row);
        }
      },
      progress, bar);
}

class TOrbitWork {
 public:
  TOrbitWork(const TRenderOptions& options, uint64_t seed)
      : B{options.BRe, options.BIm},
        Points(options.Points),
        Seed(seed),
        Halves(options.Style == TAttractorStyle::Halves),
        Kernel(FastestBundleKernel()),
        Scratch(size_t(options.Threads)) {
    const TPlaneView& v = options.View;
    const TPaneSize size{double(options.Width), double(options.Height)};
    Map = TPaneMap(v, ScaleX(v, size), ScaleY(v, size), size);
  }

  // Thread `thread`'s bundle, from z = 0 with digits of its own, through the chunks of points
  // it takes until all are taken or a stop is asked for, into the cells at `origin`.
  template <class TStore>
  void Run(int thread, uint8_t* origin, const TStore& store, TRenderProgress& progress) {
    TOrbitBundle bundle;
    TDigitBlockGenerator digits(Seed + uint64_t(thread) * 0xD1B54A32D192ED03ull);
    for (;;) {
      if (StopRequested()) return;
      const uint64_t first = Taken.fetch_add(ChunkPoints, std::memory_order_relaxed);
      if (first >= Points) return;
      const uint64_t count = std::min(ChunkPoints, Points - first);
      PlotBundle(Kernel, bundle, B, digits, Map, origin, store, count, Halves);
      progress.Add(count);
    }
  }

  uint8_t* ScratchOf(int thread) { return Scratch[size_t(thread)].Bytes; }

 private:
  const TPlanePoint B;
  const uint64_t Points;
  const uint64_t Seed;
  const bool Halves;
  const TBundleKernel Kernel;
  TPaneMap Map;
  std::vector<TScratchCell> Scratch;
  std::atomic<uint64_t> Taken{0};
};

template <class T>
uint8_t* Bytes(TZeroedBuffer<T>& buffer) {
  return reinterpret_cast<uint8_t*>(buffer.Data());
}

// A pixel's colour from its marks: black in the plain style; in the halves style green for
// digit 0, red for digit 1, and both as a checkerboard.
TRgb MarkColour(uint8_t marks, int column, int row, bool halves) {
  if (!marks) return White;
  if (!halves) return Black;
  const bool green = marks == (GreenMark | RedMark) ? (row + column) % 2 == 0 : marks == GreenMark;
  return green ? Green : Red;
}

// The plain and halves styles: each thread marks a buffer of its own, and the buffers are
// merged row by row as the picture is coloured; or, when the threads' buffers would not fit
// the budget, all threads mark one buffer.
TRgbImage DrawMarks(TOrbitWork& work, const TRenderOptions& options, uint64_t ownBufferBudget,
                    TRenderProgress& progress, TProgressBar& bar) {
  const int width = options.Width, height = options.Height, threads = options.Threads;
  const size_t cells = size_t(width) * size_t(height);
  const bool halves = options.Style == TAttractorStyle::Halves;
  std::vector<TZeroedBuffer<uint8_t>> buffers;
  if (uint64_t(threads) * cells <= ownBufferBudget) {
    buffers.resize(static_cast<size_t>(threads));
    RunWorkers(
        threads,
        [&](int t) {
          buffers[size_t(t)] = TZeroedBuffer<uint8_t>(cells);
          work.Run(t, buffers[size_t(t)].Data(), TOwnMarks{work.ScratchOf(t)}, progress);
        },
        progress, bar);
  } else {
    buffers.emplace_back(cells);
    RunWorkers(
        threads,
        [&](int t) { work.Run(t, buffers[0].Data(), TSharedMarks{work.ScratchOf(t)}, progress); },
        progress, bar);
  }
  TRgbImage image(width, height);
  ForEachRow(
      threads, height,
      [&](int row) {
        std::vector<uint8_t> marks(buffers[0].Data() + size_t(row) * size_t(width),
                                   buffers[0].Data() + size_t(row + 1) * size_t(width));
        for (size_t b = 1; b < buffers.size(); ++b) {
          const uint8_t* const in = buffers[b].Data() + size_t(row) * size_t(width);
          for (int column = 0; column < width; ++column) marks[size_t(column)] |= in[column];
        }
        for (int column = 0; column < width; ++column)
          image.Set(column, row, MarkColour(marks[size_t(column)], column, row, halves));
      },
      progress, bar);
  return image;
}

// The density style's counts: in 16-bit buffers of the threads' own, carried into the shared
// counts before they overflow and added to them at the end, while those take at most
// OwnCountBytes a thread; beyond, added into the shared counts atomically (or plainly, on one
// thread).
template <class TCount>
TZeroedBuffer<TCount> CountPoints(TOrbitWork& work, const TRenderOptions& options,
                                  uint64_t ownBufferBudget, TRenderProgress& progress,
                                  TProgressBar& bar) {
  const int width = options.Width, height = options.Height, threads = options.Threads;
  const size_t cells = size_t(width) * size_t(height);
  TZeroedBuffer<TCount> counts(cells);
  const uint64_t ownBytes = cells * sizeof(uint16_t);
  if (threads == 1) {
    work.Run(0, Bytes(counts), TSoleCounts<TCount>{work.ScratchOf(0)}, progress);
  } else if (ownBytes <= OwnCountBytes && uint64_t(threads) * ownBytes <= ownBufferBudget) {
    std::vector<TZeroedBuffer<uint16_t>> own(static_cast<size_t>(threads));
    RunWorkers(
        threads,
        [&](int t) {
          own[size_t(t)] = TZeroedBuffer<uint16_t>(cells);
          const TSpilledCounts<TCount> store{work.ScratchOf(t), own[size_t(t)].Data(),
                                             counts.Data()};
          work.Run(t, Bytes(own[size_t(t)]), store, progress);
        },
        progress, bar);
    ForEachRow(
        threads, height,
        [&](int row) {
          TCount* const out = counts.Data() + size_t(row) * size_t(width);
          for (const auto& buffer : own) {
            const uint16_t* const in = buffer.Data() + size_t(row) * size_t(width);
            for (int column = 0; column < width; ++column) out[column] += in[column];
          }
        },
        progress, bar);
  } else {
    RunWorkers(
        threads,
        [&](int t) {
          work.Run(t, Bytes(counts), TSharedCounts<TCount>{work.ScratchOf(t)}, progress);
        },
        progress, bar);
  }
  return counts;
}

// Grey on a logarithmic ramp: white for no point, black for the most. The greys of small
// counts, which most pixels have, are looked up.
template <class TCount>
TRgbImage ColourCounts(const TZeroedBuffer<TCount>& counts, const TRenderOptions& options,
                       const TRenderProgress& progress, TProgressBar& bar) {
  const int width = options.Width, height = options.Height, threads = options.Threads;
  std::vector<TCount> rowMost(size_t(height), 0);
  ForEachRow(
      threads, height,
      [&](int row) {
        const TCount* const in = counts.Data() + size_t(row) * size_t(width);
        rowMost[size_t(row)] = *std::max_element(in, in + width);
      },
      progress, bar);
  const TCount most = rowMost.empty() ? 0 : *std::max_element(rowMost.begin(), rowMost.end());
  const double top = std::log1p(double(most));
  const auto grey = [top](TCount count) {
    return uint8_t(std::lround(255.0 * (1.0 - std::log1p(double(count)) / top)));
  };
  constexpr TCount Looked = 4096;
  std::vector<uint8_t> greys(Looked, 255);
  if (most > 0)
    for (TCount count = 1; count < Looked; ++count) greys[count] = grey(count);
  TRgbImage image(width, height);
  ForEachRow(
      threads, height,
      [&](int row) {
        const TCount* const in = counts.Data() + size_t(row) * size_t(width);
        uint8_t* const out = image.Row(row);
        for (int column = 0; column < width; ++column) {
          const TCount count = in[column];
          const uint8_t g = count < Looked ? greys[count] : grey(count);
          std::memset(out + 3 * size_t(column), g, 3);
        }
      },
      progress, bar);
  return image;
}

template <class TCount>
TZeroedBuffer<TCount> Count(const TRenderOptions& options, uint64_t seed, TProgressBar& bar,
                            uint64_t ownBufferBudget, TRenderProgress& progress) {
  TOrbitWork work(options, seed);
  return CountPoints<TCount>(work, options, ownBufferBudget, progress, bar);
}

// Counts of 32 bits while no count can reach 2^32, so that they take less memory and cache.
bool NarrowCounts(const TRenderOptions& options) {
  return options.Points <= std::numeric_limits<uint32_t>::max();
}

}  // namespace

TRgbImage RenderAttractor(const TRenderOptions& options, uint64_t seed, TProgressBar& bar,
                          uint64_t ownBufferBudget) {
  TRenderProgress progress(options.Points);
  if (options.Style != TAttractorStyle::Density) {
    TOrbitWork work(options, seed);
    return DrawMarks(work, options, ownBufferBudget, progress, bar);
  }
  if (NarrowCounts(options))
    return ColourCounts(Count<uint32_t>(options, seed, bar, ownBufferBudget, progress), options,
                        progress, bar);
  return ColourCounts(Count<uint64_t>(options, seed, bar, ownBufferBudget, progress), options,
                      progress, bar);
}

std::vector<uint64_t> AttractorCounts(const TRenderOptions& options, uint64_t seed,
                                      TProgressBar& bar, uint64_t ownBufferBudget) {
  TRenderProgress progress(options.Points);
  const auto widen = [](const auto& counts) {
    return std::vector<uint64_t>(counts.Data(), counts.Data() + counts.Size());
  };
  if (NarrowCounts(options))
    return widen(Count<uint32_t>(options, seed, bar, ownBufferBudget, progress));
  return widen(Count<uint64_t>(options, seed, bar, ownBufferBudget, progress));
}
