/*
 * Computes a picture by asking LocusDepth how many steps the b of each pixel survives and turning
 * the answer into a colour. Workers claim piece numbers from one shared atomic counter, and each
 * number maps to its own run of columns in one row, so no two workers write the same pixel and the
 * image needs no lock. Pixels not reached before a stop keep the white background.
 */
#include "render/locus_renderer.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>

#include "engine/locus_test.h"
#include "render/render_progress.h"
#include "render/run_workers.h"

namespace {

struct TColourStop {
  double At;
  double R, G, B;
};

constexpr std::array<TColourStop, 5> Ramp = {{
    {0.00, 250, 248, 235},
    {0.25, 255, 200, 90},
    {0.50, 225, 80, 45},
    {0.75, 140, 30, 120},
    {1.00, 45, 35, 140},
}};

// The pixels of a row that a worker takes at a time.
constexpr int PieceWidth = 50;

}  // namespace

TRgb LocusColour(int steps, int depth) {
  if (steps == LocusUndecided) return LocusUndecidedColour;
  if (steps >= depth) return {0, 0, 0};
  // The test above leaves steps below depth, so the divisor is not zero. The logarithm spreads the
  // small counts over the ramp: 9 steps of 99 give log 10 / log 100 = 0.5, the third stop's
  // colour.
  const double t = std::log1p(double(steps)) / std::log1p(double(depth));
  size_t i = 1;
  while (i + 1 < Ramp.size() && Ramp[i].At < t) ++i;
  const TColourStop& a = Ramp[i - 1];
  const TColourStop& b = Ramp[i];
  const double s = std::clamp((t - a.At) / (b.At - a.At), 0.0, 1.0);
  const auto mix = [s](double x, double y) { return uint8_t(std::lround(x + (y - x) * s)); };
  return {mix(a.R, b.R), mix(a.G, b.G), mix(a.B, b.B)};
}

TRgbImage RenderLocus(const TRenderOptions& options, TProgressBar& bar, TWorkerPool& pool,
                      const TStopToken& stop, uint64_t* undecided) {
  const TPlaneView& v = options.View;
  const int width = options.Width, height = options.Height;
  // The smaller side of a pixel; the absolute values keep it positive for a view with swapped
  // bounds.
  const double pixel =
      std::min(std::fabs(v.XMax - v.XMin) / width, std::fabs(v.YMax - v.YMin) / height);
  TRgbImage image(width, height, {255, 255, 255});
  // The work goes out in pieces of a row: a member costs a hundred times what most others
  // do, and the members crowd in a few rows.
  const int piecesPerRow = (width + PieceWidth - 1) / PieceWidth;
  const int64_t pieces = int64_t(piecesPerRow) * height;
  TRenderProgress progress{uint64_t(pieces)};
  std::atomic<int64_t> nextPiece{0};
  std::atomic<uint64_t> undecidedPixels{0};
  RunWorkers(
      pool, pool.Reserve(options.Threads),
      [&](int) {
        uint64_t undecidedHere = 0;
        for (;;) {
          if (stop.StopRequested()) break;
          // Relaxed order is enough, since only the uniqueness of the number matters.
          const int64_t piece = nextPiece.fetch_add(1, std::memory_order_relaxed);
          if (piece >= pieces) break;
          // With a width of 120 a row has 3 pieces, so piece 7 is row 2, columns 50 to 99.
          const int row = int(piece / piecesPerRow);
          const int first = int(piece % piecesPerRow) * PieceWidth;
          const double bIm = v.YMax - (row + 0.5) * (v.YMax - v.YMin) / height;
          for (int column = first; column < std::min(width, first + PieceWidth); ++column) {
            const double bRe = v.XMin + (column + 0.5) * (v.XMax - v.XMin) / width;
            const int steps = LocusDepth(bRe, bIm, options.Depth, pixel, &stop.Flag());
            if (steps == LocusCancelled) break;
            undecidedHere += steps == LocusUndecided;
            image.Set(column, row, LocusColour(steps, options.Depth));
          }
          progress.Add(1);
        }
        // Added once per worker, so the threads don't contend for the total at each pixel.
        undecidedPixels.fetch_add(undecidedHere, std::memory_order_relaxed);
      },
      progress, bar, stop);
  if (undecided) *undecided = undecidedPixels.load();
  return image;
}

TRgbImage RenderLocus(const TRenderOptions& options, TProgressBar& bar, uint64_t* undecided) {
  TWorkerPool pool(options.Threads);
  return RenderLocus(options, bar, pool, TStopToken(), undecided);
}
