#include "render/bundle_kernel_avx2.h"

#include "render/cell_store_list.h"

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))

#include <immintrin.h>

#include "engine/four_point_map.h"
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

// The cells of four points from their offsets (four_point_map.h, a row Width cells on), as
// the indices the stores take: a point outside the picture gets the scratch cell's index.
QUINDEL_AVX2 inline __m128i CellIndices(__m256d offset, __m256d inside, __m256d scratch) {
  return _mm256_cvttpd_epi32(_mm256_blendv_pd(scratch, offset, inside));
}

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
  const TFourPointMap map(paneMap, paneMap.Width);
  const __m256d scratch = _mm256_set1_pd(double(store.Scratch));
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
        __m256d rowInside, inside;
        const __m256d row = map.Rows(wIm, rowInside);
        alignas(16) uint32_t cells[4];
        if constexpr (Halves) {
          alignas(16) uint32_t reds[4];
          __m256d redInside;
          const __m256d offset = map.Offsets(wRe, row, rowInside, inside);
          const __m256d redOffset = map.Offsets(_mm256_add_pd(wRe, one), row, rowInside, redInside);
          Spill(CellIndices(offset, inside, scratch), cells);
          Spill(CellIndices(redOffset, redInside, scratch), reds);
          for (int lane = 0; lane < 4; ++lane) {
            store.Plot(cell(cells[lane]), ZeroDigitMark);
            store.Plot(cell(reds[lane]), OneDigitMark);
          }
        } else {
          const __m256d offset = map.Offsets(re[q], row, rowInside, inside);
          Spill(CellIndices(offset, inside, scratch), cells);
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
