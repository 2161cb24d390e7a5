#include "render/attractor_renderer.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <vector>

#include "engine/orbit_plot.h"
#include "render/bundle_kernel.h"
#include "render/cell_stores.h"
#include "render/picture_colours.h"
#include "render/render_progress.h"
#include "render/run_workers.h"
#include "render/zeroed_buffer.h"

namespace {

// Points a worker takes at a time: small enough for the progress bar and a prompt stop, large
// enough that taking them costs nothing; whole blocks of either kind, so that only the last
// piece of all may end inside a block.
constexpr uint64_t ChunkPoints = 1 << 18;
static_assert(ChunkPoints % BlockPoints(true) == 0 && ChunkPoints % BlockPoints(false) == 0);

// A buffer of a picture's cells holds after them the threads' scratch cells: one cell when
// the buffer is a thread's own, and in a shared buffer one for each thread on a cache line of
// its own.
constexpr size_t CacheLine = 64;
template <class TCell>
size_t ScratchCell(size_t cells, int thread, bool shared) {
  return shared ? cells + size_t(thread + 1) * (CacheLine / sizeof(TCell)) : cells;
}
template <class TCell>
TZeroedBuffer<TCell> CellBuffer(size_t cells, int threads, bool shared) {
  return TZeroedBuffer<TCell>(ScratchCell<TCell>(cells, threads, shared) + 1);
}

// Where the phases of a drawing run: the pool, the stop its owner may ask for, and the
// progress the bar shows while the calling thread waits for each phase.
struct TPhases {
  TWorkerPool& Pool;
  const TStopToken& Stop;
  TRenderProgress& Progress;
  TProgressBar& Bar;

  void Run(int threads, const std::function<void(int thread)>& work) const {
    RunWorkers(Pool, threads, work, Progress, Bar, Stop);
  }
};

// The rows of the picture shared out among the threads a few at a time, for the work after
// the drawing (merging the threads' buffers, colouring): `work(row)` for every row.
template <class TRowWork>
void ForEachRow(int threads, int rows, const TRowWork& work, const TPhases& phases) {
  constexpr int RowsAtATime = 8;
  std::atomic<int> next{0};
  phases.Run(threads, [&](int) {
    for (;;) {
      if (phases.Stop.StopRequested()) return;
      const int first = next.fetch_add(RowsAtATime, std::memory_order_relaxed);
      if (first >= rows) return;
      for (int row = first; row < std::min(rows, first + RowsAtATime); ++row) work(row);
    }
  });
}

class TOrbitWork {
 public:
  TOrbitWork(const TRenderOptions& options, uint64_t seed, const TStopToken& stop)
      : B{options.BRe, options.BIm},
        Points(options.Points),
        Seed(seed),
        Halves(options.Style == TAttractorStyle::Halves),
        Kernel(FastestBundleKernel()),
        Stop(stop) {
    const TPlaneView& v = options.View;
    const TPaneSize size{double(options.Width), double(options.Height)};
    Map = TPlaneToPixel(v, ScaleX(v, size), ScaleY(v, size), size);
  }

  // Thread `thread`'s bundle, from z = 0 with digits of its own, through the chunks of points
  // it takes until all are taken or a stop is asked for, into the cells at `origin`.
  template <class TStore>
  void Run(int thread, uint8_t* origin, const TStore& store, TRenderProgress& progress) {
    TOrbitBundle bundle;
    TDigitBlockGenerator digits(Seed + uint64_t(thread) * 0xD1B54A32D192ED03ull);
    for (;;) {
      if (Stop.StopRequested()) return;
      const uint64_t first = Taken.fetch_add(ChunkPoints, std::memory_order_relaxed);
      if (first >= Points) return;
      const uint64_t count = std::min(ChunkPoints, Points - first);
      PlotBundle(Kernel, bundle, B, digits, Map, origin, store, count, Halves);
      progress.Add(count);
    }
  }

 private:
  const TPlanePoint B;
  const uint64_t Points;
  const uint64_t Seed;
  const bool Halves;
  const TBundleKernel Kernel;
  const TStopToken Stop;
  TPlaneToPixel Map;
  std::atomic<uint64_t> Taken{0};
};

template <class T>
uint8_t* Bytes(TZeroedBuffer<T>& buffer) {
  return reinterpret_cast<uint8_t*>(buffer.Data());
}

// The plain and halves styles: each thread marks a buffer of its own, and the buffers are
// merged row by row as the picture is coloured; or, when the threads' buffers would not fit
// the budget, all threads mark one buffer.
TRgbImage DrawMarks(TOrbitWork& work, const TRenderOptions& options, uint64_t ownBufferBudget,
                    const TPhases& phases) {
  TRenderProgress& progress = phases.Progress;
  const int width = options.Width, height = options.Height, threads = options.Threads;
  const size_t cells = size_t(width) * size_t(height);
  const bool halves = options.Style == TAttractorStyle::Halves;
  std::vector<TZeroedBuffer<uint8_t>> buffers;
  if (uint64_t(threads) * cells <= ownBufferBudget) {
    buffers.resize(static_cast<size_t>(threads));
    phases.Run(threads, [&](int t) {
      buffers[size_t(t)] = CellBuffer<uint8_t>(cells, 1, false);
      const TOwnMarks store{uint32_t(ScratchCell<uint8_t>(cells, t, false))};
      work.Run(t, buffers[size_t(t)].Data(), store, progress);
    });
  } else {
    buffers.push_back(CellBuffer<uint8_t>(cells, threads, true));
    phases.Run(threads, [&](int t) {
      const TSharedMarks store{uint32_t(ScratchCell<uint8_t>(cells, t, true))};
      work.Run(t, buffers[0].Data(), store, progress);
    });
  }
  const TMarkColours colours(halves);
  TRgbImage image(width, height);
  ForEachRow(
      threads, height,
      [&](int row) {
        // The threads' marks are merged into the first buffer, whose row no other worker reads.
        uint8_t* const marks = buffers[0].Data() + size_t(row) * size_t(width);
        for (size_t b = 1; b < buffers.size(); ++b) {
          const uint8_t* const in = buffers[b].Data() + size_t(row) * size_t(width);
          for (int column = 0; column < width; ++column) marks[column] |= in[column];
        }
        uint8_t* const out = image.Row(row);
        for (int column = 0; column < width; ++column) {
          const TRgb& c = colours.Of(marks[column]);
          out[3 * column] = c.R;
          out[3 * column + 1] = c.G;
          out[3 * column + 2] = c.B;
        }
      },
      phases);
  return image;
}

// The density style's counts: in 16-bit buffers of the threads' own, carried into the shared
// counts before they overflow and added to them at the end, while those take at most
// OwnCountBytes a thread; beyond, added into the shared counts atomically (or plainly, on one
// thread). A shared count that the threads add to atomically costs little more than a plain
// one once the counts are too large for the cache: then every point waits for memory anyway.
template <class TCount>
TZeroedBuffer<TCount> CountPoints(TOrbitWork& work, const TRenderOptions& options,
                                  uint64_t ownBufferBudget, const TPhases& phases) {
  TRenderProgress& progress = phases.Progress;
  const int width = options.Width, height = options.Height, threads = options.Threads;
  const size_t cells = size_t(width) * size_t(height);
  TZeroedBuffer<TCount> counts = CellBuffer<TCount>(cells, threads, true);
  const uint64_t ownBytes = cells * sizeof(uint16_t);
  if (ownBytes <= OwnCountBytes && uint64_t(threads) * ownBytes <= ownBufferBudget) {
    std::vector<TZeroedBuffer<uint16_t>> own(static_cast<size_t>(threads));
    phases.Run(threads, [&](int t) {
      own[size_t(t)] = CellBuffer<uint16_t>(cells, 1, false);
      const TSpilledCounts<TCount> store{uint32_t(ScratchCell<uint16_t>(cells, t, false)),
                                         own[size_t(t)].Data(), counts.Data()};
      work.Run(t, Bytes(own[size_t(t)]), store, progress);
    });
    ForEachRow(
        threads, height,
        [&](int row) {
          TCount* const out = counts.Data() + size_t(row) * size_t(width);
          for (const auto& buffer : own) {
            const uint16_t* const in = buffer.Data() + size_t(row) * size_t(width);
            for (int column = 0; column < width; ++column) out[column] += in[column];
          }
        },
        phases);
  } else if (threads == 1) {
    phases.Run(1, [&](int) {
      const TSoleCounts<TCount> store{uint32_t(ScratchCell<TCount>(cells, 0, true))};
      work.Run(0, Bytes(counts), store, progress);
    });
  } else {
    phases.Run(threads, [&](int t) {
      const TSharedCounts<TCount> store{uint32_t(ScratchCell<TCount>(cells, t, true))};
      work.Run(t, Bytes(counts), store, progress);
    });
  }
  return counts;
}

// Grey on a logarithmic ramp: white for no point, black for the most. The greys of small
// counts, which most pixels have, are looked up.
template <class TCount>
TRgbImage ColourCounts(const TZeroedBuffer<TCount>& counts, const TRenderOptions& options,
                       const TPhases& phases) {
  const int width = options.Width, height = options.Height, threads = options.Threads;
  std::vector<TCount> rowMost(size_t(height), 0);
  ForEachRow(
      threads, height,
      [&](int row) {
        const TCount* const in = counts.Data() + size_t(row) * size_t(width);
        rowMost[size_t(row)] = *std::max_element(in, in + width);
      },
      phases);
  const TCount most = rowMost.empty() ? 0 : *std::max_element(rowMost.begin(), rowMost.end());
  const TDensityRamp ramp{double(most)};
  const auto grey = [&ramp](TCount count) { return ramp.Grey(double(count)); };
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
      phases);
  return image;
}

template <class TCount>
TZeroedBuffer<TCount> Count(const TRenderOptions& options, uint64_t seed, uint64_t ownBufferBudget,
                            const TPhases& phases) {
  TOrbitWork work(options, seed, phases.Stop);
  return CountPoints<TCount>(work, options, ownBufferBudget, phases);
}

// Counts of 32 bits while no count can reach 2^32, so that they take less memory and cache.
bool NarrowCounts(const TRenderOptions& options) {
  return options.Points <= std::numeric_limits<uint32_t>::max();
}

}  // namespace

TRgbImage RenderAttractor(const TRenderOptions& asked, uint64_t seed, TProgressBar& bar,
                          TWorkerPool& pool, const TStopToken& stop, uint64_t ownBufferBudget) {
  // One part a thread the pool has for the drawing (fewer than asked when some cannot start).
  TRenderOptions options = asked;
  options.Threads = pool.Reserve(asked.Threads);
  TRenderProgress progress(options.Points);
  const TPhases phases{pool, stop, progress, bar};
  if (options.Style != TAttractorStyle::Density) {
    TOrbitWork work(options, seed, stop);
    return DrawMarks(work, options, ownBufferBudget, phases);
  }
  if (NarrowCounts(options))
    return ColourCounts(Count<uint32_t>(options, seed, ownBufferBudget, phases), options, phases);
  return ColourCounts(Count<uint64_t>(options, seed, ownBufferBudget, phases), options, phases);
}

TRgbImage RenderAttractor(const TRenderOptions& options, uint64_t seed, TProgressBar& bar,
                          uint64_t ownBufferBudget) {
  TWorkerPool pool(options.Threads);
  return RenderAttractor(options, seed, bar, pool, TStopToken(), ownBufferBudget);
}

std::vector<uint64_t> AttractorCounts(const TRenderOptions& options, uint64_t seed,
                                      TProgressBar& bar, uint64_t ownBufferBudget) {
  TRenderProgress progress(options.Points);
  TWorkerPool pool(options.Threads);
  const TStopToken stop;
  const TPhases phases{pool, stop, progress, bar};
  const size_t cells = size_t(options.Width) * size_t(options.Height);
  const auto widen = [cells](const auto& counts) {
    return std::vector<uint64_t>(counts.Data(), counts.Data() + cells);
  };
  if (NarrowCounts(options)) return widen(Count<uint32_t>(options, seed, ownBufferBudget, phases));
  return widen(Count<uint64_t>(options, seed, ownBufferBudget, phases));
}
