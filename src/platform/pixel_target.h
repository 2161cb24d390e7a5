#pragma once

// The pixels a DC or a raster operation draws into: a block of memory and its layout.

#include <cstdint>

#include "color.h"

struct TPixelTarget {
  enum class TFormat { None, Indexed8, Rgb32 };
  TFormat Format = TFormat::None;
  uint8_t* Bits = nullptr;  // the first byte of pixel memory
  int Width = 0;
  int Height = 0;
  int Stride = 0;                           // bytes per row
  bool BottomUp = false;                    // row y lives at (Height - 1 - y) * Stride
  const TPaletteEntries* Colors = nullptr;  // Indexed8: the colour table to map colours into
};
