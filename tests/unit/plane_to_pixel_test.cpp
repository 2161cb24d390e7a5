// The render kernel's stores: only inside the pane, whatever the map's scales.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/orbit.h"
#include "engine/orbit_plot.h"

namespace {

// A small pane in a buffer with a band of canary bytes around it on every side.
class TGuardedPane {
 public:
  static constexpr int Width = 8, Height = 6, Band = 16;
  static constexpr int Stride = Width + 2 * Band;
  static constexpr uint8_t Canary = 0xA5, Background = 0x77;

  TGuardedPane() : Data(size_t(Stride) * (Height + 2 * Band), Canary) {
    for (int y = 0; y < Height; ++y)
      for (int x = 0; x < Width; ++x) At(x, y) = Background;
  }
  uint8_t& At(int x, int y) { return Data[size_t(y + Band) * Stride + size_t(x + Band)]; }
  TPanePixels Pixels() { return TPanePixels{&At(0, 0), Stride}; }
  int CanariesChanged() const {
    int n = 0;
    for (size_t i = 0; i < Data.size(); ++i) {
      const int x = int(i % Stride) - Band, y = int(i / Stride) - Band;
      const bool inPane = x >= 0 && x < Width && y >= 0 && y < Height;
      n += !inPane && Data[i] != Canary;
    }
    return n;
  }
  const std::vector<uint8_t>& Bytes() const { return Data; }

 private:
  std::vector<uint8_t> Data;
};

// Where the points 0 and 1 (on the real axis) fall in the pane; -1 for outside.
struct TCell {
  int Column = -1, Row = -1;
};

struct MapCase {
  const char* what;
  double xMin, yMax, scaleX, scaleY;
  TCell zero, one;
};

class PlaneToPixelTest : public ::testing::TestWithParam<std::tuple<MapCase, TPlotKernel>> {};

// With b = 0 the orbit's points are 0 and 1 (and in colour mode b*z = 0 and b*z + 1 = 1):
// the pane holds exactly their pixels, in their colours (where both fall on one pixel, 1's
// red, stored after 0's green at every step), and nothing outside it changes. Watched, the
// batch counts the points that fell inside: in colour mode each step's 0 and 1, in plain mode
// z, which is 0 at the first step and then the digit drawn at the step before.
TEST_P(PlaneToPixelTest, StoresOnlyThePointsPixelsInsideThePane) {
  const auto& [c, kernel] = GetParam();
  if (!KernelAvailable(kernel)) GTEST_SKIP() << "this processor cannot run the kernel";
  constexpr int Steps = 50;
  for (bool colorMode : {false, true}) {
    for (bool watch : {false, true}) {
      TGuardedPane pane, expected;
      if (c.zero.Column >= 0)
        expected.At(c.zero.Column, c.zero.Row) = colorMode ? GreenIndex : PlainIndex;
      if (c.one.Column >= 0)
        expected.At(c.one.Column, c.one.Row) = colorMode ? RedIndex : PlainIndex;
      TOrbit z{0, 0};
      TDigitGenerator digits;
      digits.Seed(7);
      // How often each point is plotted.
      uint64_t zeros = Steps, ones = Steps;
      if (!colorMode) {
        TDigitGenerator copy = digits;
        TOrbit orbit;
        ones = 0;
        for (int i = 0; i < Steps; ++i) {
          ones += orbit.ZRe == 1.0;
          OrbitStep(orbit.ZRe, orbit.ZIm, 0, 0, copy);
        }
        zeros = Steps - ones;
      }
      const TPlaneToPixel map(TPlaneView{.XMin = c.xMin, .XMax = 0, .YMax = c.yMax, .YMin = 0},
                              c.scaleX, c.scaleY,
                              TPaneSize{TGuardedPane::Width, TGuardedPane::Height});
      const TPlotColours colours{PlainIndex, GreenIndex, RedIndex, TGuardedPane::Background};
      const TPlotWatch seen = PlotOrbitWith(kernel, z, TPlanePoint{0, 0}, digits, map,
                                            pane.Pixels(), Steps, colorMode, watch, colours);
      const char* const mode = colorMode ? ", colour" : ", plain";
      const char* const watched = watch ? ", watched" : "";
      EXPECT_EQ(pane.CanariesChanged(), 0) << c.what << mode << watched;
      EXPECT_EQ(pane.Bytes(), expected.Bytes()) << c.what << mode << watched;
      const uint64_t landed = (c.zero.Column >= 0 ? zeros : 0) + (c.one.Column >= 0 ? ones : 0);
      EXPECT_EQ(seen.Landed, watch ? landed : 0) << c.what << mode << watched;
      EXPECT_EQ(seen.Grew, watch && landed > 0) << c.what << mode << watched;
    }
  }
}

constexpr TCell Outside{};

INSTANTIATE_TEST_SUITE_P(
    Cases, PlaneToPixelTest,
    ::testing::Combine(
        ::testing::Values(
            MapCase{"inside, as a check of the case", -0.5, 0.5, 2, 2, {1, 1}, {3, 1}},
            MapCase{"just left of column 0 (truncation would give 0)", 1.5, 0.5, 1, 1, Outside,
                    Outside},
            MapCase{"just above row 0 (truncation would give 0)", -0.5, -0.5, 1, 1, Outside,
                    Outside},
            MapCase{"just right of the last column", -8, 0.5, 1, 1, Outside, Outside},
            MapCase{"just below the last row", -0.5, 6.5, 1, 1, Outside, Outside},
            MapCase{"scales not a number", -0.5, 0.5, NAN, NAN, Outside, Outside},
            MapCase{"infinite x scale", -0.5, 0.5, INFINITY, 1, Outside, Outside},
            MapCase{"negative infinite y scale", -0.5, 0.5, 1, -INFINITY, Outside, Outside},
            MapCase{"huge scales", -2, 2, 1e300, 1e300, Outside, Outside},
            MapCase{"huge negative scale", -2, 0.5, -1e300, 1, Outside, Outside},
            MapCase{"far beyond any integer", -1e300, 0.5, 1, 1, Outside, Outside},
            MapCase{
                "zero scales: every point in the first pixel", -0.5, 0.5, 0, 0, {0, 0}, {0, 0}}),
        ::testing::Values(TPlotKernel::OneStep, TPlotKernel::FourSteps)));

}  // namespace
