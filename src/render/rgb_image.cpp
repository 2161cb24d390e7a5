/*
 * Reads and writes single pixels through Row, three bytes each; column and row must lie inside the
 * picture.
 */
#include "render/rgb_image.h"

// Widening each factor first keeps 32768 x 32768 x 3 = 3221225472 bytes from overflowing int.
TRgbImage::TRgbImage(int width, int height)
    : W(width), H(height), Bytes(size_t(width) * size_t(height) * 3) {}

TRgbImage::TRgbImage(int width, int height, TRgb fill) : TRgbImage(width, height) {
  for (int row = 0; row < height; ++row)
    for (int column = 0; column < width; ++column) Set(column, row, fill);
}

TRgb TRgbImage::At(int column, int row) const {
  const uint8_t* p = Row(row) + size_t(column) * 3;
  return {p[0], p[1], p[2]};
}

void TRgbImage::Set(int column, int row, TRgb colour) {
  uint8_t* p = Row(row) + size_t(column) * 3;
  p[0] = colour.R;
  p[1] = colour.G;
  p[2] = colour.B;
}
