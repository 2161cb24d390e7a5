#pragma once

// A picture of 8-bit red, green and blue triples, rows from the top.

#include <cstddef>
#include <cstdint>

#include "render/zeroed_buffer.h"

struct TRgb {
  uint8_t R, G, B;
  bool operator==(const TRgb&) const = default;
};

class TRgbImage {
 public:
  TRgbImage() = default;
  TRgbImage(int width, int height, TRgb fill);
  // A picture whose every pixel the caller sets (black until then): its pages are touched
  // first by whoever sets them, such as the threads that colour it band by band.
  TRgbImage(int width, int height);

  int Width() const { return W; }
  int Height() const { return H; }
  TRgb At(int column, int row) const;
  void Set(int column, int row, TRgb colour);
  // The row's bytes, R G B for each pixel from the left.
  uint8_t* Row(int row) { return Bytes.Data() + size_t(row) * size_t(W) * 3; }
  const uint8_t* Row(int row) const { return Bytes.Data() + size_t(row) * size_t(W) * 3; }

 private:
  int W = 0;
  int H = 0;
  TZeroedBuffer<uint8_t> Bytes;
};
