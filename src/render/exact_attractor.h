#pragma once

// quindel-render's attractor by the method its options name: the exact method draws the
// engine's exact picture (engine/exact_renderer.h), every pixel that A(b) meets, in pieces on
// a worker pool of the options' threads, the progress bar counting the pieces; the chaos
// method is the chaos game of attractor_renderer.h.
//
// The exact method's density is the measure of each pixel, shown on the chaos game's ramp as
// the counts that a chaos game of 100 points a pixel gives on average. It is drawn in one
// piece, whose frontier the exact renderer holds to DensityFrontierNodes nodes (the process
// then stays within about ExactDensityBytes); the measure of a pixel is then that of the set
// within ExactDensityDisplacement pixels of it, as a lit pixel of the other styles lies within
// a pixel of the set. When the walk could keep its frontier there only by merging nodes farther
// apart, the chaos game draws the density instead (with 100 points a pixel), with a note that
// says so.

#include <cstdint>
#include <string>

#include "engine/stop_token.h"
#include "engine/worker_pool.h"
#include "render/progress_bar.h"
#include "render/render_options.h"
#include "render/rgb_image.h"

constexpr uint64_t ExactDensityBytes = uint64_t(1) << 30;
constexpr double ExactDensityDisplacement = 1.0;

// A picture, and how it was drawn.
struct TAttractorPicture {
  TRgbImage Image;
  // The options it was drawn with: those asked for, or the chaos game's for a density that
  // could not be exact.
  TRenderOptions Drawn;
  // A one-line note for standard error when the picture was drawn otherwise than asked;
  // empty when it was not.
  std::string Note;
};

// Draws the attractor of `options` by its method on the pool, on options.Threads of its
// threads, until `stop` is asked for (the picture is then incomplete); a failure (no memory)
// is thrown here. `seed` seeds the chaos game's digits.
TAttractorPicture RenderAttractorPicture(const TRenderOptions& options, uint64_t seed,
                                         TProgressBar& bar, TWorkerPool& pool,
                                         const TStopToken& stop);
// The same on a pool of options.Threads of its own, never stopped.
TAttractorPicture RenderAttractorPicture(const TRenderOptions& options, uint64_t seed,
                                         TProgressBar& bar);
