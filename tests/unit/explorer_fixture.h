#pragma once

// Shared pieces of the model's tests: pixel access to its image and the palette indices the
// image holds.

#include <cstdint>
#include <vector>

#include "model/explorer.h"

inline uint8_t IndexAt(const SimpleDIB& image, int x, int y) {
  return image.Row(y)[x];
}

inline std::vector<uint8_t> Bytes(const SimpleDIB& image) {
  return std::vector<uint8_t>(image.GetBits(),
                              image.GetBits() + size_t(image.Stride()) * size_t(image.Height()));
}
// Where pixel (x, y) lies in Bytes(image).
inline size_t ByteAt(const SimpleDIB& image, int x, int y) {
  return size_t(image.Row(y) - image.GetBits()) + size_t(x);
}

constexpr uint8_t Black = 0, Red = 249, Green = 250, Blue = 252, White = 255;

// The dialog's values with some of them changed.
template <class F>
TParamValues With(const TExplorer& e, F change) {
  TParamValues v = e.GetParameters();
  change(v);
  return v;
}

// A batch and the paint it asks for: the handshake's way back to PickReady.
inline void BatchAndPaint(TExplorer& e) {
  e.RunBatch();
  e.TakeDamage();
  e.PaintDelivered();
}

// A drag from (x0, y0) to column x1, released.
inline void Select(TExplorer& e, int x0, int y0, int x1) {
  e.BeginSelection(TPoint{x0, y0});
  e.MoveSelection(TPoint{x1, y0});
  e.EndSelection();
}

// Where a plane point lands in the Julia pane: one plain step from z plots z itself.
// Returns the image pixel it changed, or (-1, -1).
inline TPoint PlottedAt(TExplorer& e, double re, double im) {
  const std::vector<uint8_t> before = Bytes(*e.Image());
  e.SetOrbit(TOrbit{re, im});
  e.RunBatch();
  const SimpleDIB& image = *e.Image();
  for (int y = 0; y < image.Height(); ++y)
    for (int x = 0; x < image.Width(); ++x)
      if (IndexAt(image, x, y) != before[ByteAt(image, x, y)])
        return TPoint{x, y};
  return TPoint{-1, -1};
}
