// The real binary's pictures of sets whose pixels are known: the halves of A(0.6) and their
// overlap, whatever the number of threads.

#include <gtest/gtest.h>
#include <stdlib.h>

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

}  // namespace
