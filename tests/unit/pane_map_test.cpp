// The render kernel's stores: only inside the pane, whatever the map's scales.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/orbit_plot.h"

namespace {

// A small pane in a buffer with a band of canary bytes around it on every side.
class TGuardedPane {
 public:
  // Band is wider than the pane is wide or high, so a store that misses by a whole pane width or
  // height still lands on a canary.
  static constexpr int Width = 8, Height = 6, Band = 16;
  static constexpr int Stride = Width + 2 * Band;
  static constexpr uint8_t Canary = 0xA5, Background = 0x77;

  TGuardedPane() : Bytes(size_t(Stride) * (Height + 2 * Band), Canary) {
    for (int y = 0; y < Height; ++y)
      for (int x = 0; x < Width; ++x) At(x, y) = Background;
  }
  uint8_t& At(int x, int y) { return Bytes[size_t(y + Band) * Stride + size_t(x + Band)]; }
  // The stride is positive, so row 0 comes first in memory and the kernel steps forward to go down
  // a row.
  TPanePixels Pixels() { return TPanePixels{&At(0, 0), Stride}; }
  int CanariesChanged() const {
    int n = 0;
    for (size_t i = 0; i < Bytes.size(); ++i) {
      // Undoes the index sum in At: byte 655 gives x = 15 - 16 = -1 and y = 16 - 16 = 0, a canary
      // just left of the pane.
      const int x = int(i % Stride) - Band, y = int(i / Stride) - Band;
      const bool inPane = x >= 0 && x < Width && y >= 0 && y < Height;
      n += !inPane && Bytes[i] != Canary;
    }
    return n;
  }
  int PaneChanged() {
    int n = 0;
    for (int y = 0; y < Height; ++y)
      for (int x = 0; x < Width; ++x) n += At(x, y) != Background;
    return n;
  }

 private:
  std::vector<uint8_t> Bytes;
};

struct MapCase {
  const char* what;
  double xMin, yMax, scaleX, scaleY;
  // When true, only the canaries are checked; when false, the pane itself must also keep its
  // background.
  bool someInside;  // whether some of the points 0 and 1 (on the real axis) map into the pane
};

class PaneMapTest : public ::testing::TestWithParam<MapCase> {};

// With b = 0 the orbit's points are 0 and 1 (and in colour mode b*z = 0 and b*z + 1 = 1).
TEST_P(PaneMapTest, StoresNothingOutsideThePane) {
  const MapCase& c = GetParam();
  for (TPlotKernel kernel : {TPlotKernel::OneStep, TPlotKernel::FourSteps}) {
    // Goes on to the next kernel instead of skipping the test, so the other one is still checked.
    if (!KernelAvailable(kernel)) continue;
    for (bool colorMode : {false, true}) {
      TGuardedPane pane;
      TOrbit z{0, 0};
      TDigitGenerator digits;
      digits.Seed(7);
      // The scales come straight from the case and are not worked out from the view, so a case can
      // set NaN or infinity.
      const TPaneMap map(TPlaneView{c.xMin, 0, c.yMax, 0}, c.scaleX, c.scaleY,
                         TPaneSize{TGuardedPane::Width, TGuardedPane::Height});
      // 50 is 12 * 4 + 2, so the four-step kernel also has two left-over steps to plot.
      PlotOrbitWith(kernel, z, TPlanePoint{0, 0}, digits, map, pane.Pixels(), 50, colorMode, false);
      const char* const name = kernel == TPlotKernel::OneStep ? ", one step" : ", four steps";
      EXPECT_EQ(pane.CanariesChanged(), 0)
          << c.what << (colorMode ? ", colour" : ", plain") << name;
      if (!c.someInside) {
        EXPECT_EQ(pane.PaneChanged(), 0) << c.what << name;
      }
    }
  }
}

// In most cases outside the pane one axis alone keeps the points out. With xMin 1.5 and scale 1,
// the point 1 gives -0.5, which floors to column -1 but truncates to 0, while its row is 0.5,
// inside. With xMin -8, the point 0 gives column 8, the first past Width.
INSTANTIATE_TEST_SUITE_P(
    Cases, PaneMapTest,
    ::testing::Values(
        MapCase{"inside, as a check of the case", -0.5, 0.5, 2, 2, true},
        MapCase{"just left of column 0 (truncation would give 0)", 1.5, 0.5, 1, 1, false},
        MapCase{"just above row 0 (truncation would give 0)", -0.5, -0.5, 1, 1, false},
        MapCase{"just right of the last column", -8, 0.5, 1, 1, false},
        MapCase{"just below the last row", -0.5, 6.5, 1, 1, false},
        MapCase{"scales not a number", -0.5, 0.5, NAN, NAN, false},
        MapCase{"infinite x scale", -0.5, 0.5, INFINITY, 1, false},
        MapCase{"negative infinite y scale", -0.5, 0.5, 1, -INFINITY, false},
        MapCase{"huge scales", -2, 2, 1e300, 1e300, false},
        MapCase{"huge negative scale", -2, 0.5, -1e300, 1, false},
        MapCase{"far beyond any integer", -1e300, 0.5, 1, 1, false},
        MapCase{"zero scales: every point in the first pixel", -0.5, 0.5, 0, 0, true}));

}  // namespace
