// The render kernel against a straightforward plot of the same orbit: the same digits in the
// same order, the same points in the same pixels, byte for byte, nothing outside the pane, and
// when watched the same answer (whether a pixel of the background was lit) and the same count
// of points landed in the pane.

#include "engine/orbit_plot.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "engine/orbit.h"

namespace {

constexpr int PaneWidth = 50;
constexpr int PaneHeight = 40;
// A margin of guard bytes on every side of the pane, which must stay as they were.
constexpr int Margin = 8;
constexpr uint8_t Guard = 7;
constexpr uint8_t Background = 255;

// The pane inside a larger buffer, stored bottom-up as the image stores it.
struct TPaneBuffer {
  static constexpr int Stride = PaneWidth + 2 * Margin;
  static constexpr int Rows = PaneHeight + 2 * Margin;
  std::vector<uint8_t> Bytes = std::vector<uint8_t>(size_t(Stride) * Rows, Guard);

  TPaneBuffer() {
    for (int row = 0; row < PaneHeight; ++row)
      for (int column = 0; column < PaneWidth; ++column) At(row, column) = Background;
  }
  uint8_t& At(ptrdiff_t row, ptrdiff_t column) {
    return Bytes[size_t((Rows - 1 - Margin - row) * Stride + Margin + column)];
  }
  TPanePixels Pixels() { return TPanePixels{&At(0, 0), -ptrdiff_t(Stride)}; }
};

// The plot as the rule reads: floor both products, keep what lies in the pane, one point (or
// two) and then one step at a time; what a watched batch sees: whether a pixel of the
// background was lit, and the points kept.
TPlotWatch ReferencePlot(TOrbit& z, TPlanePoint b, TDigitGenerator& digits,
                         const TPlaneToPixel& map, TPaneBuffer& pane, int steps, bool colorMode) {
  TPlotWatch seen;
  const auto plot = [&](double x, double y, uint8_t index) {
    const double column = std::floor((x - map.XMin) * map.ScaleX);
    const double row = std::floor((map.YMax - y) * map.ScaleY);
    if (column >= 0 && column < map.Width && row >= 0 && row < map.Height) {
      uint8_t& pixel = pane.At(ptrdiff_t(row), ptrdiff_t(column));
      seen.Grew = seen.Grew || pixel == Background;
      ++seen.Landed;
      pixel = index;
    }
  };
  for (int i = 0; i < steps; ++i) {
    if (colorMode) {
      const double wRe = z.ZRe * b.Re - z.ZIm * b.Im;
      const double wIm = z.ZIm * b.Re + z.ZRe * b.Im;
      plot(wRe, wIm, GreenIndex);
      plot(wRe + 1.0, wIm, RedIndex);
    } else {
      plot(z.ZRe, z.ZIm, PlainIndex);
    }
    OrbitStep(z.ZRe, z.ZIm, b.Re, b.Im, digits);
  }
  return seen;
}

struct TPlotCase {
  std::string Name;
  TPlaneView View;
  TPlanePoint B;
};

const double NaN = std::numeric_limits<double>::quiet_NaN();

TPlaneToPixel MapOf(const TPlaneView& view) {
  const TPaneSize size{PaneWidth, PaneHeight};
  return TPlaneToPixel(view, ScaleX(view, size), ScaleY(view, size), size);
}

class KernelMatchesReference
    : public ::testing::TestWithParam<std::tuple<TPlotCase, bool, TPlotKernel>> {};

// A batch length that is no multiple of four, so that the four-step kernel hands its last
// steps to the one-step kernel.
constexpr int Steps = 2999;

TEST_P(KernelMatchesReference, SamePixelsSameOrbitSameDigits) {
  const auto& [c, colorMode, kernel] = GetParam();
  if (!KernelAvailable(kernel)) GTEST_SKIP() << "this processor cannot run the kernel";
  const TPlaneToPixel map = MapOf(c.View);
  TPaneBuffer kernelPane, referencePane;
  TOrbit kernelZ, referenceZ;
  TDigitGenerator kernelDigits, referenceDigits;
  kernelDigits.Seed(1000000000u);
  referenceDigits.Seed(1000000000u);
  // Several batches, each watched: the last ones of a small set light no new pixel.
  for (int batch = 0; batch < 6; ++batch) {
    const TPlotWatch kernelSeen = PlotOrbitWith(kernel, kernelZ, c.B, kernelDigits, map,
                                                kernelPane.Pixels(), Steps, colorMode, true);
    const TPlotWatch referenceSeen =
        ReferencePlot(referenceZ, c.B, referenceDigits, map, referencePane, Steps, colorMode);
    EXPECT_EQ(kernelSeen.Grew, referenceSeen.Grew) << "batch " << batch;
    EXPECT_EQ(kernelSeen.Landed, referenceSeen.Landed) << "batch " << batch;
    ASSERT_EQ(kernelPane.Bytes, referencePane.Bytes) << "batch " << batch;
    EXPECT_EQ(kernelZ.ZRe, referenceZ.ZRe);
    EXPECT_EQ(kernelZ.ZIm, referenceZ.ZIm);
    EXPECT_EQ(kernelDigits.GetState(), referenceDigits.GetState());
  }
  // An unwatched batch plots the same and reports nothing.
  EXPECT_EQ(PlotOrbitWith(kernel, kernelZ, c.B, kernelDigits, map, kernelPane.Pixels(), Steps,
                          colorMode, false),
            TPlotWatch{});
  ReferencePlot(referenceZ, c.B, referenceDigits, map, referencePane, Steps, colorMode);
  EXPECT_EQ(kernelPane.Bytes, referencePane.Bytes);
}

// The guard bytes (the margin round the pane) are left as they were by every view; the
// reference compares them too, since it never writes outside the pane.
INSTANTIATE_TEST_SUITE_P(
    Views, KernelMatchesReference,
    ::testing::Combine(
        ::testing::Values(
            TPlotCase{"Default", {-2, 3, 2, -2}, {0.5, 0.5}},
            TPlotCase{"ZoomedBetweenTheHalves", {-0.125, 1.125, 1, 0}, {0.5, 0.5}},
            TPlotCase{"CantorDust", {-0.2, 1.6, 0.3, -0.3}, {0.3, 0}},
            TPlotCase{"Reversed", {3, -2, -2, 2}, {0.5, 0.5}},
            TPlotCase{"EdgesOnPixelBorders", {0, 1, 1, 0}, {0.5, 0.5}},
            TPlotCase{"ZeroWidth", {0.5, 0.5, 2, -2}, {0.5, 0.5}},
            TPlotCase{"ZeroHeight", {-2, 3, 0.25, 0.25}, {0.5, 0.5}},
            TPlotCase{"NotANumber", {NaN, NaN, NaN, NaN}, {0.5, 0.5}},
            TPlotCase{"HugeScales", {0.4, 0.4 + 1e-300, 0.3 + 1e-300, 0.3}, {0.5, 0.5}},
            TPlotCase{"FarBeyondTheIntegers", {1e300, 2e300, 1e300, -1e300}, {0.9, 0.3}},
            // |b| > 1: the orbit escapes and starts again from 0, again and again.
            TPlotCase{"EscapingOrbit", {-2, 3, 2, -2}, {1.1, 0.5}}),
        ::testing::Bool(), ::testing::Values(TPlotKernel::OneStep, TPlotKernel::FourSteps)),
    [](const auto& info) {
      return std::get<0>(info.param).Name + (std::get<1>(info.param) ? "Color" : "Plain") +
             (std::get<2>(info.param) == TPlotKernel::OneStep ? "OneStep" : "FourSteps");
    });

// Views, parameters and batch lengths drawn at random (from a fixed seed): each kernel against
// the reference, where orbits escape or not, the view is reversed or not, and a batch ends
// anywhere in a block of four.
class KernelOnRandomCases : public ::testing::TestWithParam<TPlotKernel> {};

TEST_P(KernelOnRandomCases, MatchesTheReference) {
  const TPlotKernel kernel = GetParam();
  if (!KernelAvailable(kernel)) GTEST_SKIP() << "this processor cannot run the kernel";
  std::mt19937_64 random(20261218);
  std::uniform_real_distribution<double> unit(-1.0, 1.0);
  for (int n = 0; n < 200; ++n) {
    const double x0 = 3 * unit(random), y0 = 3 * unit(random);
    const double width = 4 * unit(random), height = 4 * unit(random);
    const TPlaneView view{.XMin = x0, .XMax = x0 + width, .YMax = y0 + height, .YMin = y0};
    const TPlanePoint b{1.3 * unit(random), 1.3 * unit(random)};
    const int steps = int(random() % 300);
    const bool colorMode = random() % 2 == 0;
    const TPlaneToPixel map = MapOf(view);
    {
      TPaneBuffer kernelPane, referencePane;
      TOrbit kernelZ, referenceZ;
      TDigitGenerator kernelDigits, referenceDigits;
      kernelDigits.Seed(uint32_t(n));
      referenceDigits.Seed(uint32_t(n));
      for (int batch = 0; batch < 3; ++batch) {
        const TPlotWatch kernelSeen = PlotOrbitWith(kernel, kernelZ, b, kernelDigits, map,
                                                    kernelPane.Pixels(), steps, colorMode, true);
        const TPlotWatch referenceSeen =
            ReferencePlot(referenceZ, b, referenceDigits, map, referencePane, steps, colorMode);
        EXPECT_EQ(kernelSeen.Grew, referenceSeen.Grew) << "case " << n;
        EXPECT_EQ(kernelSeen.Landed, referenceSeen.Landed) << "case " << n;
        ASSERT_EQ(kernelPane.Bytes, referencePane.Bytes)
            << "case " << n << ", kernel " << int(kernel) << ", batch " << batch;
        ASSERT_EQ(kernelZ.ZRe, referenceZ.ZRe);
        ASSERT_EQ(kernelZ.ZIm, referenceZ.ZIm);
        ASSERT_EQ(kernelDigits.GetState(), referenceDigits.GetState());
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Kernels, KernelOnRandomCases,
                         ::testing::Values(TPlotKernel::OneStep, TPlotKernel::FourSteps));

// What the watch calls growth: a point on a pixel of the background, never a pixel that turns
// from one colour to the other.
class KernelWatch : public ::testing::TestWithParam<TPlotKernel> {};

TEST_P(KernelWatch, SeesAPixelLitButNotAPixelRecoloured) {
  const TPlotKernel kernel = GetParam();
  if (!KernelAvailable(kernel)) GTEST_SKIP() << "this processor cannot run the kernel";
  // b = 0: the points 0 and 1 only. In colour mode 0 is green and 1 is red at every step.
  const TPlaneToPixel map = MapOf({.XMin = -1, .XMax = 4, .YMax = 2, .YMin = -2});
  const auto plot = [&](TPaneBuffer& pane, int steps, bool colorMode) {
    TOrbit z;
    TDigitGenerator digits;
    return PlotOrbitWith(kernel, z, {0, 0}, digits, map, pane.Pixels(), steps, colorMode, true);
  };
  for (const bool colorMode : {false, true}) {
    SCOPED_TRACE(colorMode ? "colour" : "plain");
    TPaneBuffer pane;
    EXPECT_TRUE(plot(pane, 12, colorMode).Grew);
    EXPECT_FALSE(plot(pane, 12, colorMode).Grew);
    // Red (or green) where 0 is plotted: the store recolours the pixel, and the pane has not
    // grown.
    pane.At(20, 10) = colorMode ? RedIndex : GreenIndex;
    EXPECT_EQ(plot(pane, 12, colorMode), (TPlotWatch{false, colorMode ? 24u : 12u}));
    EXPECT_EQ(pane.At(20, 10), colorMode ? GreenIndex : PlainIndex);
    // The background again: lit afresh.
    pane.At(20, 10) = Background;
    EXPECT_TRUE(plot(pane, 12, colorMode).Grew);
  }
}

// The twindragon (b = 0.5+0.5i) in colour mode, whose halves touch along a boundary where each
// pixel takes the colour of whichever half reached it last. Once the pane is covered, the
// batches go on recolouring the boundary, and the watch sees no growth.
TEST_P(KernelWatch, FlickeringBoundaryIsNoGrowth) {
  const TPlotKernel kernel = GetParam();
  if (!KernelAvailable(kernel)) GTEST_SKIP() << "this processor cannot run the kernel";
  const TPlaneToPixel map = MapOf({.XMin = -0.5, .XMax = 1.5, .YMax = 0.8, .YMin = -0.8});
  TPaneBuffer pane;
  TOrbit z;
  TDigitGenerator digits;
  digits.Seed(24);
  // Covered: twenty batches in a row that light nothing.
  constexpr int BatchSteps = 100000;
  int batches = 0;
  for (int quiet = 0; quiet < 20 && batches < 1000; ++batches) {
    const bool grew =
        PlotOrbitWith(kernel, z, {0.5, 0.5}, digits, map, pane.Pixels(), BatchSteps, true, true)
            .Grew;
    quiet = grew ? 0 : quiet + 1;
  }
  ASSERT_LT(batches, 1000) << "the twindragon's pane never stopped growing";
  int recoloured = 0;
  for (int batch = 0; batch < 10; ++batch) {
    const std::vector<uint8_t> before = pane.Bytes;
    const TPlotWatch seen =
        PlotOrbitWith(kernel, z, {0.5, 0.5}, digits, map, pane.Pixels(), BatchSteps, true, true);
    EXPECT_FALSE(seen.Grew) << "batch " << batch;
    EXPECT_GT(seen.Landed, uint64_t(BatchSteps)) << "batch " << batch;
    for (size_t i = 0; i < before.size(); ++i) {
      ASSERT_EQ(before[i] == Background, pane.Bytes[i] == Background) << "byte " << i;
      recoloured += before[i] != pane.Bytes[i];
    }
  }
  EXPECT_GT(recoloured, 100) << "the boundary does not flicker: the case shows nothing";
}

INSTANTIATE_TEST_SUITE_P(Kernels, KernelWatch,
                         ::testing::Values(TPlotKernel::OneStep, TPlotKernel::FourSteps));

// The caller's colours, not the defaults: b = 0 plots 0 and 1 only, on the pixels of
// (row 20, column 10) and (row 20, column 20).
class KernelColours : public ::testing::TestWithParam<TPlotKernel> {};

TEST_P(KernelColours, StoresTheColoursItIsHanded) {
  const TPlotKernel kernel = GetParam();
  if (!KernelAvailable(kernel)) GTEST_SKIP() << "this processor cannot run the kernel";
  constexpr TPlotColours colours{11, 22, 33};
  for (bool colorMode : {false, true}) {
    TPaneBuffer pane, expected;
    expected.At(20, 10) = colorMode ? colours.Green : colours.Plain;
    expected.At(20, 20) = colorMode ? colours.Red : colours.Plain;
    TOrbit z;
    TDigitGenerator digits;
    digits.Seed(3);
    PlotOrbitWith(kernel, z, {0, 0}, digits, MapOf({.XMin = -1, .XMax = 4, .YMax = 2, .YMin = -2}),
                  pane.Pixels(), 40, colorMode, false, colours);
    EXPECT_EQ(pane.Bytes, expected.Bytes) << (colorMode ? "colour" : "plain");
  }
}

INSTANTIATE_TEST_SUITE_P(Kernels, KernelColours,
                         ::testing::Values(TPlotKernel::OneStep, TPlotKernel::FourSteps));

}  // namespace
