/*
 * Describes the bitmap's memory as a drawing target. The colour table is copied into the DC
 * because the target holds a pointer to it; a bitmap that is not OK gives an empty target and
 * clip.
 */
#include "memory_dc.h"

void TMemoryDC::SelectObject(TDiBitmap& bitmap) {
  TableColors = ColorTableEntries(bitmap.GetInfo());
  TPixelTarget target;
  if (bitmap.IsOk()) {
    target.Format = TPixelTarget::TFormat::Indexed8;
    target.Bits = bitmap.GetBits();
    target.Width = bitmap.Width();
    target.Height = bitmap.Height();
    target.Stride = bitmap.Stride();
    target.BottomUp = true;
    target.Colors = &TableColors;
  }
  SetTarget(target, TRegion(TRect(0, 0, target.Width, target.Height)));
}
