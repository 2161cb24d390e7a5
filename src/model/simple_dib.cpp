#include "model/simple_dib.h"

SimpleDIB::SimpleDIB(int width, int height) : TDiBitmap(width, height, 256, TColorUse::RgbColors) {
  if (!IsOk()) return;
  Dc.SelectObject(*this);
  Palette = std::make_unique<TPalette>(GetInfo());
  Dc.SelectObject(*Palette);
  Dc.RealizePalette();
}

// The DC goes first, then the palette, then the bitmap base with its bits (see the header).
SimpleDIB::~SimpleDIB() = default;

std::unique_ptr<SimpleDIB> SimpleDIB::Create(int width, int height) {
  auto image = std::make_unique<SimpleDIB>(width, height);
  if (!image->IsOk()) return nullptr;
  return image;
}
