#include "view/simple_dib.h"

SimpleDIB::SimpleDIB(int width, int height) : TDiBitmap(width, height, 256, TColorUse::RgbColors) {
  if (!IsOk()) return;
  Dc.SelectObject(*this);
  Palette = std::make_unique<TPalette>(GetInfo());
  Dc.SelectObject(*Palette);
  Dc.RealizePalette();
}

// Members go in reverse order of declaration: the DC first, then the palette, then the
// bitmap with its bits.
SimpleDIB::~SimpleDIB() = default;

std::unique_ptr<SimpleDIB> SimpleDIB::Create(int width, int height) {
  auto image = std::make_unique<SimpleDIB>(width, height);
  if (!image->IsOk()) return nullptr;
  return image;
}
