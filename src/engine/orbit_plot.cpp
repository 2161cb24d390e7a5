#include "engine/orbit_plot.h"

#include "engine/orbit.h"
#include "engine/orbit_plot_avx2.h"
#include "engine/plot_watch.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

#if defined(__SSE2__)

// About half the points of a zoomed view fall outside the pane, at random: a branch on the
// pane test would be mispredicted every other point. So the kernel has none. Each point's
// pixel address is formed whatever the test says, and a point outside the pane stores into a
// scratch byte instead (one per colour, holding that colour and never the background, so that
// it never counts as growth). The conversions to pixel numbers are the processor's truncating
// conversions, which give a defined value for any input, and the address arithmetic is done on
// integers, so a point however far outside (or not a number) computes a harmless address that is
// not used. The pane test is the one TPlaneToPixel states, made on the same products.
inline uintptr_t Address(const void* p) {
  return reinterpret_cast<uintptr_t>(p);
}

// `inside` is 0 or 1: the pixel when 1, the scratch byte when 0.
inline uint8_t* Choose(uintptr_t inside, uintptr_t pixel, uintptr_t scratch) {
  return reinterpret_cast<uint8_t*>(scratch + ((pixel - scratch) & (0 - inside)));
}

// Both lanes of t lie in [0, limit): bit 0 for the low lane, bit 1 for the high one.
inline unsigned InRange(__m128d t, __m128d limit) {
  const __m128d in = _mm_and_pd(_mm_cmpge_pd(t, _mm_setzero_pd()), _mm_cmplt_pd(t, limit));
  return unsigned(_mm_movemask_pd(in));
}

template <bool Watch>
TPlotWatch PlotColor(double& re, double& im, double bRe, double bIm, TDigitGenerator& digits,
                     const TPlaneToPixel& map, TPanePixels pixels, int steps,
                     TPlotColours colours) {
  const uintptr_t origin = Address(pixels.Origin);
  const uintptr_t rowStep = uintptr_t(pixels.RowStep);
  uint8_t scratchGreen = colours.Green, scratchRed = colours.Red;
  const uintptr_t green = Address(&scratchGreen), red = Address(&scratchRed);
  const __m128d xMin = _mm_set1_pd(map.XMin), scaleX = _mm_set1_pd(map.ScaleX);
  const __m128d width = _mm_set1_pd(map.Width);
  const double yMax = map.YMax, scaleY = map.ScaleY, height = map.Height;
  TPlotWatch seen;
  for (int i = 0; i < steps; ++i) {
    const double wRe = re * bRe - im * bIm;
    const double wIm = im * bRe + re * bIm;
    // One row for both points: they share the imaginary part.
    const double tRow = (yMax - wIm) * scaleY;
    const unsigned rowIn = unsigned(tRow >= 0.0) & unsigned(tRow < height);
    // The two columns side by side: w in the low lane, w + 1 in the high one.
    const __m128d t = _mm_mul_pd(_mm_sub_pd(_mm_set_pd(wRe + 1.0, wRe), xMin), scaleX);
    const unsigned in = InRange(t, width) & (0u - rowIn);
    const __m128i columns = _mm_cvttpd_epi32(t);
    const uintptr_t line =
        origin + uintptr_t(intptr_t(_mm_cvttsd_si32(_mm_set_sd(tRow)))) * rowStep;
    const uintptr_t g = line + uintptr_t(intptr_t(_mm_cvtsi128_si32(columns)));
    const uintptr_t r =
        line + uintptr_t(intptr_t(_mm_cvtsi128_si32(_mm_shuffle_epi32(columns, 1))));
    StorePixel<Watch>(Choose(in & 1u, g, green), colours.Green, colours.Background, seen);
    StorePixel<Watch>(Choose(in >> 1, r, red), colours.Red, colours.Background, seen);
    CountLanded<Watch>((in & 1u) + (in >> 1), seen);
    OrbitStep(re, im, bRe, bIm, digits);
  }
  return seen;
}

template <bool Watch>
TPlotWatch PlotPlain(double& re, double& im, double bRe, double bIm, TDigitGenerator& digits,
                     const TPlaneToPixel& map, TPanePixels pixels, int steps,
                     TPlotColours colours) {
  const uintptr_t origin = Address(pixels.Origin);
  const uintptr_t rowStep = uintptr_t(pixels.RowStep);
  uint8_t scratch = colours.Plain;
  const uintptr_t black = Address(&scratch);
  // The column in the low lane, the row in the high one.
  const __m128d scale = _mm_set_pd(map.ScaleY, map.ScaleX);
  const __m128d size = _mm_set_pd(map.Height, map.Width);
  TPlotWatch seen;
  for (int i = 0; i < steps; ++i) {
    const __m128d t =
        _mm_mul_pd(_mm_sub_pd(_mm_set_pd(map.YMax, re), _mm_set_pd(im, map.XMin)), scale);
    const uintptr_t in = uintptr_t(InRange(t, size) == 3u);
    const __m128i cell = _mm_cvttpd_epi32(t);
    const uintptr_t row = uintptr_t(intptr_t(_mm_cvtsi128_si32(_mm_shuffle_epi32(cell, 1))));
    const uintptr_t p = origin + row * rowStep + uintptr_t(intptr_t(_mm_cvtsi128_si32(cell)));
    StorePixel<Watch>(Choose(in, p, black), colours.Plain, colours.Background, seen);
    CountLanded<Watch>(unsigned(in), seen);
    OrbitStep(re, im, bRe, bIm, digits);
  }
  return seen;
}

#else

// Without the vector unit's conversions: the map's own tests guard each conversion.
template <bool Watch>
TPlotWatch PlotColor(double& re, double& im, double bRe, double bIm, TDigitGenerator& digits,
                     const TPlaneToPixel& map, TPanePixels pixels, int steps,
                     TPlotColours colours) {
  TPlotWatch seen;
  ptrdiff_t column, row;
  for (int i = 0; i < steps; ++i) {
    const double wRe = re * bRe - im * bIm;
    const double wIm = im * bRe + re * bIm;
    if (map.Row(wIm, row)) {
      uint8_t* const line = pixels.Origin + row * pixels.RowStep;
      if (map.Column(wRe, column)) {
        StorePixel<Watch>(line + column, colours.Green, colours.Background, seen);
        CountLanded<Watch>(1, seen);
      }
      if (map.Column(wRe + 1.0, column)) {
        StorePixel<Watch>(line + column, colours.Red, colours.Background, seen);
        CountLanded<Watch>(1, seen);
      }
    }
    OrbitStep(re, im, bRe, bIm, digits);
  }
  return seen;
}

template <bool Watch>
TPlotWatch PlotPlain(double& re, double& im, double bRe, double bIm, TDigitGenerator& digits,
                     const TPlaneToPixel& map, TPanePixels pixels, int steps,
                     TPlotColours colours) {
  TPlotWatch seen;
  ptrdiff_t column, row;
  for (int i = 0; i < steps; ++i) {
    if (map.Row(im, row) && map.Column(re, column)) {
      StorePixel<Watch>(pixels.Origin + row * pixels.RowStep + column, colours.Plain,
                        colours.Background, seen);
      CountLanded<Watch>(1, seen);
    }
    OrbitStep(re, im, bRe, bIm, digits);
  }
  return seen;
}

#endif

}  // namespace

bool KernelAvailable(TPlotKernel kernel) {
  return kernel == TPlotKernel::OneStep || Avx2KernelAvailable();
}

namespace {

// The one-step kernel on locals: the byte stores may alias anything, and would otherwise send
// z, the map and the generator's state back to memory at every step.
TPlotWatch PlotOneStep(TOrbit& z, TPlanePoint b, TDigitGenerator& generator,
                       const TPlaneToPixel& paneMap, TPanePixels pixels, int steps, bool colorMode,
                       bool watch, TPlotColours colours) {
  const TPlaneToPixel map = paneMap;
  double re = z.ZRe, im = z.ZIm;
  TDigitGenerator digits = generator;
  TPlotWatch seen;
  if (colorMode)
    seen = watch ? PlotColor<true>(re, im, b.Re, b.Im, digits, map, pixels, steps, colours)
                 : PlotColor<false>(re, im, b.Re, b.Im, digits, map, pixels, steps, colours);
  else
    seen = watch ? PlotPlain<true>(re, im, b.Re, b.Im, digits, map, pixels, steps, colours)
                 : PlotPlain<false>(re, im, b.Re, b.Im, digits, map, pixels, steps, colours);
  z = TOrbit{re, im};
  generator = digits;
  return seen;
}

}  // namespace

TPlotWatch PlotOrbitWith(TPlotKernel kernel, TOrbit& z, TPlanePoint b, TDigitGenerator& digits,
                         const TPlaneToPixel& map, TPanePixels pixels, int steps, bool colorMode,
                         bool watch, TPlotColours colours) {
  // The four-step kernel takes whole blocks of four; the one-step kernel does the rest.
  const int fourSteps = kernel == TPlotKernel::FourSteps && steps > 0 ? steps - steps % 4 : 0;
  TPlotWatch blocks;
  if (fourSteps > 0)
    blocks = PlotOrbitAvx2(z, b, digits, map, pixels, fourSteps, colorMode, watch, colours);
  const TPlotWatch rest =
      PlotOneStep(z, b, digits, map, pixels, steps - fourSteps, colorMode, watch, colours);
  return TPlotWatch{blocks.Grew || rest.Grew, blocks.Landed + rest.Landed};
}

TPlotWatch PlotOrbit(TOrbit& z, TPlanePoint b, TDigitGenerator& digits, const TPlaneToPixel& map,
                     TPanePixels pixels, int steps, bool colorMode, bool watch,
                     TPlotColours colours) {
  static const TPlotKernel fastest =
      KernelAvailable(TPlotKernel::FourSteps) ? TPlotKernel::FourSteps : TPlotKernel::OneStep;
  return PlotOrbitWith(fastest, z, b, digits, map, pixels, steps, colorMode, watch, colours);
}
