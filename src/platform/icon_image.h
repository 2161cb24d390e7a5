#pragma once

// Decoding of an icon image in the standard icon resource format into 32-bit ARGB pixels.

#include <cstdint>
#include <vector>

#include "resources.h"

struct TIconPixels {
  int Width = 0;
  int Height = 0;
  std::vector<uint32_t> Argb;  // top-down, 0xAARRGGBB; transparent pixels are 0
};

// Accepts 1, 4 and 8 bits per pixel with a colour table; false for anything malformed.
bool DecodeIcon(const TIconTemplate& icon, TIconPixels& out);
