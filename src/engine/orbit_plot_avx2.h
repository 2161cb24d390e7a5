#pragma once

// The render kernel four steps at a time, for processors with AVX2: the orbit runs one step
// after another as everywhere, and the points of four steps are mapped to their pixels
// together, in the vector unit. It plots exactly what the one-step kernel plots, in the same
// order. PlotOrbit chooses it when the processor has it; it is compiled for x86-64 only.

#include "engine/digit_generator.h"
#include "engine/orbit.h"
#include "engine/plane_to_pixel.h"
#include "engine/plane_view.h"
#include "engine/plot_colours.h"
#include "engine/plot_watch.h"

// Whether this processor (and its system) can run the four-step kernel.
bool Avx2KernelAvailable();

// `steps` orbit steps, a multiple of 4, in colour or plain mode as PlotOrbit describes. With
// `watch` set, the result is what the stores saw; without it, it is empty.
TPlotWatch PlotOrbitAvx2(TOrbit& z, TPlanePoint b, TDigitGenerator& digits,
                         const TPlaneToPixel& map, TPanePixels pixels, int steps, bool colorMode,
                         bool watch, TPlotColours colours);
