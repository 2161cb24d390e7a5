#include "palette.h"

TPalette::TPalette(const TBitmapInfo& info) {
  for (size_t i = 0; i < Entries.size(); ++i) {
    const TRgbQuad& c = info.Colors[i];
    Entries[i] = TPaletteEntry{c.Red, c.Green, c.Blue, 0};
  }
}

uint8_t TPalette::GetNearestPaletteIndex(TColor color) const {
  if (color.IsPaletteIndex()) return color.Index();
  return NearestIndex(Entries, color.Red(), color.Green(), color.Blue());
}
