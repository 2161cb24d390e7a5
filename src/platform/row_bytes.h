#pragma once

// The bytes of one row of a device-independent bitmap: its pixels' bits, padded to whole
// 32-bit words.

#include <cstdint>

// 0 for a width of 0 or less.
constexpr int64_t RowBytes(int64_t width, int bitsPerPixel) {
  return width <= 0 ? 0 : (width * bitsPerPixel + 31) / 32 * 4;
}
