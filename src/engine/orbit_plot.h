#pragma once

// The render kernel: runs the orbit for a number of steps and plots its points into a pane
// of an 8-bit image, one palette index per byte.

#include <cstddef>
#include <cstdint>

#include "engine/digit_generator.h"
#include "engine/plane_view.h"

// The map from the plane to a pane's pixels. A pane column is floor((x - XMin) * ScaleX),
// plotted when 0 <= column < Width; a pane row is floor((YMax - y) * ScaleY), plotted when
// 0 <= row < Height. For an integer Width, floor(t) lies in [0, Width) exactly when t does,
// so the test is made on t itself and the truncation of a t in range is its floor; a t that
// is not a number fails the test. So no point outside the pane is plotted, however far
// outside it lies.
struct TPaneMap {
  double XMin = 0;
  double YMax = 0;
  double ScaleX = 0;
  double ScaleY = 0;
  double Width = 0;
  double Height = 0;

  TPaneMap() = default;
  TPaneMap(const TPlaneView& view, double scaleX, double scaleY, TPaneSize pane)
      : XMin(view.XMin),
        YMax(view.YMax),
        ScaleX(scaleX),
        ScaleY(scaleY),
        Width(pane.Width),
        Height(pane.Height) {}

  bool Column(double x, ptrdiff_t& column) const {
    const double t = (x - XMin) * ScaleX;
    if (!(t >= 0.0 && t < Width)) return false;
    column = ptrdiff_t(t);
    return true;
  }
  bool Row(double y, ptrdiff_t& row) const {
    const double t = (YMax - y) * ScaleY;
    if (!(t >= 0.0 && t < Height)) return false;
    row = ptrdiff_t(t);
    return true;
  }
};

// Where a pane's pixels lie: the byte of pane pixel (0, 0) and the distance in bytes from a
// row to the next one down (negative for a bottom-up image).
struct TPanePixels {
  uint8_t* Origin = nullptr;
  ptrdiff_t RowStep = 0;
};

// The palette indices the kernel stores.
constexpr uint8_t PlainIndex = 0;    // black
constexpr uint8_t GreenIndex = 250;  // b*z, the image of the attractor under digit 0
constexpr uint8_t RedIndex = 249;    // b*z + 1, the image under digit 1

// The orbit's state across batches.
struct TOrbit {
  double ZRe = 0;
  double ZIm = 0;
};

// Runs `steps` orbit steps for b from z, drawing the digits from `digits`. In colour mode
// each step plots b*z in green and b*z + 1 in red, then steps; in plain mode it plots z in
// black, then steps. With `watch` set, the result tells whether any of the batch's stores gave
// a pixel a new value; without it the result is false (the watch costs a load per store).
// It runs the fastest kernel this processor has.
bool PlotOrbit(TOrbit& z, TPlanePoint b, TDigitGenerator& digits, const TPaneMap& map,
               TPanePixels pixels, int steps, bool colorMode, bool watch = false);

// The kernels PlotOrbit chooses from, which plot exactly the same: the one-step kernel, which
// every processor runs, and the four-step kernel (orbit_plot_avx2.h), for processors with
// AVX2. The tests run each one the processor has.
enum class TPlotKernel { OneStep, FourSteps };
bool KernelAvailable(TPlotKernel kernel);
bool PlotOrbitWith(TPlotKernel kernel, TOrbit& z, TPlanePoint b, TDigitGenerator& digits,
                   const TPaneMap& map, TPanePixels pixels, int steps, bool colorMode, bool watch);
