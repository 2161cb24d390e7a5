/*
 * Turns a palette-based icon image into ARGB pixels. The header is checked first, then the offsets
 * of colour table, colour bitmap and mask are computed and compared with the data size, so the
 * pixel loop can index without further checks. The output is left untouched on failure.
 */
#include "icon_image.h"

#include <cstddef>

#include "row_bytes.h"

namespace {

uint32_t ReadU32(const std::vector<uint8_t>& b, size_t at) {
  return uint32_t(b[at]) | (uint32_t(b[at + 1]) << 8) | (uint32_t(b[at + 2]) << 16) |
         (uint32_t(b[at + 3]) << 24);
}
uint16_t ReadU16(const std::vector<uint8_t>& b, size_t at) {
  return uint16_t(b[at] | (b[at + 1] << 8));
}

}  // namespace

bool DecodeIcon(const TIconTemplate& icon, TIconPixels& out) {
  const std::vector<uint8_t>& b = icon.Image;
  if (b.size() < 40 || ReadU32(b, 0) != 40) return false;
  const int width = int(ReadU32(b, 4));
  const int height = int(ReadU32(b, 8)) / 2;  // the height counts colour bitmap and mask
  const int bits = ReadU16(b, 14);
  if (width <= 0 || width > 256 || height <= 0 || height > 256) return false;
  if (bits != 1 && bits != 4 && bits != 8) return false;
  // A stored count of 0 means a full table, for example 16 colours at 4 bits.
  const size_t colors = ReadU32(b, 32) ? ReadU32(b, 32) : (size_t(1) << bits);
  if (colors > (size_t(1) << bits)) return false;
  const size_t table = 40;
  const size_t xorStart = table + colors * 4;
  const size_t xorRow = size_t(RowBytes(width, bits));
  const size_t andStart = xorStart + xorRow * height;
  const size_t andRow = size_t(RowBytes(width, 1));
  if (b.size() < andStart + andRow * height) return false;

  out.Width = width;
  out.Height = height;
  out.Argb.assign(size_t(width) * height, 0);
  for (int y = 0; y < height; ++y) {
    const size_t row = size_t(height - 1 - y);  // bottom-up
    for (int x = 0; x < width; ++x) {
      const size_t bit = size_t(x) * bits;
      const uint8_t byte = b[xorStart + row * xorRow + bit / 8];
      // The leftmost pixel sits in the highest bits: at 4 bits, x = 3 gives bit 12, so byte 1
      // shifted by 0, its low half.
      const unsigned index = (byte >> (8 - bits - bit % 8)) & ((1u << bits) - 1);
      const bool transparent = (b[andStart + row * andRow + x / 8] >> (7 - x % 8)) & 1;
      // Skipped pixels keep the 0 from assign.
      if (transparent || index >= colors) continue;
      const size_t c = table + index * 4;
      out.Argb[size_t(y) * width + x] =
          0xFF000000u | (uint32_t(b[c + 2]) << 16) | (uint32_t(b[c + 1]) << 8) | b[c];
    }
  }
  return true;
}
