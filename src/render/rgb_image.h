#pragma once

// A picture of 8-bit red, green and blue triples, rows from the top.

#include <cstddef>
#include <cstdint>
#include <vector>

struct TRgb {
  uint8_t R, G, B;
  bool operator==(const TRgb&) const = default;
};

class TRgbImage {
 public:
  TRgbImage() = default;
  TRgbImage(int width, int height, TRgb fill);

  int Width() const { return W; }
  int Height() const { return H; }
  TRgb At(int column, int row) const;
  void Set(int column, int row, TRgb colour);
  // The row's bytes, R G B for each pixel from the left.
  uint8_t* Row(int row) { return Bytes.data() + size_t(row) * size_t(W) * 3; }
  const uint8_t* Row(int row) const { return Bytes.data() + size_t(row) * size_t(W) * 3; }

 private:
  int W = 0;
  int H = 0;
  std::vector<uint8_t> Bytes;
};
