#include "render/rgb_image.h"

TRgbImage::TRgbImage(int width, int height, TRgb fill)
    : W(width), H(height), Bytes(size_t(width) * size_t(height) * 3) {
  for (size_t i = 0; i < Bytes.size(); i += 3) {
    Bytes[i] = fill.R;
    Bytes[i + 1] = fill.G;
    Bytes[i + 2] = fill.B;
  }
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
