#pragma once

// Draws the connectedness locus: the pixel (column, row) stands for b at its centre; members to
// the depth are black, the others coloured by the depth at which they were excluded, and the
// pixels whose search gave up undecided grey. Pieces of the rows are shared out to the threads
// as they ask for them. A stop ends the drawing within a fraction of a second, even inside
// the search of one pixel.

#include <cstdint>

#include "engine/stop_token.h"
#include "engine/worker_pool.h"
#include "render/progress_bar.h"
#include "render/render_options.h"
#include "render/rgb_image.h"

// On the pool, as a job of options.Threads pieces, which `stop` ends early; `undecided`, when
// given, receives the number of undecided pixels.
TRgbImage RenderLocus(const TRenderOptions& options, TProgressBar& bar, TWorkerPool& pool,
                      const TStopToken& stop, uint64_t* undecided = nullptr);
// The same on a pool of options.Threads of its own, never stopped.
TRgbImage RenderLocus(const TRenderOptions& options, TProgressBar& bar,
                      uint64_t* undecided = nullptr);

// The colour of the pixels whose search gave up: grey, on no ramp between the colours of depths.
inline constexpr TRgb LocusUndecidedColour{128, 128, 128};

// The colour of a b that survived `steps` of `depth` steps: black for a member, never black
// for the others, from pale for those excluded at once to deep blue for the last ones; the
// undecided colour for LocusUndecided.
TRgb LocusColour(int steps, int depth);
