#pragma once

// The render kernels' store of a palette index into a pixel, and what a watched batch of
// stores sees.

#include <cstdint>

// What the watched stores of a batch saw: Changed is nonzero once a store gave a pixel
// another value, Landed counts the points that fell in the pane (those outside are stored
// into a scratch byte, and are not counted).
struct TStoreWatch {
  unsigned Changed = 0;
  uint64_t Landed = 0;
};

// Stores `index` into the pixel; when watching, it also notes in `seen` whether the pixel had
// another value (the watch costs a load per store).
template <bool Watch>
inline void StorePixel(uint8_t* pixel, uint8_t index, TStoreWatch& seen) {
  if constexpr (Watch) seen.Changed |= unsigned(*pixel ^ index);
  *pixel = index;
}

// When watching, counts `points` more points landed in the pane.
template <bool Watch>
inline void CountLanded(unsigned points, TStoreWatch& seen) {
  if constexpr (Watch) seen.Landed += points;
}
