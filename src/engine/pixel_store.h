#pragma once

// The render kernels' store of a palette index into a pixel.

#include <cstdint>

// Stores `index` into the pixel; when watching, it also notes in `changed` whether the pixel
// had another value (the watch costs a load per store).
template <bool Watch>
inline void StorePixel(uint8_t* pixel, uint8_t index, unsigned& changed) {
  if constexpr (Watch) changed |= unsigned(*pixel ^ index);
  *pixel = index;
}
