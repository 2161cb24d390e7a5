#pragma once

// Dialog units: a quarter of the dialog font's average character width horizontally and an
// eighth of its height vertically.

#include <cstdint>

#include "geometry.h"

struct TDialogUnits {
  int CharWidth = 0;   // average width of the font's characters, in pixels
  int CharHeight = 0;  // height of the font's characters, in pixels

  // a * b / c, rounded to the nearest integer, halves away from zero; 0 when c is 0.
  static constexpr int MulDiv(int a, int b, int c) {
    if (c == 0) return 0;
    const int64_t p = int64_t(a) * b;
    const int64_t absP = p < 0 ? -p : p;
    const int64_t absC = c < 0 ? -int64_t(c) : int64_t(c);
    const int64_t q = (absP + absC / 2) / absC;
    return int((p < 0) != (c < 0) ? -q : q);
  }

  constexpr int ToPixelsX(int x) const { return MulDiv(x, CharWidth, 4); }
  constexpr int ToPixelsY(int y) const { return MulDiv(y, CharHeight, 8); }
  // A rectangle given by its position and size in dialog units, in pixels: the position and
  // the size are converted each on its own.
  constexpr TRect ToPixels(int x, int y, int width, int height) const {
    const int left = ToPixelsX(x), top = ToPixelsY(y);
    return TRect(left, top, left + ToPixelsX(width), top + ToPixelsY(height));
  }
};
