#pragma once

// The off-screen 8-bit image that holds both panes: a DIB with its memory DC and palette.

#include <cstdint>
#include <memory>

#include "platform/di_bitmap.h"
#include "platform/memory_dc.h"
#include "platform/palette.h"

class SimpleDIB : public TDiBitmap {
 public:
  SimpleDIB(int width, int height);
  ~SimpleDIB() override;

  // Null when the image cannot be created (its pixel memory cannot be had).
  static std::unique_ptr<SimpleDIB> Create(int width, int height);

  // Stores a palette index at (x, y), y counted downward; points outside are ignored.
  void SetPixel(int x, int y, uint8_t index) {
    const int width = GetInfo().Header.Width;
    const int height = GetInfo().Header.Height;
    if (x < 0 || x >= width || y < 0 || y >= height) return;
    GetBits()[size_t(height - 1 - y) * size_t(Stride()) + size_t(x)] = index;
  }

  TMemoryDC Dc;
  std::unique_ptr<TPalette> Palette;
};
