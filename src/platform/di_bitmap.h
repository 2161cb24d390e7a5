#pragma once

// A device-independent bitmap whose bits the program writes directly: header, colour table
// and pixel memory, rows stored bottom-up when the height is positive.

#include <cstdint>
#include <memory>

#include "color.h"

struct TBitmapInfoHeader {
  uint32_t Size = 40;
  int32_t Width = 0;
  int32_t Height = 0;  // positive: bottom-up rows
  uint16_t Planes = 1;
  uint16_t BitCount = 8;
  uint32_t Compression = 0;
  uint32_t SizeImage = 0;
  int32_t XPelsPerMeter = 0;
  int32_t YPelsPerMeter = 0;
  uint32_t ClrUsed = 0;
  uint32_t ClrImportant = 0;
};

struct TBitmapInfo {
  TBitmapInfoHeader Header;
  TRgbQuad Colors[256];
};

// What a bitmap's colour table holds: RGB colours, or indices into the selected palette.
// A colour table as the 256 entries of a logical palette, in the same order.
TPaletteEntries ColorTableEntries(const TBitmapInfo& info);

enum class TColorUse { RgbColors, PalColors };

class TDiBitmap {
 public:
  // An 8-bit bitmap of width x height with numColors table entries copied from the system
  // palette. When the pixel memory cannot be had, IsOk() is false and Bits() is null.
  TDiBitmap(int width, int height, int numColors, TColorUse usage);
  virtual ~TDiBitmap();
  TDiBitmap(const TDiBitmap&) = delete;
  TDiBitmap& operator=(const TDiBitmap&) = delete;

  bool IsOk() const { return Bits != nullptr; }
  int Width() const { return Info.Header.Width; }
  int Height() const { return Info.Header.Height; }
  int Stride() const { return RowStride; }  // bytes per row, a multiple of 4
  const TBitmapInfo& GetInfo() const { return Info; }
  uint8_t* GetBits() { return Bits.get(); }
  const uint8_t* GetBits() const { return Bits.get(); }
  TColorUse Usage() const { return ColorUse; }

  // Bytes per row for an 8-bit row of the given width (see RowBytes); 0 when it does not fit
  // an int.
  static int StrideFor(int width);

 private:
  TBitmapInfo Info;
  int RowStride = 0;
  TColorUse ColorUse;
  std::unique_ptr<uint8_t[]> Bits;
};
