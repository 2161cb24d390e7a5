/*
 * Stores a surface's pixels as unpadded rows of W words, so a change of size rebuilds the block,
 * and a target taken earlier points into storage that is then released.
 */
#include "surface.h"

#include <algorithm>
#include <new>

namespace {

constexpr uint32_t White = 0xFFFFFFFFu;

}  // namespace

bool TSurface::Resize(int width, int height) {
  width = std::max(width, 0);
  height = std::max(height, 0);
  if (width == W && height == H) return true;
  std::vector<uint32_t> pixels;
  try {
    pixels.assign(size_t(width) * size_t(height), White);
  } catch (const std::bad_alloc&) {
    return false;
  }
  const int keepW = std::min(W, width);
  const int keepH = std::min(H, height);
  for (int y = 0; y < keepH; ++y) {
    // Rows are copied singly because their offsets shift: widening from 2 to 3 pixels moves row 1
    // from index 2 to 3.
    const uint32_t* from = Pixels.data() + size_t(y) * size_t(W);
    std::copy(from, from + keepW, pixels.data() + size_t(y) * size_t(width));
  }
  Pixels.swap(pixels);
  W = width;
  H = height;
  return true;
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
