#pragma once

// The render kernel: runs the orbit for a number of steps and plots its points into a pane
// of an 8-bit image, one palette index per byte.

#include <cstdint>

#include "engine/digit_generator.h"
#include "engine/orbit.h"
#include "engine/plane_to_pixel.h"
#include "engine/plane_view.h"
#include "engine/plot_colours.h"
#include "engine/plot_watch.h"

// Runs `steps` orbit steps for b from z, drawing the digits from `digits`. In colour mode
// each step plots b*z in colours.Green and b*z + 1 in colours.Red, then steps; in plain mode
// it plots z in colours.Plain, then steps. With `watch` set, the result tells what the batch's
// stores saw (whether one lit a pixel that held colours.Background, and the points landed in
// the pane); without it the result is empty (the watch costs a load per store, and a count
// per point). It runs the fastest kernel this processor has.
TPlotWatch PlotOrbit(TOrbit& z, TPlanePoint b, TDigitGenerator& digits, const TPlaneToPixel& map,
                     TPanePixels pixels, int steps, bool colorMode, bool watch = false,
                     TPlotColours colours = DefaultPlotColours);

// The kernels PlotOrbit chooses from, which plot exactly the same: the one-step kernel, which
// every processor runs, and the four-step kernel (orbit_plot_avx2.h), for processors with
// AVX2. The tests run each one the processor has.
enum class TPlotKernel { OneStep, FourSteps };
bool KernelAvailable(TPlotKernel kernel);
TPlotWatch PlotOrbitWith(TPlotKernel kernel, TOrbit& z, TPlanePoint b, TDigitGenerator& digits,
                         const TPlaneToPixel& map, TPanePixels pixels, int steps, bool colorMode,
                         bool watch, TPlotColours colours = DefaultPlotColours);
