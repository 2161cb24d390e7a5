// The real binary's two methods: which one a command line asks for, and their pictures of sets
// whose pixels are known: the halves of A(0.6) and their overlap whatever the number of
// threads, the Cantor set A(0.3), and views a millionth and a million millionths of a unit wide.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "render/rgb_image.h"
#include "render_test_support.h"

namespace {

namespace fs = std::filesystem;

constexpr TRgb White{255, 255, 255};
constexpr TRgb Green{0, 255, 0};
constexpr TRgb Red{255, 0, 0};
constexpr TRgb Yellow{255, 255, 0};

// A fresh folder for each test, removed afterwards.
class RenderMethod : public testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "quindel-method-test.XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    Folder = pattern;
  }
  void TearDown() override { fs::remove_all(Folder); }

  // The picture the binary writes for `args`; the test fails if it does not exit with 0.
  TRgbImage Picture(std::vector<std::string> args) {
    args.insert(args.end(), {"--quiet", "-o", "picture.png"});
    const TBinaryRun run = RunBinary(args, Folder);
    EXPECT_EQ(run.Code, 0) << run.Stderr;
    return ReadPng(Folder + "/picture.png");
  }

  // The binary's closing line for `args` (not quiet), within `seconds`.
  std::string ClosingLine(std::vector<std::string> args, double seconds = 60) {
    args.insert(args.end(), {"-o", "picture.png"});
    const TBinaryRun run = RunBinary(args, Folder, seconds);
    EXPECT_EQ(run.Code, 0) << run.Stderr;
    return run.Stderr;
  }

  std::string Folder;
};

// A(0.6) = [0, 2.5] on a strip of 60 x 3 pixels of 0.05, the real axis through the middle of
// row 1, and 0, 1, 1.5 and 2.5 in the middle of columns 5, 25, 35 and 55: 0.6 A = [0, 1.5]
// green in columns 5 to 24, 0.6 A + 1 = [1, 2.5] red in columns 36 to 55, and yellow between,
// where both halves reach every pixel.
const std::vector<std::string> SegmentStrip = {"attractor", "0.6,0",  "--style",
                                               "halves",    "--view", "-0.275,2.725,-0.075,0.075",
                                               "--size",    "60x3"};

TRgb SegmentStripPixel(int column, int row) {
  if (row != 1 || column < 5 || column > 55) return White;
  return column < 25 ? Green : column <= 35 ? Yellow : Red;
}

void ExpectSegmentStrip(const TRgbImage& image, const std::string& how) {
  ASSERT_EQ(image.Width(), 60) << how;
  ASSERT_EQ(image.Height(), 3) << how;
  for (int row = 0; row < 3; ++row)
    for (int column = 0; column < 60; ++column)
      EXPECT_EQ(image.At(column, row), SegmentStripPixel(column, row))
          << how << ": column " << column << ", row " << row;
}

TEST_F(RenderMethod, ChaosHalvesOverlapIsYellowOnAnyNumberOfThreads) {
  // Enough points that every pixel of each half holds thousands: the same pixels for each
  // mark on one thread and on eight, where the last point of a pixel would give one thread a
  // random mix of green and red, and eight threads a checkerboard.
  for (const char* threads : {"1", "8"}) {
    std::vector<std::string> args = SegmentStrip;
    args.insert(args.end(), {"--points", "20000000", "--threads", threads});
    ExpectSegmentStrip(Picture(args), std::string("chaos on ") + threads + " threads");
  }
}

TEST_F(RenderMethod, ExactByDefaultChaosWithPointsAndNeverBoth) {
  const std::vector<std::string> twindragon = {"attractor", "0.5,0.5", "--size", "64"};
  const auto with = [&](std::vector<std::string> more) {
    std::vector<std::string> args = twindragon;
    args.insert(args.end(), more.begin(), more.end());
    return args;
  };
  EXPECT_NE(ClosingLine(twindragon).find(", exact picture in "), std::string::npos);
  EXPECT_NE(ClosingLine(with({"--points", "5000"})).find(", 5000 points in "), std::string::npos);
  EXPECT_NE(ClosingLine(with({"--method", "chaos"})).find(", 294400 points in "),
            std::string::npos);  // 100 a pixel of 64 x 46
  EXPECT_NE(ClosingLine(with({"--method", "exact"})).find(", exact picture in "),
            std::string::npos);

  const TBinaryRun both =
      RunBinary(with({"--method", "exact", "--points", "5000", "-o", "x.png"}), Folder);
  EXPECT_EQ(both.Code, 2);
  EXPECT_EQ(both.Stderr,
            "quindel-render: --points is the chaos game's count; --method exact draws every pixel "
            "the set meets and takes none\n");
  const TBinaryRun unknown = RunBinary(with({"--method", "best", "-o", "x.png"}), Folder);
  EXPECT_EQ(unknown.Code, 2);
  EXPECT_EQ(unknown.Stderr, "quindel-render: --method must be exact or chaos, not 'best'\n");
  EXPECT_FALSE(fs::exists(Folder + "/x.png"));
}

TEST_F(RenderMethod, ExactHalvesAndDensityOfTheSegment) {
  // Every pixel at once, on one thread as on eight; the density lights the segment's pixels
  // and no other.
  for (const char* threads : {"1", "8"}) {
    std::vector<std::string> args = SegmentStrip;
    args.insert(args.end(), {"--threads", threads});
    ExpectSegmentStrip(Picture(args), std::string("exact on ") + threads + " threads");
  }
  std::vector<std::string> density = SegmentStrip;
  density[3] = "density";
  const TRgbImage image = Picture(density);
  ASSERT_EQ(image.Width(), 60);
  for (int row = 0; row < 3; ++row)
    for (int column = 0; column < 60; ++column)
      EXPECT_EQ(image.At(column, row) == White, SegmentStripPixel(column, row) == White)
          << "column " << column << ", row " << row;
}

TEST_F(RenderMethod, DensityThatCannotBeExactIsTheChaosGamesAndSaysSo) {
  // 0.8i at 500 x 400: its frontier would have to merge nodes more than a pixel apart, which
  // the walk finds out after some 5 s (20 s in the sanitizers' build).
  const std::string said =
      ClosingLine({"attractor", "0,0.8", "--style", "density", "--size", "500x400"}, 110);
  EXPECT_NE(said.find("quindel-render: the exact density of this view would need more than 1024 "
                      "MiB; the chaos game draws it with 20000000 points\n"),
            std::string::npos)
      << said;
  EXPECT_NE(said.find(", 20000000 points in "), std::string::npos) << said;
  const TRgbImage image = ReadPng(Folder + "/picture.png");
  ASSERT_EQ(image.Width(), 500);
  EXPECT_NE(image.At(250, 200), White);
}

// The distance from [lo, hi] to the Cantor set A(0.3) = 0.3 A U (0.3 A + 1) in [0, 1/0.7],
// found by splitting the set's intervals down to `depth` levels. Both ends of an interval
// belong to the set; one that meets [lo, hi] with an end meets the set.
double CantorDistance(double lo, double hi, double left = 0, double length = 1 / 0.7,
                      int depth = 40) {
  const double right = left + length;
  if (right < lo) return lo - right;
  if (left > hi) return left - hi;
  if (depth == 0 || (left >= lo && left <= hi) || (right >= lo && right <= hi)) return 0;
  return std::min(
      CantorDistance(lo, hi, left, 0.3 * length, depth - 1),
      CantorDistance(lo, hi, left + std::pow(0.3, 40 - depth), 0.3 * length, depth - 1));
}

TEST_F(RenderMethod, ExactCantorSetLightsEveryPixelItMeetsAndNoneFarther) {
  // 300 x 5 pixels of 0.005 over [-0.0525, 1.4475]: the gaps of the first four levels are
  // 286, 86, 26 and 8 pixels wide; the real axis runs through the middle of row 2.
  const TRgbImage image = Picture({"attractor", "0.3,0", "--style", "plain", "--view",
                                   "-0.0525,1.4475,-0.0125,0.0125", "--size", "300x5"});
  ASSERT_EQ(image.Width(), 300);
  ASSERT_EQ(image.Height(), 5);
  constexpr double Pixel = 0.005;
  int lit = 0, gaps = 0;
  for (int row = 0; row < 5; ++row) {
    const double dy = std::max(0.0, std::abs(row - 2) - 0.5);
    for (int column = 0; column < 300; ++column) {
      const double lo = -0.0525 + column * Pixel;
      const double dx = CantorDistance(lo, lo + Pixel) / Pixel;
      const double distance = std::hypot(dx, dy);
      const bool drawn = image.At(column, row) != White;
      lit += drawn;
      if (distance == 0) {
        EXPECT_TRUE(drawn) << "column " << column << ", row " << row;
      }
      if (distance > 1) {
        ++gaps;
        EXPECT_FALSE(drawn) << "column " << column << ", row " << row;
      }
    }
  }
  EXPECT_GT(lit, 30);
  EXPECT_GT(gaps, 4 * 300);
}

TEST_F(RenderMethod, DeepViewsAreComplete) {
  // Inside the segment A(0.6) = [0, 2.5], 1000 columns of 10^-9 with the real axis through
  // the middle of row 2: that row is lit end to end, the rows beyond it not at all.
  const TRgbImage segment = Picture({"attractor", "0.6,0", "--style", "plain", "--view",
                                     "1.2345,1.234501,-2.5e-9,2.5e-9", "--size", "1000x5"});
  ASSERT_EQ(segment.Width(), 1000);
  ASSERT_EQ(segment.Height(), 5);
  for (int row = 0; row < 5; ++row) {
    const long drawn = std::count_if(segment.Row(row), segment.Row(row) + 3 * 1000,
                                     [](uint8_t v) { return v == 0; });
    EXPECT_EQ(drawn, row == 2 ? 3 * 1000 : 0) << "row " << row;
  }
  // The twindragon about its centre (1 + i) / 2, which lies inside it: every pixel, a
  // millionth and a million millionths of a unit wide.
  for (const char* view : {"0.4999995,0.5000005,0.4999995,0.5000005",
                           "0.4999999999995,0.5000000000005,0.4999999999995,0.5000000000005"}) {
    const TRgbImage twindragon =
        Picture({"attractor", "0.5,0.5", "--style", "plain", "--view", view, "--size", "200"});
    ASSERT_EQ(twindragon.Width(), 200);
    ASSERT_EQ(twindragon.Height(), 200);
    for (int row = 0; row < 200; ++row)
      for (int column = 0; column < 200; ++column)
        ASSERT_EQ(twindragon.At(column, row), (TRgb{0, 0, 0}))
            << view << ": " << column << "," << row;
  }
}

}  // namespace
