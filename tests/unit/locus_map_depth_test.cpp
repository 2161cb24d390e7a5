// The depth of the map's test for the pane's pixels: the pixel's side, and the depth that
// grows with the zoom up to its cap.

#include "model/locus_map_depth.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

struct PixelCase {
  TPlaneView view;
  TPaneSize pane;
  double pixel;
};

TEST(LocusMapPixelTest, FinerAxisWhateverTheDirection) {
  const PixelCase cases[] = {
      // The default parameter pane.
      {{-1, 1, 1, -1}, {400, 400}, 0.005},
      // A reversed view has pixels of the same size.
      {{1, -1, -1, 1}, {400, 400}, 0.005},
      {{-2, 3, 2, -2}, {500, 400}, 0.01},
      // Pixels that are not square: the finer axis decides.
      {{0, 1, 1, 0}, {100, 50}, 0.01},
      {{0, 1, 4, 0}, {100, 100}, 0.01},
  };
  for (const PixelCase& c : cases) EXPECT_DOUBLE_EQ(LocusMapPixel(c.view, c.pane), c.pixel);
}

TEST(LocusMapDepthTest, GrowsTwoStepsAHalvingFromEightUpToSixtyFour) {
  const double inf = std::numeric_limits<double>::infinity();
  const struct {
    double pixel;
    int depth;
  } cases[] = {
      {4, 8},
      {1, 8},
      {0.5, 10},
      {0.25, 12},
      {0.005, 24},  // the default pane
      {1.0 / 256, 24},
      {1.0 / 257, 25},
      {std::ldexp(1.0, -27), 62},
      {std::ldexp(1.0, -28), 64},
      {std::ldexp(1.0, -29), 64},
      {1e-300, 64},
      {std::numeric_limits<double>::denorm_min(), 64},
      // A view that is not one gets the cap rather than a number out of range.
      {0, 64},
      {-0.01, 64},
      {std::nan(""), 64},
      {inf, 64},
  };
  for (const auto& c : cases) EXPECT_EQ(LocusMapDepth(c.pixel), c.depth) << c.pixel;
}

}  // namespace
