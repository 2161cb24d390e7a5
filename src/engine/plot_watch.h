#pragma once

// What a watched batch of the render kernels saw, and the kernels' store of a palette index
// into a pixel, which a watch looks at.

#include <cstdint>

// What the watched stores of a batch saw: whether the picture grew, a store lighting a pixel
// that held the background (a pixel that turns from one colour to another is no growth: where
// the halves of a set touch, their boundary pixels take either colour and flip forever), and
// how many points landed in the pane (in colour mode each step's two points count apart;
// those outside are stored into a scratch byte, and are not counted).
struct TPlotWatch {
  bool Grew = false;
  uint64_t Landed = 0;

  friend bool operator==(const TPlotWatch&, const TPlotWatch&) = default;
};

// Stores `index` into the pixel; when watching, it also notes in `seen` whether the pixel held
// the background (the watch costs a load per store).
template <bool Watch>
inline void StorePixel(uint8_t* pixel, uint8_t index, uint8_t background, TPlotWatch& seen) {
  if constexpr (Watch) seen.Grew |= *pixel == background;
  *pixel = index;
}

// When watching, counts `points` more points landed in the pane.
template <bool Watch>
inline void CountLanded(unsigned points, TPlotWatch& seen) {
  if constexpr (Watch) seen.Landed += points;
}
