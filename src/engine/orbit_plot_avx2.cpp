#include "engine/orbit_plot_avx2.h"

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))

#include <immintrin.h>

#include <cstring>

#include "engine/four_point_map.h"
#include "engine/orbit.h"
#include "engine/plot_watch.h"

// The functions that use AVX2 carry it as their own target, so that nothing else in this file
// (and no inline function it shares with other files) is compiled for it: the program still
// runs on any x86-64 processor, and takes this path only where the processor has it.
#define QUINDEL_AVX2 __attribute__((target("avx2,bmi")))

namespace {

// The points of four steps: in colour mode b*z of each step (the green point; the red one is
// b*z + 1), in plain mode z itself.
struct TFourPoints {
  double Re[4];
  double Im[4];
};

// Four values of a step each as one vector. They are gathered from registers: a vector load
// of values just stored one by one would wait for the stores to complete.
QUINDEL_AVX2 inline __m256d Gather(const double (&v)[4]) {
  return _mm256_set_pd(v[3], v[2], v[1], v[0]);
}

// One step without the escape test, giving its point: b*z in colour mode, z in plain mode.
// The digit is bit 32 of the generator's new state.
template <bool ColorMode>
QUINDEL_AVX2 inline void StepUnchecked(double& re, double& im, double bRe, double bIm,
                                       uint64_t& state, double& pointRe, double& pointIm) {
  const double wRe = re * bRe - im * bIm;
  const double wIm = re * bIm + im * bRe;
  pointRe = ColorMode ? wRe : re;
  pointIm = ColorMode ? wIm : im;
  state = state * TDigitGenerator::Multiplier + 1;
  re = wRe + DigitValue[_bextr_u64(state, 32, 1)];
  im = wIm;
}

// Whether both parts of all four z lie inside the escape bound (false for a part that is not
// a number): the escape test of OrbitStep, for four steps at once.
QUINDEL_AVX2 inline bool AllInside(const double (&re)[4], const double (&im)[4]) {
  const __m256d magnitude = _mm256_castsi256_pd(_mm256_set1_epi64x(0x7FFF'FFFF'FFFF'FFFF));
  const __m256d bound = _mm256_set1_pd(EscapeBound + 1.0);
  const __m256d x = _mm256_and_pd(Gather(re), magnitude);
  const __m256d y = _mm256_and_pd(Gather(im), magnitude);
  const __m256d inside =
      _mm256_and_pd(_mm256_cmp_pd(x, bound, _CMP_LT_OQ), _mm256_cmp_pd(y, bound, _CMP_LT_OQ));
  return _mm256_movemask_pd(inside) == 0xF;
}

// Four orbit steps from z, giving the points they plot. An escape is rare, so the four steps
// run without the test, which is then made on all four results together; only when one of
// them has escaped are the four run again from the same start, each with OrbitStep's test.
template <bool ColorMode>
QUINDEL_AVX2 inline void FourSteps(double& re, double& im, double bRe, double bIm, uint64_t& state,
                                   TFourPoints& points) {
  const double startRe = re, startIm = im;
  const uint64_t startState = state;
  double afterRe[4], afterIm[4];
  for (int k = 0; k < 4; ++k) {
    StepUnchecked<ColorMode>(re, im, bRe, bIm, state, points.Re[k], points.Im[k]);
    afterRe[k] = re;
    afterIm[k] = im;
  }
  if (AllInside(afterRe, afterIm)) [[likely]]
    return;
  re = startRe;
  im = startIm;
  state = startState;
  for (int k = 0; k < 4; ++k) {
    StepUnchecked<ColorMode>(re, im, bRe, bIm, state, points.Re[k], points.Im[k]);
    if (Escaped(re, im)) ResetOrbit(re, im);
  }
}

// The addresses of four pixels from their offsets (four_point_map.h), in bytes from the pane's
// origin. Adding 1.5 * 2^52 to a whole number that small puts it, as a two's-complement
// integer, in the low bits of the sum: the address is the sum's bits less those of 1.5 * 2^52,
// plus the origin. A point outside the pane gets the address of its scratch byte instead.
class TFourPixelAddresses {
 public:
  QUINDEL_AVX2 explicit TFourPixelAddresses(TPanePixels pixels)
      : Shift(_mm256_set1_pd(ShiftValue)),
        ShiftToOrigin(_mm256_set1_epi64x(ShiftBits() - int64_t(Address(pixels.Origin)))) {}

  QUINDEL_AVX2 __m256i Of(__m256d offset, __m256d inside, uint8_t* scratch) const {
    const __m256i address =
        _mm256_sub_epi64(_mm256_castpd_si256(_mm256_add_pd(offset, Shift)), ShiftToOrigin);
    const __m256d other = _mm256_castsi256_pd(_mm256_set1_epi64x(int64_t(Address(scratch))));
    return _mm256_castpd_si256(_mm256_blendv_pd(other, _mm256_castsi256_pd(address), inside));
  }

 private:
  static constexpr double ShiftValue = 0x1.8p52;
  static int64_t ShiftBits() {
    int64_t bits;
    std::memcpy(&bits, &ShiftValue, sizeof bits);
    return bits;
  }
  static uintptr_t Address(const void* p) { return reinterpret_cast<uintptr_t>(p); }

  __m256d Shift;
  __m256i ShiftToOrigin;
};

// The pane's map and its pixels' addresses, for four points at once.
struct TFourPointPlot {
  QUINDEL_AVX2 TFourPointPlot(const TPlaneToPixel& map, TPanePixels pixels)
      : Map(map, double(pixels.RowStep)), Addresses(pixels) {}

  TFourPointMap Map;
  TFourPixelAddresses Addresses;
};

// The number of lanes of the mask that are set (a table: the kernel's target leaves out the
// processor's own bit count).
QUINDEL_AVX2 inline unsigned LanesSet(__m256d mask) {
  static constexpr uint8_t Count[16] = {0, 1, 1, 2, 1, 2, 2, 3, 1, 2, 2, 3, 2, 3, 3, 4};
  return Count[_mm256_movemask_pd(mask)];
}

// The stores of one block's points: green b*z and red b*z + 1 in colour mode, black z in
// plain mode, step by step in the order of the steps.
template <bool ColorMode, bool Watch>
QUINDEL_AVX2 inline void PlotBlock(const TFourPoints& points, const TFourPointPlot& plot,
                                   TPlotColours colours, uint8_t* scratch, uint8_t* scratchRed,
                                   TPlotWatch& seen) {
  alignas(32) uint8_t* pixel[4];
  alignas(32) uint8_t* red[4];
  const __m256d x = Gather(points.Re);
  __m256d rowInside, inside;
  const __m256d row = plot.Map.Rows(Gather(points.Im), rowInside);
  const __m256d offset = plot.Map.Offsets(x, row, rowInside, inside);
  _mm256_store_si256(reinterpret_cast<__m256i*>(pixel), plot.Addresses.Of(offset, inside, scratch));
  if constexpr (ColorMode) {
    __m256d redInside;
    const __m256d redOffset =
        plot.Map.Offsets(_mm256_add_pd(x, _mm256_set1_pd(1.0)), row, rowInside, redInside);
    _mm256_store_si256(reinterpret_cast<__m256i*>(red),
                       plot.Addresses.Of(redOffset, redInside, scratchRed));
    for (int k = 0; k < 4; ++k) {
      StorePixel<Watch>(pixel[k], colours.Green, colours.Background, seen);
      StorePixel<Watch>(red[k], colours.Red, colours.Background, seen);
    }
    CountLanded<Watch>(LanesSet(inside) + LanesSet(redInside), seen);
  } else {
    for (int k = 0; k < 4; ++k)
      StorePixel<Watch>(pixel[k], colours.Plain, colours.Background, seen);
    CountLanded<Watch>(LanesSet(inside), seen);
  }
}

// `blocks` blocks of four steps. Each block's points are plotted once the next block's steps
// have been issued: the processor runs the oldest work that is ready first, and plotting
// issued before the steps would take the units that the orbit's chain of dependent steps is
// waiting for.
template <bool ColorMode, bool Watch>
QUINDEL_AVX2 TPlotWatch PlotBlocks(double& zRe, double& zIm, double bRe, double bIm,
                                   uint64_t& zState, const TFourPointPlot& plot,
                                   TPlotColours colours, int blocks) {
  // Locals, which the byte stores cannot alias.
  double re = zRe, im = zIm;
  uint64_t state = zState;
  // Each colour has its own scratch byte, holding that colour and never the background, so that
  // it never counts as growth.
  uint8_t scratch = ColorMode ? colours.Green : colours.Plain, scratchRed = colours.Red;
  TPlotWatch seen;
  if (blocks > 0) {
    TFourPoints points, next;
    FourSteps<ColorMode>(re, im, bRe, bIm, state, points);
    for (int i = 1; i < blocks; ++i) {
      FourSteps<ColorMode>(re, im, bRe, bIm, state, next);
      PlotBlock<ColorMode, Watch>(points, plot, colours, &scratch, &scratchRed, seen);
      points = next;
    }
    PlotBlock<ColorMode, Watch>(points, plot, colours, &scratch, &scratchRed, seen);
  }
  zRe = re;
  zIm = im;
  zState = state;
  return seen;
}

}  // namespace

bool Avx2KernelAvailable() {
  static const bool available = __builtin_cpu_supports("avx2") && __builtin_cpu_supports("bmi");
  return available;
}

QUINDEL_AVX2 TPlotWatch PlotOrbitAvx2(TOrbit& z, TPlanePoint b, TDigitGenerator& digits,
                                      const TPlaneToPixel& paneMap, TPanePixels pixels, int steps,
                                      bool colorMode, bool watch, TPlotColours colours) {
  const TFourPointPlot plot(paneMap, pixels);
  double re = z.ZRe, im = z.ZIm;
  uint64_t state = digits.GetState();
  const int blocks = steps / 4;
  TPlotWatch seen;
  if (colorMode)
    seen = watch ? PlotBlocks<true, true>(re, im, b.Re, b.Im, state, plot, colours, blocks)
                 : PlotBlocks<true, false>(re, im, b.Re, b.Im, state, plot, colours, blocks);
  else
    seen = watch ? PlotBlocks<false, true>(re, im, b.Re, b.Im, state, plot, colours, blocks)
                 : PlotBlocks<false, false>(re, im, b.Re, b.Im, state, plot, colours, blocks);
  z = TOrbit{re, im};
  digits.SetState(state);
  return seen;
}

#else

bool Avx2KernelAvailable() {
  return false;
}

TPlotWatch PlotOrbitAvx2(TOrbit&, TPlanePoint, TDigitGenerator&, const TPlaneToPixel&, TPanePixels,
                         int, bool, bool, TPlotColours) {
  return {};
}

#endif
