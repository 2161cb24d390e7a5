/*
 * Draws the attractor picture by the method the options name, and falls back from the exact method
 * to the chaos game when a density cannot be drawn finely enough. RenderExact has RunPieces fill
 * one TExactPicture piece by piece on the pool, then turns its marks or its measure into colours.
 * The pieces share that picture, a shelf of reusable frontiers and one merged result, whose
 * displacement decides on the fallback. The picture returned carries the options it was really
 * drawn with, and a note if they differ from those asked for.
 */
#include "render/exact_attractor.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <exception>
#include <memory>
#include <mutex>
#include <vector>

#include "engine/exact_renderer.h"
#include "engine/worker_pool.h"
#include "render/attractor_renderer.h"
#include "render/message_text.h"
#include "render/picture_colours.h"

namespace {

// The bar is drawn again this often while the pieces run.
constexpr std::chrono::milliseconds BarInterval{50};

TExactStyle ExactStyle(TAttractorStyle style) {
  switch (style) {
    case TAttractorStyle::Plain:
      return TExactStyle::Plain;
    case TAttractorStyle::Halves:
      return TExactStyle::Halves;
    case TAttractorStyle::Density:
      return TExactStyle::Density;
  }
  // Any value not listed above is drawn as halves.
  return TExactStyle::Halves;
}

// The frontiers of the pieces that run at once, each lent to one piece at a time, so that a
// thread's frontiers keep their memory from one piece to the next.
class TFrontierShelf {
 public:
  // Makes new frontiers only when none are free, so there are never more of them than pieces that
  // were running at once. The last ones given back go out first.
  std::unique_ptr<TExactFrontiers> Take() {
    const std::lock_guard lock(Lock);
    if (Free.empty()) return std::make_unique<TExactFrontiers>();
    std::unique_ptr<TExactFrontiers> frontiers = std::move(Free.back());
    Free.pop_back();
    return frontiers;
  }
  void Give(std::unique_ptr<TExactFrontiers> frontiers) {
    const std::lock_guard lock(Lock);
    Free.push_back(std::move(frontiers));
  }

 private:
  std::mutex Lock;
  std::vector<std::unique_ptr<TExactFrontiers>> Free;
};

// Every piece of `renderer` on `threads` threads of the pool, the bar showing the pieces done;
// a failure of a piece (no memory) is thrown again here once the others have returned.
TExactResult RunPieces(const TExactRenderer& renderer, TExactPicture& picture, int threads,
                       TProgressBar& bar, TWorkerPool& pool, const TStopToken& stop) {
  // The pieces use these three by reference from the pool's threads, so they have to outlive the
  // run.
  TFrontierShelf shelf;
  std::mutex resultLock;
  TExactResult all;
  const auto drawPiece = [&](int piece, const TStopToken& pieceStop) {
    // If RenderPiece throws, these frontiers are freed with the unique_ptr and do not go back on
    // the shelf, so no later piece gets them half used.
    std::unique_ptr<TExactFrontiers> frontiers = shelf.Take();
    const TExactResult result = renderer.RenderPiece(piece, picture, *frontiers, pieceStop);
    shelf.Give(std::move(frontiers));
    // Pieces finish on different threads; the lock covers only the merging, not the drawing.
    const std::lock_guard lock(resultLock);
    all.Add(result);
  };
  const std::shared_ptr<TPoolRun> run = pool.Start(
      TPoolJob{.Pieces = renderer.Pieces(), .Threads = threads, .Work = drawPiece, .Stop = stop});
  // The maximum with 1 avoids 0 / 0 for a run without pieces; 3 pieces done of 12 show as 0.25.
  run->Wait([&] { bar.Show(double(run->PiecesDone()) / double(std::max(1, run->Pieces()))); },
            BarInterval);
  if (const std::exception_ptr failure = run->Failure()) std::rethrow_exception(failure);
  // A piece that never ran has added nothing to the result, so the gap it leaves has to be
  // recorded here.
  if (stop.StopRequested() || run->PiecesDone() < run->Pieces()) all.Complete = false;
  bar.Show(1.0);
  return all;
}

TRgbImage MarksImage(const TExactPicture& picture, bool halves) {
  const TMarkColours colours(halves);
  TRgbImage image(picture.Width, picture.Height);
  for (int row = 0; row < picture.Height; ++row) {
    const uint8_t* const marks = picture.Marks.data() + size_t(row) * size_t(picture.Width);
    uint8_t* const out = image.Row(row);
    for (int column = 0; column < picture.Width; ++column) {
      const TRgb& c = colours.Of(marks[column]);
      out[3 * column] = c.R;
      out[3 * column + 1] = c.G;
      out[3 * column + 2] = c.B;
    }
  }
  return image;
}

// The measure as the counts of a chaos game of DefaultPointsPerPixel points a pixel.
TRgbImage DensityImage(const TExactPicture& picture) {
  // A cell's measure times this total is the count it would be expected to get: in a picture of
  // 100 by 50 pixels, a measure of 0.001 gives 5 times DefaultPointsPerPixel.
  const double points = double(TRenderOptions::DefaultPointsPerPixel) * double(picture.Width) *
                        double(picture.Height);
  // The maximum is dereferenced at once, so the picture must have at least one cell.
  const double most = *std::max_element(picture.Measure.begin(), picture.Measure.end());
  TRgbImage image(picture.Width, picture.Height);
  // With no measure in any cell there is no largest count to scale the ramp by, and the image is
  // returned as constructed. Written as a negation, the test also holds for a value that is not a
  // number.
  if (!(most > 0)) return image;
  const TDensityRamp ramp(most * points);
  for (int row = 0; row < picture.Height; ++row) {
    const double* const measure = picture.Measure.data() + size_t(row) * size_t(picture.Width);
    uint8_t* const out = image.Row(row);
    // The one grey level is copied to all three channels of the pixel.
    for (int column = 0; column < picture.Width; ++column)
      std::memset(out + 3 * size_t(column), ramp.Grey(measure[column] * points), 3);
  }
  return image;
}

// The exact method.
TAttractorPicture RenderExact(const TRenderOptions& options, uint64_t seed, TProgressBar& bar,
                              TWorkerPool& pool, const TStopToken& stop) {
  const bool density = options.Style == TAttractorStyle::Density;
  const TExactRenderer renderer({options.BRe, options.BIm}, options.View, options.Width,
                                options.Height, ExactStyle(options.Style));
  TExactPicture picture = renderer.NewPicture();
  const TExactResult result = RunPieces(renderer, picture, options.Threads, bar, pool, stop);
  // Marks are returned whatever the result says, even when the drawing was stopped; only a density
  // can go on to the chaos game.
  if (!density) return {MarksImage(picture, options.Style == TAttractorStyle::Halves), options, {}};
  // An incomplete density is returned as it stands too, so a stopped drawing does not start a
  // second one.
  if (!result.Complete || result.Displacement <= ExactDensityDisplacement)
    return {DensityImage(picture), options, {}};

  // A copy, since the caller's options stay as they are; it is returned with the picture, so that
  // method and points describe what was drawn.
  TRenderOptions chaos = options;
  chaos.Method = TAttractorMethod::Chaos;
  // Widened before multiplying: 50000 by 50000 pixels are 2.5 billion, too many for a 32-bit int.
  // The number of points in the caller's options is not used here.
  chaos.Points =
      TRenderOptions::DefaultPointsPerPixel * uint64_t(options.Width) * uint64_t(options.Height);
  std::string note =
      MessageText("the exact density of this view would need more than ", ExactDensityBytes >> 20,
                  " MiB; the chaos game draws it with ", chaos.Points, " points");
  return {RenderAttractor(chaos, seed, bar, pool, stop), chaos, std::move(note)};
}

}  // namespace

TAttractorPicture RenderAttractorPicture(const TRenderOptions& options, uint64_t seed,
                                         TProgressBar& bar, TWorkerPool& pool,
                                         const TStopToken& stop) {
  if (options.Method == TAttractorMethod::Exact) return RenderExact(options, seed, bar, pool, stop);
  return {RenderAttractor(options, seed, bar, pool, stop), options, {}};
}

// The pool is made for this one picture and goes away with it; a caller drawing several can keep
// its threads by passing a pool to the overload above.
TAttractorPicture RenderAttractorPicture(const TRenderOptions& options, uint64_t seed,
                                         TProgressBar& bar) {
  TWorkerPool pool(options.Threads);
  return RenderAttractorPicture(options, seed, bar, pool, TStopToken());
}
