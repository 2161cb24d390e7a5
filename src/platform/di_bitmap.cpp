/*
 * Builds the header, the colour table and the zeroed pixel memory of an 8-bit bitmap. The
 * constructor fills the header and colours before it checks the size, so a bitmap without pixels
 * still has both. A size that is not positive or is too large, or a failed allocation, leaves Bits
 * null.
 */
#include "di_bitmap.h"

#include <cstdint>
#include <new>

#include "row_bytes.h"

namespace {

// The largest pixel memory we ask for: what the header's 32-bit image size can describe.
constexpr int64_t MaxImageBytes = INT64_C(0xFFFFFFFF);
constexpr int TableSize = 256;

}  // namespace

int TDiBitmap::StrideFor(int width) {
  const int64_t stride = RowBytes(width, 8);
  return stride > INT32_MAX ? 0 : int(stride);
}

TDiBitmap::TDiBitmap(int width, int height, int numColors, TColorUse usage) : ColorUse(usage) {
  // A count outside 1 to 256 means the full table; with 16, entries 16 to 255 stay zero.
  const int colors = numColors <= 0 || numColors > TableSize ? TableSize : numColors;
  TBitmapInfoHeader& h = Info.Header;
  h.Width = width;
  h.Height = height;
  h.ClrUsed = uint32_t(colors);
  const TPaletteEntries& system = SystemPalette();
  for (int i = 0; i < colors; ++i) {
    Info.Colors[i] = TRgbQuad{system[i].Blue, system[i].Green, system[i].Red, 0};
  }

  if (width <= 0 || height <= 0) return;
  RowStride = StrideFor(width);
  if (RowStride == 0) return;
  // The product is made in 64 bits so that the limit check sees its true value.
  const int64_t bytes = int64_t(RowStride) * height;
  if (bytes > MaxImageBytes) {
    RowStride = 0;
    return;
  }
  h.SizeImage = uint32_t(bytes);
  // Zeroed; the program fills the image itself.
  Bits.reset(new (std::nothrow) uint8_t[size_t(bytes)]());
  if (!Bits) h.SizeImage = 0;
}

TDiBitmap::~TDiBitmap() = default;

TPaletteEntries ColorTableEntries(const TBitmapInfo& info) {
  TPaletteEntries entries{};
  for (size_t i = 0; i < entries.size(); ++i) {
    const TRgbQuad& c = info.Colors[i];
    entries[i] = TPaletteEntry{c.Red, c.Green, c.Blue, 0};
  }
  return entries;
}
