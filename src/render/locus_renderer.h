#pragma once

// Draws the connectedness locus: the pixel (column, row) stands for b at its centre; members to
// the depth are black, the others coloured by the depth at which they were excluded. The rows
// are shared out to the threads as they ask for them.

#include "render/progress_bar.h"
#include "render/render_options.h"
#include "render/rgb_image.h"

TRgbImage RenderLocus(const TRenderOptions& options, TProgressBar& bar);

// The colour of a b that survived `steps` of `depth` steps: black for a member, never black
// for the others, from pale for those excluded at once to deep blue for the last ones.
TRgb LocusColour(int steps, int depth);
