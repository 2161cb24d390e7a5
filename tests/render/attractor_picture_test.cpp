// Chaos-game pictures against facts about the sets, whatever the digits drawn: the twindragon
// b = (1 + i)/2 fills its box and has area 2; A(0.6) is the segment [0, 2.5]; A(1/3) leaves
// the gap (1/2, 1); every point lies in the exact bounding box; the two colours of the halves
// style are the halves b A (digit 0) and b A + 1 (digit 1), and their overlap.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "render/attractor_renderer.h"
#include "render_test_support.h"

namespace {

constexpr TRgb White{255, 255, 255};
constexpr TRgb Black{0, 0, 0};
constexpr TRgb Green{0, 255, 0};
constexpr TRgb Red{255, 0, 0};
constexpr TRgb Yellow{255, 255, 0};

struct TExtent {
  int Left = 1 << 30, Right = -1, Top = 1 << 30, Bottom = -1;
  long Count = 0;
};

// Where the pixels that are not white lie.
TExtent Drawn(const TRgbImage& image) {
  TExtent e;
  for (int row = 0; row < image.Height(); ++row) {
    for (int column = 0; column < image.Width(); ++column) {
      if (image.At(column, row) == White) continue;
      e.Left = std::min(e.Left, column);
      e.Right = std::max(e.Right, column);
      e.Top = std::min(e.Top, row);
      e.Bottom = std::max(e.Bottom, row);
      ++e.Count;
    }
  }
  return e;
}

TEST(AttractorPicture, TwindragonFillsItsBox) {
  // The view is the box itself: the set reaches all four edges of the picture.
  const TRgbImage image =
      RenderFor({"attractor", "0.5,0.5", "--style", "plain", "--view",
                 "-0.6666666666666667,1.6666666666666667,-0.3333333333333333,1.3333333333333333",
                 "--size", "280x200", "--points", "2000000"});
  const TExtent e = Drawn(image);
  EXPECT_EQ(e.Left, 0);
  EXPECT_EQ(e.Right, 279);
  EXPECT_EQ(e.Top, 0);
  EXPECT_EQ(e.Bottom, 199);
}

// The area of the drawn pixels over a view larger than the set, and of those whose eight
// neighbours are drawn too.
struct TAreas {
  double Drawn = 0, Inner = 0;
};

TAreas TwindragonAreas(int width, int height) {
  const TRgbImage image =
      RenderFor({"attractor", "0.5,0.5", "--method", "chaos", "--style", "plain", "--view",
                 "-1,2,-0.5,1.5", "--size", std::to_string(width) + "x" + std::to_string(height)});
  const double pixelArea = (3.0 / width) * (2.0 / height);
  long drawn = 0, inner = 0;
  for (int row = 1; row + 1 < height; ++row) {
    for (int column = 1; column + 1 < width; ++column) {
      if (image.At(column, row) == White) continue;
      ++drawn;
      bool surrounded = true;
      for (int r = row - 1; r <= row + 1; ++r)
        for (int c = column - 1; c <= column + 1; ++c) surrounded &= image.At(c, r) != White;
      inner += surrounded;
    }
  }
  EXPECT_EQ(drawn, Drawn(image).Count);  // nothing on the picture's edges
  return {drawn * pixelArea, inner * pixelArea};
}

TEST(AttractorPicture, TwindragonHasAreaTwo) {
  // The pixels that the boundary (of dimension about 1.52) crosses count whole, so the drawn
  // area exceeds 2 by an amount that shrinks with the pixels; the inner pixels hold about 2.
  const TAreas coarse = TwindragonAreas(180, 120);
  const TAreas fine = TwindragonAreas(360, 240);
  EXPECT_GT(fine.Drawn, 2.0);
  EXPECT_LT(fine.Drawn, 2.45);
  EXPECT_LT(fine.Drawn, coarse.Drawn - 0.05);
  EXPECT_GT(fine.Inner, 1.9);
  EXPECT_LT(fine.Inner, 2.1);
}

// A(0.6) in every style, with each thread's own buffer and with the one shared buffer that
// pictures too large for a buffer each take, on four threads. 20 rows over [-0.1, 0.1]: the
// real axis is the top edge of row 10; 350 columns over [-0.5, 3]: 0 is the left edge of
// column 50 and 2.5 the right edge of column 299.
class SegmentInEveryWay
    : public testing::TestWithParam<std::tuple<const char*, bool /* own buffers */>> {};

TEST_P(SegmentInEveryWay, SixTenthsDrawsTheSegmentToTwoAndAHalf) {
  const auto& [style, own] = GetParam();
  TRenderOptions options =
      OptionsFor({"attractor", "0.6,0", "--method", "chaos", "--style", style, "--view",
                  "-0.5,3,-0.1,0.1", "--size", "350x20", "--threads", "4"});
  TProgressBar quiet(stderr, false);
  const TRgbImage image = RenderAttractor(options, 7, quiet, own ? OwnBufferBudget : 0);
  const TExtent e = Drawn(image);
  EXPECT_EQ(e.Top, 10);
  EXPECT_EQ(e.Bottom, 10);
  EXPECT_EQ(e.Left, 50);
  EXPECT_EQ(e.Right, 299);
  EXPECT_EQ(e.Count, 250);  // no gap in the segment
  // Halves: 0.6 A = [0, 1.5] is green, 0.6 A + 1 = [1, 2.5] red, and where they overlap,
  // [1, 1.5], yellow, in the threads' own buffers as in the shared one. The columns at 1 and
  // 1.5, which a half only touches, may show either.
  if (std::string_view(style) == "halves") {
    for (int column = 50; column < 150; ++column) EXPECT_EQ(image.At(column, 10), Green) << column;
    for (int column = 151; column < 199; ++column)
      EXPECT_EQ(image.At(column, 10), Yellow) << column;
    for (int column = 201; column < 300; ++column) EXPECT_EQ(image.At(column, 10), Red) << column;
  }
}

INSTANTIATE_TEST_SUITE_P(StylesAndBuffers, SegmentInEveryWay,
                         testing::Combine(testing::Values("halves", "plain", "density"),
                                          testing::Bool()),
                         [](const auto& info) {
                           return std::string(std::get<0>(info.param)) +
                                  (std::get<1>(info.param) ? "OwnBuffers" : "SharedBuffer");
                         });

TEST(AttractorPicture, OneThirdLeavesTheGapEmpty) {
  // A(1/3) lies in [0, 1/2] and [1, 3/2]: 200 columns over [-0.25, 1.75], so the gap
  // (1/2, 1) is columns 75 to 124 and both sides reach it.
  const TRgbImage image =
      RenderFor({"attractor", "0.3333333333333333,0", "--method", "chaos", "--style", "plain",
                 "--view", "-0.25,1.75,-0.1,0.1", "--size", "200x20"});
  std::vector<bool> drawn(200);
  for (int column = 0; column < 200; ++column)
    drawn[size_t(column)] = image.At(column, 10) != White;
  for (int column = 75; column < 125; ++column) EXPECT_FALSE(drawn[size_t(column)]) << column;
  EXPECT_TRUE(drawn[25]);   // 0
  EXPECT_TRUE(drawn[74]);   // just below 1/2
  EXPECT_TRUE(drawn[125]);  // 1
  EXPECT_TRUE(drawn[174]);  // just below 3/2
  EXPECT_EQ(Drawn(image).Top, 10);
  EXPECT_EQ(Drawn(image).Bottom, 10);
}

TEST(AttractorPicture, DeepZoomKeepsThePointsOutside) {
  // A view 1e-20 wide just beside 0, which the orbit starts from: the pixel coordinates of
  // its points reach 1e20, beyond 64-bit integers, and none may land in the picture.
  const TRgbImage image =
      RenderFor({"attractor", "0.5,0.5", "--style", "plain", "--view", "1e-20,2e-20,1e-20,2e-20",
                 "--size", "8", "--points", "100000"});
  EXPECT_EQ(image.Width(), 8);
  EXPECT_EQ(Drawn(image).Count, 0);
}

// Every point plotted is counted once, on several threads, in the threads' own counts and in
// the shared ones: over the default view, which holds the whole set, the counts add up to the
// points asked for; and b = 0, whose set is the two points 0 and 1, counts in their two pixels
// only, each far beyond what a 16-bit count holds.
class DensityCounts : public testing::TestWithParam<bool /* own buffers */> {};

TEST_P(DensityCounts, AddUpToThePointsPlotted) {
  TProgressBar quiet(stderr, false);
  const uint64_t budget = GetParam() ? OwnBufferBudget : 0;
  const auto sum = [](const std::vector<uint64_t>& counts) {
    uint64_t total = 0;
    for (const uint64_t n : counts) total += n;
    return total;
  };
  const TRenderOptions twindragon =
      OptionsFor({"attractor", "0.5,0.5", "--style", "density", "--size", "300", "--points",
                  "3000017", "--threads", "4"});
  EXPECT_EQ(sum(AttractorCounts(twindragon, 11, quiet, budget)), 3000017u);

  const TRenderOptions twoPoints =
      OptionsFor({"attractor", "0,0", "--style", "density", "--view", "-0.5,1.5,-0.5,0.5", "--size",
                  "20x10", "--points", "1000003", "--threads", "3"});
  const std::vector<uint64_t> counts = AttractorCounts(twoPoints, 12, quiet, budget);
  EXPECT_EQ(sum(counts), 1000003u);
  const uint64_t zeros = counts[5 * 20 + 5], ones = counts[5 * 20 + 15];
  EXPECT_EQ(zeros + ones, 1000003u);
  EXPECT_GT(zeros, 400000u);
  EXPECT_GT(ones, 400000u);
}

INSTANTIATE_TEST_SUITE_P(Buffers, DensityCounts, testing::Bool(), [](const auto& info) {
  return info.param ? "OwnBuffers" : "SharedBuffer";
});

struct TBoxCase {
  const char* B;
  double XMin, XMax, YMin, YMax;  // the exact box, known in closed form
};

class PointsInTheBox : public testing::TestWithParam<TBoxCase> {};

TEST_P(PointsInTheBox, NoPixelOutsideTheExactBox) {
  const TBoxCase& c = GetParam();
  // A view twice the box's size, centred on it.
  const double w = c.XMax - c.XMin, h = std::max(c.YMax - c.YMin, w / 4);
  const double cx = (c.XMin + c.XMax) / 2, cy = (c.YMin + c.YMax) / 2;
  const TPlaneView view{.XMin = cx - w, .XMax = cx + w, .YMax = cy + h, .YMin = cy - h};
  const std::string viewText = std::to_string(view.XMin) + "," + std::to_string(view.XMax) + "," +
                               std::to_string(view.YMin) + "," + std::to_string(view.YMax);
  // Of the view's aspect, which the program then keeps as it is.
  const int width = 240, height = int(std::lround(width * h / w));
  const TRgbImage image =
      RenderFor({"attractor", c.B, "--style", "density", "--view", viewText, "--size",
                 std::to_string(width) + "x" + std::to_string(height)});
  // A drawn pixel's square must meet the box.
  const double pw = (view.XMax - view.XMin) / width, ph = (view.YMax - view.YMin) / height;
  long drawn = 0;
  for (int row = 0; row < height; ++row) {
    for (int column = 0; column < width; ++column) {
      if (image.At(column, row) == White) continue;
      ++drawn;
      const double x = ColumnCentre(view, width, column), y = RowCentre(view, height, row);
      EXPECT_GE(x + pw / 2, c.XMin - 1e-9) << column << "," << row;
      EXPECT_LE(x - pw / 2, c.XMax + 1e-9) << column << "," << row;
      EXPECT_GE(y + ph / 2, c.YMin - 1e-9) << column << "," << row;
      EXPECT_LE(y - ph / 2, c.YMax + 1e-9) << column << "," << row;
    }
  }
  EXPECT_GT(drawn, 100);
}

INSTANTIATE_TEST_SUITE_P(KnownBoxes, PointsInTheBox,
                         testing::Values(TBoxCase{"0.5,0.5", -2.0 / 3, 5.0 / 3, -1.0 / 3, 4.0 / 3},
                                         TBoxCase{"-0.9,0", -0.9 / 0.19, 1 / 0.19, 0, 0},
                                         TBoxCase{"0,0.9", -0.81 / (1 - 0.6561), 1 / (1 - 0.6561),
                                                  -0.9 * 0.81 / (1 - 0.6561), 0.9 / (1 - 0.6561)},
                                         TBoxCase{"0,-0.5", -4.0 / 15, 16.0 / 15, -8.0 / 15,
                                                  2.0 / 15}));

// Whether a plain picture of A has a drawn pixel within `reach` pixels of the point (x, y).
bool NearTheSet(const TRgbImage& set, const TPlaneView& view, double x, double y, int reach) {
  const int column = int(std::floor((x - view.XMin) * set.Width() / (view.XMax - view.XMin)));
  const int row = int(std::floor((view.YMax - y) * set.Height() / (view.YMax - view.YMin)));
  for (int r = std::max(0, row - reach); r <= std::min(set.Height() - 1, row + reach); ++r)
    for (int c = std::max(0, column - reach); c <= std::min(set.Width() - 1, column + reach); ++c)
      if (set.At(c, r) == Black) return true;
  return false;
}

struct THalvesCase {
  const char* B;
  double BRe, BIm;
};

class Halves : public testing::TestWithParam<THalvesCase> {};

TEST_P(Halves, GreenIsBTimesTheSetAndRedIsThatPlusOne) {
  const THalvesCase& c = GetParam();
  const std::vector<std::string> common = {"attractor",         c.B,      "--view",
                                           "-1.5,2.5,-1.5,1.5", "--size", "200x150"};
  std::vector<std::string> plainArgs = common, halvesArgs = common;
  plainArgs.insert(plainArgs.end(), {"--style", "plain"});
  const TRgbImage set = RenderFor(plainArgs);
  const TRgbImage halves = RenderFor(halvesArgs);
  const TPlaneView view{.XMin = -1.5, .XMax = 2.5, .YMax = 1.5, .YMin = -1.5};
  // A pixel's centre is within half a diagonal of a point; dividing by b stretches that.
  const int reach = int(std::ceil(1.0 / std::hypot(c.BRe, c.BIm))) + 1;
  const double r2 = c.BRe * c.BRe + c.BIm * c.BIm;
  long green = 0, red = 0, yellow = 0;
  for (int row = 0; row < 150; ++row) {
    for (int column = 0; column < 200; ++column) {
      const TRgb colour = halves.At(column, row);
      if (colour == White) continue;
      ASSERT_TRUE(colour == Green || colour == Red || colour == Yellow) << column << "," << row;
      green += colour == Green;
      red += colour == Red;
      yellow += colour == Yellow;
      // z in b A + d means (z - d) / b in A; a yellow pixel is in both halves.
      for (int digit = 0; digit < 2; ++digit) {
        if (colour == (digit == 0 ? Red : Green)) continue;
        const double x = ColumnCentre(view, 200, column) - digit;
        const double y = RowCentre(view, 150, row);
        const double qx = (x * c.BRe + y * c.BIm) / r2, qy = (y * c.BRe - x * c.BIm) / r2;
        EXPECT_TRUE(NearTheSet(set, view, qx, qy, reach))
            << "digit " << digit << " at " << column << "," << row;
      }
    }
  }
  EXPECT_GT(green, 200);
  EXPECT_GT(red, 200);
  // The twindragon's halves touch along a curve.
  if (c.BRe == 0.5) {
    EXPECT_GT(yellow, 20);
  }
}

INSTANTIATE_TEST_SUITE_P(Parameters, Halves,
                         testing::Values(THalvesCase{"0.5,0.5", 0.5, 0.5},
                                         THalvesCase{"0.4,0.4", 0.4, 0.4},
                                         THalvesCase{"-0.3,0.6", -0.3, 0.6}));

}  // namespace
