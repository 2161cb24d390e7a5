#pragma once

// The colours of quindel-render's attractor pictures, whichever method drew them, on white:
// a pixel's marks (cell_stores.h) black in the plain style, and in the halves style green for
// b A, red for b A + 1 and yellow where both reach it; the density style's counts grey on a
// logarithmic ramp, white for none, black for the most.

#include <cmath>
#include <cstdint>

#include "render/cell_stores.h"
#include "render/rgb_image.h"

constexpr TRgb White{255, 255, 255};
constexpr TRgb Black{0, 0, 0};
constexpr TRgb Green{0, 255, 0};
constexpr TRgb Red{255, 0, 0};
constexpr TRgb Yellow{255, 255, 0};

// A pixel's colour, looked up by its marks.
struct TMarkColours {
  TRgb Colours[4];
  explicit TMarkColours(bool halves) {
    Colours[0] = White;
    Colours[ZeroDigitMark] = halves ? Green : Black;
    Colours[OneDigitMark] = halves ? Red : Black;
    Colours[ZeroDigitMark | OneDigitMark] = halves ? Yellow : Black;
  }
  const TRgb& Of(unsigned marks) const { return Colours[marks & 3]; }
};

// The grey of a pixel by its count of points, in a picture whose most is `most` (> 0): the same
// ramp for a chaos game's counts and for the exact method's expected counts.
class TDensityRamp {
 public:
  explicit TDensityRamp(double most) : Top(std::log1p(most)) {}
  uint8_t Grey(double count) const {
    return uint8_t(std::lround(255.0 * (1.0 - std::log1p(count) / Top)));
  }

 private:
  double Top;
};
