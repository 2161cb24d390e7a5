#pragma once

// A window's retained client surface: 32-bit RGB pixels (0xFFRRGGBB, the alpha byte always 0xFF),
// top-down. What is drawn stays until something draws over it.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "pixel_target.h"

class TSurface {
 public:
  int Width() const { return W; }
  int Height() const { return H; }
  // Changes the size, keeping the pixels that stay inside; new pixels are white. When the
  // memory for the new size cannot be had, the surface keeps its size and pixels and the
  // answer is false.
  bool Resize(int width, int height);
  uint32_t Pixel(int x, int y) const { return Pixels[size_t(y) * size_t(W) + size_t(x)]; }
  const uint32_t* Data() const { return Pixels.data(); }
  TPixelTarget Target();

 private:
  int W = 0;
  int H = 0;
  std::vector<uint32_t> Pixels;
};
