#pragma once

// What a watched batch of the render kernels saw, and the kernels' store of a palette index
// into a pixel, which a watch looks at.

#include <cstdint>

// What the watched stores of a batch saw: whether a store gave a pixel a new value, and how
// many points landed in the pane (in colour mode each step's two points count apart; those
// outside are stored into a scratch byte, and are not counted).
struct TPlotWatch {
  bool Changed = false;
  uint64_t Landed = 0;

  friend bool operator==(const TPlotWatch&, const TPlotWatch&) = default;
};

// Stores `index` into the pixel; when watching, it also notes in `seen` whether the pixel had
// another value (the watch costs a load per store).
template <bool Watch>
inline void StorePixel(uint8_t* pixel, uint8_t index, TPlotWatch& seen) {
  if constexpr (Watch) seen.Changed |= *pixel != index;
  *pixel = index;
}

// When watching, counts `points` more points landed in the pane.
template <bool Watch>
inline void CountLanded(unsigned points, TPlotWatch& seen) {
  if constexpr (Watch) seen.Landed += points;
}
