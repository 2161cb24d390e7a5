/*
 * Keeps W * H pixels in one row-by-row buffer and lends it out through Target without copying. A
 * Resize that changes the size replaces the buffer, so earlier targets must not be used
 * afterwards.
 */
#include "surface.h"

#include <algorithm>

namespace {

constexpr uint32_t White = 0xFFFFFFFFu;

}  // namespace

void TSurface::Resize(int width, int height) {
  width = std::max(width, 0);
  height = std::max(height, 0);
  if (width == W && height == H) return;
  std::vector<uint32_t> pixels(size_t(width) * size_t(height), White);
  const int keepW = std::min(W, width);
  const int keepH = std::min(H, height);
  // Rows move when the width changes: from 4 to 6, row 1 starts at index 6 instead of 4.
  for (int y = 0; y < keepH; ++y) {
    const uint32_t* from = Pixels.data() + size_t(y) * size_t(W);
    std::copy(from, from + keepW, pixels.data() + size_t(y) * size_t(width));
  }
  Pixels.swap(pixels);
  W = width;
  H = height;
}

TPixelTarget TSurface::Target() {
  TPixelTarget t;
  t.Format = TPixelTarget::TFormat::Rgb32;
  t.Bits = reinterpret_cast<uint8_t*>(Pixels.data());
  t.Width = W;
  t.Height = H;
  t.Stride = W * 4;
  t.BottomUp = false;
  return t;
}
