#include "memory_dc.h"

void TMemoryDC::SelectObject(TDiBitmap& bitmap) {
  const TBitmapInfo& info = bitmap.GetInfo();
  for (size_t i = 0; i < TableColors.size(); ++i) {
    const TRgbQuad& c = info.Colors[i];
    TableColors[i] = TPaletteEntry{c.Red, c.Green, c.Blue, 0};
  }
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
