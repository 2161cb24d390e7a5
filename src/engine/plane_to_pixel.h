#pragma once

// The plane-to-pixel transform of a pane, and where those pixels lie in memory.

#include <cstddef>
#include <cstdint>

#include "engine/plane_view.h"

// The transform from the plane to a pane's pixels. A pane column is floor((x - XMin) * ScaleX),
// plotted when 0 <= column < Width; a pane row is floor((YMax - y) * ScaleY), plotted when
// 0 <= row < Height. For an integer Width, floor(t) lies in [0, Width) exactly when t does,
// so the test is made on t itself and the truncation of a t in range is its floor; a t that
// is not a number fails the test. So no point outside the pane is plotted, however far
// outside it lies.
struct TPlaneToPixel {
  double XMin = 0;
  double YMax = 0;
  double ScaleX = 0;
  double ScaleY = 0;
  double Width = 0;
  double Height = 0;

  TPlaneToPixel() = default;
  TPlaneToPixel(const TPlaneView& view, double scaleX, double scaleY, TPaneSize pane)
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
