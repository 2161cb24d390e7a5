#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "xharness/rect.h"

namespace xharness {

// A colour as 0xRRGGBB.
using Rgb = std::uint32_t;

// "#rrggbb", for test messages.
std::string FormatRgb(Rgb colour);

// Pixels read back from the screen, row by row from the top-left, each as 0xRRGGBB. Origin
// remembers where on the screen the top-left pixel came from.
class ScreenImage {
 public:
  ScreenImage() = default;
  ScreenImage(Rect area, std::vector<Rgb> pixels);

  int Width() const { return Area.Width; }
  int Height() const { return Area.Height; }
  // The screen rectangle the image was taken from (root coordinates).
  Rect ScreenArea() const { return Area; }
  const std::vector<Rgb>& Pixels() const { return Data; }

  // The pixel at image coordinates (0,0 is the top-left of the image); throws std::out_of_range
  // outside it.
  Rgb At(int x, int y) const;
  Rgb At(Point p) const { return At(p.X, p.Y); }

  int Count(Rgb colour) const;
  int CountIf(const std::function<bool(Rgb)>& match) const;
  // The smallest rectangle (image coordinates) holding every pixel of that colour, if any.
  std::optional<Rect> BoundsOf(Rgb colour) const;
  // The part inside the rectangle (image coordinates), clipped to the image.
  ScreenImage Crop(Rect part) const;

  // Writes an 8-bit RGB PNG; throws std::runtime_error when the file cannot be written.
  void SavePng(const std::string& path) const;

 private:
  Rect Area;
  std::vector<Rgb> Data;
};

}  // namespace xharness
