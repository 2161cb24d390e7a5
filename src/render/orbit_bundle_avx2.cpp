#include "render/orbit_bundle_avx2.h"

#include "render/cell_store_list.h"

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))

#include <immintrin.h>

#include "engine/orbit.h"

// The functions that use AVX2 carry it as their own target, so that nothing else (and no
// inline function shared with other files) is compiled for it: the program still runs on any
// x86-64 processor, and takes this path only where the processor has it.
#define QUINDEL_AVX2 __attribute__((target("avx2")))

namespace {

// Four orbits to a vector.
constexpr int Quads = BundleOrbits / 4;

// The values that four orbits' digits add, for each value of QuadDigits: a load instead of a
// conversion.
struct TQuadDigitValues {
  alignas(32) double Values[16][4];
};
constexpr TQuadDigitValues MakeQuadDigitValues() {
  TQuadDigitValues table{};
  for (int digits = 0; digits < 16; ++digits)
    for (int lane = 0; lane < 4; ++lane)
      table.Values[digits][lane] = DigitValue[(digits >> lane) & 1];
  return table;
}
constexpr TQuadDigitValues QuadDigitValues = MakeQuadDigitValues();

// The map of TPlaneToPixel for four points at once, giving their cells' indices. A point is in
// the picture when both of its products lie in [0, side), as TPlaneToPixel tests, and its cell is
// floor of each product; the index row Width + column is exact in doubles. A point outside
// the picture gets the scratch cell's index instead, so no branch depends on where a point
// falls; its own arithmetic may give any value, and is not used.
class TQuadMap {
 public:
  QUINDEL_AVX2 TQuadMap(const TPlaneToPixel& map, uint32_t scratch)
      : XMin(_mm256_set1_pd(map.XMin)),
        YMax(_mm256_set1_pd(map.YMax)),
        ScaleX(_mm256_set1_pd(map.ScaleX)),
        ScaleY(_mm256_set1_pd(map.ScaleY)),
        Width(_mm256_set1_pd(map.Width)),
        Height(_mm256_set1_pd(map.Height)),
        Scratch(_mm256_set1_pd(double(scratch))) {}

  // The row of each y, and whether it lies in the picture.
  QUINDEL_AVX2 __m256d Rows(__m256d y, __m256d& inside) const {
    const __m256d t = _mm256_mul_pd(_mm256_sub_pd(YMax, y), ScaleY);
    inside = InRange(t, Height);
    return _mm256_floor_pd(t);
  }
  // The cells at (x, row), for rows that lie in the picture where rowInside says so.
  QUINDEL_AVX2 __m128i Cells(__m256d x, __m256d row, __m256d rowInside) const {
    const __m256d t = _mm256_mul_pd(_mm256_sub_pd(x, XMin), ScaleX);
    const __m256d inside = _mm256_and_pd(rowInside, InRange(t, Width));
    const __m256d index = _mm256_add_pd(_mm256_mul_pd(row, Width), _mm256_floor_pd(t));
    return _mm256_cvttpd_epi32(_mm256_blendv_pd(Scratch, index, inside));
  }

 private:
  // 0 <= v < limit, false for a v that is not a number.
  QUINDEL_AVX2 static __m256d InRange(__m256d v, __m256d limit) {
    return _mm256_and_pd(_mm256_cmp_pd(v, _mm256_setzero_pd(), _CMP_GE_OQ),
                         _mm256_cmp_pd(v, limit, _CMP_LT_OQ));
  }

  __m256d XMin, YMax, ScaleX, ScaleY, Width, Height, Scratch;
};

// Both parts of z inside the escape bound, lane by lane (false for a part that is not a
// number): the negation of Escaped.
QUINDEL_AVX2 inline __m256d Inside(__m256d re, __m256d im) {
  const __m256d magnitude = _mm256_castsi256_pd(_mm256_set1_epi64x(0x7FFF'FFFF'FFFF'FFFF));
  const __m256d bound = _mm256_set1_pd(EscapeBound + 1.0);
  return _mm256_and_pd(_mm256_cmp_pd(_mm256_and_pd(re, magnitude), bound, _CMP_LT_OQ),
                       _mm256_cmp_pd(_mm256_and_pd(im, magnitude), bound, _CMP_LT_OQ));
}

// The four cells' indices, stored for the scalar stores that follow: read back from memory,
// they take the load units, which the vector unit's extractions would not leave free.
QUINDEL_AVX2 inline void Spill(__m128i cells, uint32_t (&to)[4]) {
  _mm_store_si128(reinterpret_cast<__m128i*>(to), cells);
}

template <class TStore, bool Halves>
QUINDEL_AVX2 void Blocks(TOrbitBundle& bundle, TPlanePoint b, TDigitBlockGenerator& generator,
                         const TPlaneToPixel& paneMap, uint8_t* origin, const TStore& sharedStore,
                         uint64_t blocks) {
  // Locals, which the stores cannot alias.
  const TStore store = sharedStore;
  const TQuadMap map(paneMap, store.Scratch);
  const auto cell = [origin](uint32_t index) { return origin + size_t(index) * TStore::CellBytes; };
  TDigitBlockGenerator digits = generator;
  __m256d re[Quads], im[Quads];
  for (int q = 0; q < Quads; ++q) {
    re[q] = _mm256_load_pd(bundle.Re + 4 * q);
    im[q] = _mm256_load_pd(bundle.Im + 4 * q);
  }
  const __m256d bRe = _mm256_set1_pd(b.Re), bIm = _mm256_set1_pd(b.Im);
  const __m256d one = _mm256_set1_pd(1.0);
  for (uint64_t i = 0; i < blocks; ++i) {
    const uint64_t block = digits.Next();
    // Unrolled, so that the bundle stays in registers.
#pragma GCC unroll 4
    for (int step = 0; step < BlockSteps; ++step) {
#pragma GCC unroll 4
      for (int q = 0; q < Quads; ++q) {
        // As OrbitStep: re = x bRe - y bIm, im = x bIm + y bRe, then the digit.
        const __m256d wRe = _mm256_sub_pd(_mm256_mul_pd(re[q], bRe), _mm256_mul_pd(im[q], bIm));
        const __m256d wIm = _mm256_add_pd(_mm256_mul_pd(re[q], bIm), _mm256_mul_pd(im[q], bRe));
        const unsigned quadDigits = TDigitBlockGenerator::QuadDigits(block, step, q);
        re[q] = _mm256_add_pd(wRe, _mm256_load_pd(QuadDigitValues.Values[quadDigits]));
        im[q] = wIm;
        __m256d rowInside;
        const __m256d row = map.Rows(wIm, rowInside);
        alignas(16) uint32_t cells[4];
        if constexpr (Halves) {
          alignas(16) uint32_t reds[4];
          Spill(map.Cells(wRe, row, rowInside), cells);
          Spill(map.Cells(_mm256_add_pd(wRe, one), row, rowInside), reds);
          for (int lane = 0; lane < 4; ++lane) {
            store.Plot(cell(cells[lane]), ZeroDigitMark);
            store.Plot(cell(reds[lane]), OneDigitMark);
          }
        } else {
          Spill(map.Cells(re[q], row, rowInside), cells);
          for (int lane = 0; lane < 4; ++lane) store.Plot(cell(cells[lane]), ZeroDigitMark);
        }
      }
    }
    // An escape is rare: one test for the whole bundle, then the orbits that escaped start
    // again from 0.
    __m256d inside = Inside(re[0], im[0]);
    for (int q = 1; q < Quads; ++q) inside = _mm256_and_pd(inside, Inside(re[q], im[q]));
    if (_mm256_movemask_pd(inside) != 0xF) [[unlikely]] {
      for (int q = 0; q < Quads; ++q) {
        const __m256d keep = Inside(re[q], im[q]);
        re[q] = _mm256_and_pd(re[q], keep);
        im[q] = _mm256_and_pd(im[q], keep);
      }
    }
  }
  for (int q = 0; q < Quads; ++q) {
    _mm256_store_pd(bundle.Re + 4 * q, re[q]);
    _mm256_store_pd(bundle.Im + 4 * q, im[q]);
  }
  generator = digits;
}

}  // namespace

bool Avx2BundleKernelAvailable() {
  static const bool available = __builtin_cpu_supports("avx2");
  return available;
}

template <class TStore>
void PlotBundleBlocksAvx2(TOrbitBundle& bundle, TPlanePoint b, TDigitBlockGenerator& digits,
                          const TPlaneToPixel& map, uint8_t* origin, const TStore& store,
                          uint64_t blocks, bool halves) {
  if (halves)
    Blocks<TStore, true>(bundle, b, digits, map, origin, store, blocks);
  else
    Blocks<TStore, false>(bundle, b, digits, map, origin, store, blocks);
}

#else

bool Avx2BundleKernelAvailable() {
  return false;
}

template <class TStore>
void PlotBundleBlocksAvx2(TOrbitBundle&, TPlanePoint, TDigitBlockGenerator&, const TPlaneToPixel&,
                          uint8_t*, const TStore&, uint64_t, bool) {}

#endif

#define QUINDEL_INSTANTIATE(TStore)                                                             \
  template void PlotBundleBlocksAvx2<TStore>(TOrbitBundle&, TPlanePoint, TDigitBlockGenerator&, \
                                             const TPlaneToPixel&, uint8_t*, const TStore&,     \
                                             uint64_t, bool);
QUINDEL_FOR_EACH_CELL_STORE(QUINDEL_INSTANTIATE)
