/*
 * Palette-index colours pass through unchanged; others are matched by their RGB parts.
 */
#include "palette.h"

TPalette::TPalette(const TBitmapInfo& info) : Entries(ColorTableEntries(info)) {}

uint8_t TPalette::GetNearestPaletteIndex(TColor color) const {
  if (color.IsPaletteIndex()) return color.Index();
  return NearestIndex(Entries, color.Red(), color.Green(), color.Blue());
}
