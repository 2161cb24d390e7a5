#pragma once

// Dialog units: a quarter of the dialog font's average character width horizontally and an
// eighth of its height vertically.

#include <cstdint>

#include "geometry.h"

struct TDialogUnits {
  int CharWidth = 0;   // average width of the font's characters, in pixels
  int CharHeight = 0;  // height of the font's characters, in pixels

  // a * b / c, rounded to the nearest integer, halves away from zero.
  static constexpr int MulDiv(int a, int b, int c) {
    const int64_t p = int64_t(a) * b;
    const int64_t half = (c < 0 ? -c : c) / 2;
    const int64_t q = (p < 0) == (c < 0) ? (p + (p < 0 ? -half : half)) / c
                                         : (p - (p < 0 ? -half : half)) / c;
    return int(q);
  }

  constexpr int ToPixelsX(int x) const { return MulDiv(x, CharWidth, 4); }
  constexpr int ToPixelsY(int y) const { return MulDiv(y, CharHeight, 8); }
  // A rectangle given by its position and size in dialog units, in pixels.
  constexpr TRect ToPixels(int x, int y, int width, int height) const {
    return TRect(ToPixelsX(x), ToPixelsY(y), ToPixelsX(x + width), ToPixelsY(y + height));
  }
};
