/*
 * Scans a window picture row by row for the first blue pixel from which the top, left and middle
 * frame lines run, judging each line by its count of blue pixels.
 */
#include "image_origin.h"

using xharness::Point;

std::optional<Point> FindImageOrigin(const xharness::ScreenImage& window, const ImageFrame& frame) {
  constexpr xharness::Rgb Blue = 0x0000ff;
  const auto mostlyBlue = [&](Point from, int dx, int dy, int length) {
    int blue = 0;
    for (int i = 0; i < length; ++i) {
      const int x = from.X + dx * i, y = from.Y + dy * i;
      if (x >= window.Width() || y >= window.Height()) return false;
      blue += window.At(x, y) == Blue ? 1 : 0;
    }
    // Integer division rounds the limit down: a length of 10 needs 30 / 4 = 7 blue pixels.
    return blue >= length * 3 / 4;
  };
  for (int y = 0; y + frame.Height <= window.Height(); ++y) {
    for (int x = 0; x + frame.Width <= window.Width(); ++x) {
      if (window.At(x, y) != Blue) continue;
      if (mostlyBlue({x, y}, 1, 0, frame.Width) && mostlyBlue({x, y}, 0, 1, frame.Height) &&
          mostlyBlue({x + frame.MiddleColumn, y}, 0, 1, frame.Height)) {
        return Point{x, y};
      }
    }
  }
  return std::nullopt;
}
