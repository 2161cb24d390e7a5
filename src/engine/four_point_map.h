#pragma once

// The map of TPlaneToPixel for four points at once, in the vector unit of processors with AVX2: the
// one way the vector kernels (the window's four-step kernel and quindel-render's bundle kernel)
// find their points' pixels. A point lies in the pane when both of its products lie in
// [0, side), as TPlaneToPixel tests, and its pixel is floor of each product. The pixel's offset
// row * RowStep + column is a whole number, exact in doubles for every pixel of the pane; each
// kernel turns it into its own address. A point outside the pane may get any offset, which the
// kernel does not use: no branch depends on where a point falls.
//
// Its functions carry AVX2 as their own target, so that only code that runs where the processor
// has it calls them. Compiled for x86-64 only.

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))

#include <immintrin.h>

#include "engine/plane_to_pixel.h"

#define QUINDEL_FOUR_POINT_MAP_AVX2 __attribute__((target("avx2")))

class TFourPointMap {
 public:
  // rowStep: how far a row lies from the next one down, in the unit the caller's offsets count
  // (bytes of an image, negative when its rows are stored bottom-up; cells of a picture).
  QUINDEL_FOUR_POINT_MAP_AVX2 TFourPointMap(const TPlaneToPixel& map, double rowStep)
      : XMin(_mm256_set1_pd(map.XMin)),
        YMax(_mm256_set1_pd(map.YMax)),
        ScaleX(_mm256_set1_pd(map.ScaleX)),
        ScaleY(_mm256_set1_pd(map.ScaleY)),
        Width(_mm256_set1_pd(map.Width)),
        Height(_mm256_set1_pd(map.Height)),
        RowStep(_mm256_set1_pd(rowStep)) {}

  // The pane row of each y, and whether it lies in the pane.
  QUINDEL_FOUR_POINT_MAP_AVX2 __m256d Rows(__m256d y, __m256d& inside) const {
    const __m256d t = _mm256_mul_pd(_mm256_sub_pd(YMax, y), ScaleY);
    inside = InRange(t, Height);
    return _mm256_floor_pd(t);
  }
  // The offsets of the pixels at (x, row), for rows that lie in the pane where rowInside says
  // so; `inside` gets which points lie in the pane.
  QUINDEL_FOUR_POINT_MAP_AVX2 __m256d Offsets(__m256d x, __m256d row, __m256d rowInside,
                                              __m256d& inside) const {
    const __m256d t = _mm256_mul_pd(_mm256_sub_pd(x, XMin), ScaleX);
    inside = _mm256_and_pd(rowInside, InRange(t, Width));
    return _mm256_add_pd(_mm256_mul_pd(row, RowStep), _mm256_floor_pd(t));
  }

 private:
  // 0 <= v < limit, false for a v that is not a number.
  QUINDEL_FOUR_POINT_MAP_AVX2 static __m256d InRange(__m256d v, __m256d limit) {
    return _mm256_and_pd(_mm256_cmp_pd(v, _mm256_setzero_pd(), _CMP_GE_OQ),
                         _mm256_cmp_pd(v, limit, _CMP_LT_OQ));
  }

  __m256d XMin, YMax, ScaleX, ScaleY, Width, Height, RowStep;
};

#undef QUINDEL_FOUR_POINT_MAP_AVX2

#endif
