#pragma once

// The speed limit of one core for quindel-render's attractor: sixteen (or eight) independent
// orbits of z <- b z + d from 0, held in AVX2 registers, their digits from xoshiro256+ (one
// draw gives the digits of four steps of the sixteen orbits, or of eight steps of eight), each
// point mapped to its pixel and stored:
// a byte in the plain style, two bytes (b z and b z + 1) in the halves style, a 16-bit count
// in the density style (the smallest that the renderer keeps; here it may wrap, as nothing
// reads it); a point outside the picture goes to one cell after it. Nothing else:
// no escape test, no work sharing, no progress, no picture made of the cells. The benchmark
// runs it on processors with AVX2 only.

#include <immintrin.h>

#include <cstdint>

#define QUINDEL_BENCH_AVX2 __attribute__((target("avx2")))

enum class TLimitStyle { Plain, Halves, Density };

inline bool LimitKernelAvailable() {
  return __builtin_cpu_supports("avx2");
}

// The picture: width x height cells over the plane rectangle (xMin, yMax) + ..., `cells` with
// one more cell at the end for the points outside.
struct TLimitPicture {
  double XMin, YMax, ScaleX, ScaleY;
  int Width, Height;
  void* Cells;
};

class TXoshiro256Plus {
 public:
  explicit TXoshiro256Plus(uint64_t seed) {
    for (uint64_t& word : S) {
      seed += 0x9E3779B97F4A7C15ull;
      uint64_t z = seed;
      z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
      z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
      word = z ^ (z >> 31);
    }
  }
  uint64_t Next() {
    const uint64_t result = S[0] + S[3];
    const uint64_t t = S[1] << 17;
    S[2] ^= S[0];
    S[3] ^= S[1];
    S[1] ^= S[2];
    S[0] ^= S[3];
    S[2] ^= t;
    S[3] = (S[3] << 45) | (S[3] >> 19);
    return result;
  }

 private:
  uint64_t S[4];
};

namespace limit_detail {

struct TDigitVectors {
  alignas(32) double V[16][4];
};
constexpr TDigitVectors MakeDigitVectors() {
  TDigitVectors t{};
  for (int n = 0; n < 16; ++n)
    for (int l = 0; l < 4; ++l) t.V[n][l] = (n >> l) & 1;
  return t;
}
inline constexpr TDigitVectors DigitVectors = MakeDigitVectors();

// The picture's map for four points at once, its constants in registers.
struct TQuadIndex {
  __m256d XMin, YMax, ScaleX, ScaleY, Width, Height, Outside;

  QUINDEL_BENCH_AVX2 explicit TQuadIndex(const TLimitPicture& p)
      : XMin(_mm256_set1_pd(p.XMin)),
        YMax(_mm256_set1_pd(p.YMax)),
        ScaleX(_mm256_set1_pd(p.ScaleX)),
        ScaleY(_mm256_set1_pd(p.ScaleY)),
        Width(_mm256_set1_pd(p.Width)),
        Height(_mm256_set1_pd(p.Height)),
        Outside(_mm256_set1_pd(double(p.Width) * p.Height)) {}

  // The rows of four points' y, and which lie in the picture.
  QUINDEL_BENCH_AVX2 __m256d Rows(__m256d y, __m256d& in) const {
    const __m256d r = _mm256_mul_pd(_mm256_sub_pd(YMax, y), ScaleY);
    in = _mm256_and_pd(_mm256_cmp_pd(r, _mm256_setzero_pd(), _CMP_GE_OQ),
                       _mm256_cmp_pd(r, Height, _CMP_LT_OQ));
    return _mm256_floor_pd(r);
  }
  // The cell indices of four points in those rows, the outside cell's for those outside.
  QUINDEL_BENCH_AVX2 __m128i Indices(__m256d x, __m256d rows, __m256d rowsIn) const {
    const __m256d c = _mm256_mul_pd(_mm256_sub_pd(x, XMin), ScaleX);
    const __m256d in =
        _mm256_and_pd(rowsIn, _mm256_and_pd(_mm256_cmp_pd(c, _mm256_setzero_pd(), _CMP_GE_OQ),
                                            _mm256_cmp_pd(c, Width, _CMP_LT_OQ)));
    const __m256d index = _mm256_add_pd(_mm256_mul_pd(rows, Width), _mm256_floor_pd(c));
    return _mm256_cvttpd_epi32(_mm256_blendv_pd(Outside, index, in));
  }
};

template <TLimitStyle Style>
QUINDEL_BENCH_AVX2 inline void Store(__m128i indices, void* cells) {
  alignas(16) int32_t i[4];
  _mm_store_si128(reinterpret_cast<__m128i*>(i), indices);
  if constexpr (Style == TLimitStyle::Density) {
    uint16_t* const counts = static_cast<uint16_t*>(cells);
    for (int l = 0; l < 4; ++l) ++counts[i[l]];
  } else {
    uint8_t* const marks = static_cast<uint8_t*>(cells);
    for (int l = 0; l < 4; ++l) marks[i[l]] = 1;
  }
}

}  // namespace limit_detail

// `blocks` blocks of the orbits for b, four vectors of four orbits (Quads = 4) or two: 64
// points a block (128 in the halves style).
template <TLimitStyle Style, int Quads = 4>
QUINDEL_BENCH_AVX2 void RunLimitKernel(double bRe, double bIm, const TLimitPicture& picture,
                                       uint64_t blocks, uint64_t seed) {
  using namespace limit_detail;
  const TQuadIndex map(picture);
  void* const cells = picture.Cells;
  TXoshiro256Plus digits(seed);
  constexpr int Steps = 16 / Quads;  // steps of a draw
  __m256d re[Quads], im[Quads];
  for (int q = 0; q < Quads; ++q) re[q] = im[q] = _mm256_setzero_pd();
  const __m256d br = _mm256_set1_pd(bRe), bi = _mm256_set1_pd(bIm), one = _mm256_set1_pd(1.0);
  for (uint64_t i = 0; i < blocks; ++i) {
    const uint64_t r = digits.Next();
#pragma GCC unroll 8
    for (int k = 0; k < Steps; ++k) {
#pragma GCC unroll 4
      for (int q = 0; q < Quads; ++q) {
        const __m256d wr = _mm256_sub_pd(_mm256_mul_pd(re[q], br), _mm256_mul_pd(im[q], bi));
        const __m256d wi = _mm256_add_pd(_mm256_mul_pd(re[q], bi), _mm256_mul_pd(im[q], br));
        re[q] =
            _mm256_add_pd(wr, _mm256_load_pd(DigitVectors.V[(r >> (4 * Quads * k + 4 * q)) & 15]));
        im[q] = wi;
        // The halves' two points share their row.
        __m256d rowsIn;
        const __m256d rows = map.Rows(wi, rowsIn);
        if constexpr (Style == TLimitStyle::Halves) {
          Store<Style>(map.Indices(wr, rows, rowsIn), cells);
          Store<Style>(map.Indices(_mm256_add_pd(wr, one), rows, rowsIn), cells);
        } else {
          Store<Style>(map.Indices(re[q], rows, rowsIn), cells);
        }
      }
    }
  }
}
