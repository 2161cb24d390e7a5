/*
 * Renders the attractor with the engine and turns each pixel's marks into a screen colour, keeping
 * their order.
 */
#include "exact_pixels.h"

#include "engine/exact_renderer.h"

std::vector<xharness::Rgb> ExactHalvesPixels(double bRe, double bIm, const ExactView& view,
                                             int width, int height) {
  // Designated initialisers must follow TPlaneView's member order, so YMax comes before YMin.
  const TExactRenderer renderer(
      {bRe, bIm},
      TPlaneView{.XMin = view.XMin, .XMax = view.XMax, .YMax = view.YMax, .YMin = view.YMin}, width,
      height, TExactStyle::Halves);
  TExactPicture picture = renderer.NewPicture();
  renderer.Render(picture);
  std::vector<xharness::Rgb> pixels;
  pixels.reserve(picture.Marks.size());
  // A pixel in both halves equals neither single mark, so it falls through to yellow.
  for (const uint8_t marks : picture.Marks)
    pixels.push_back(marks == 0                ? 0xffffff
                     : marks == FirstHalfMark  ? 0x00ff00
                     : marks == SecondHalfMark ? 0xff0000
                                               : 0xffff00);
  return pixels;
}
