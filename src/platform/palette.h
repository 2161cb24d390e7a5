#pragma once

// A logical palette: 256 colours in order, built from a bitmap's colour table.

#include "color.h"
#include "di_bitmap.h"

class TPalette {
 public:
  explicit TPalette(const TBitmapInfo& info);
  explicit TPalette(const TPaletteEntries& entries) : Entries(entries) {}

  const TPaletteEntries& GetEntries() const { return Entries; }
  uint8_t GetNearestPaletteIndex(TColor color) const;

 private:
  TPaletteEntries Entries;
};
