// The connectedness locus against what is known of it: on the real axis [-1, -1/2] and
// [1/2, 1) are in M and (-1/2, 1/2) is not; the annulus 1/sqrt(2) <= |b| < 1 is in M; on the
// imaginary axis iy is in M exactly when |y| >= 1/sqrt(2), since A(iy) = A(-y^2) + iy A(-y^2).
// Members are black, the others never; pixels on M's edge that a search merging close
// remainders lost are members; a search that gives up is grey and counted; a stop by signal
// ends even the search of one pixel at once.

#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <numbers>
#include <string>
#include <thread>
#include <vector>

#include "engine/locus_test.h"
#include "render/locus_renderer.h"
#include "render_test_support.h"

extern char** environ;

namespace {

constexpr TRgb Black{0, 0, 0};

// A picture one pixel across, of square pixels, whose pixel centres lie on an axis, and where
// M meets it.
struct TAxisCase {
  const char* Name;
  const char* View;
  const char* Size;
  double Threshold;  // members are the points at this distance from 0 or more
};

class LocusOnAnAxis : public testing::TestWithParam<TAxisCase> {};

TEST_P(LocusOnAnAxis, MembersExactlyFromTheThreshold) {
  const TAxisCase& c = GetParam();
  const TParsedOptions parsed =
      ParseRenderOptions({"locus", "--view", c.View, "--size", c.Size, "-o", "unused.png"}, 2);
  ASSERT_TRUE(parsed.Ok);
  const TPlaneView& view = parsed.Options.View;
  const int width = parsed.Options.Width, height = parsed.Options.Height;
  const TRgbImage image = RenderFor({"locus", "--view", c.View, "--size", c.Size});
  for (int row = 0; row < height; ++row) {
    for (int column = 0; column < width; ++column) {
      const double re = ColumnCentre(view, width, column), im = RowCentre(view, height, row);
      ASSERT_TRUE(re == 0 || im == 0);
      const bool member = std::hypot(re, im) >= c.Threshold;
      EXPECT_EQ(image.At(column, row) == Black, member) << "b = " << re << " + " << im << "i";
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Axes, LocusOnAnAxis,
    testing::Values(TAxisCase{"Real", "-1,1,-0.0025,0.0025", "400x1", 0.5},
                    TAxisCase{"Imaginary", "-0.0025,0.0025,-1,1", "1x400",
                                      std::numbers::sqrt2 / 2}),
    [](const testing::TestParamInfo<TAxisCase>& info) { return info.param.Name; });

TEST(LocusPicture, AnnulusIsBlackAndTheSmallDiscIsNot) {
  const TRgbImage image = RenderFor({"locus", "--size", "60"});
  const TPlaneView view{.XMin = -1, .XMax = 1, .YMax = 1, .YMin = -1};
  for (int row = 0; row < 60; ++row) {
    for (int column = 0; column < 60; ++column) {
      const double r = std::hypot(ColumnCentre(view, 60, column), RowCentre(view, 60, row));
      if (r >= std::numbers::sqrt2 / 2 && r < 1) {
        EXPECT_EQ(image.At(column, row), Black) << column << "," << row;
      }
      if (r < 0.5) {
        EXPECT_NE(image.At(column, row), Black) << column << "," << row;
      }
    }
  }
}

struct TPointCase {
  double BRe, BIm;
  bool Member;
};

class LocusPoints : public testing::TestWithParam<TPointCase> {};

TEST_P(LocusPoints, MemberToDepthFortyExactlyWhenKnownToBe) {
  const TPointCase& c = GetParam();
  // The slack of a pixel of 4e-4, a quarter of it at first.
  const int steps = LocusDepth(c.BRe, c.BIm, 40, 4e-4);
  if (c.Member) {
    EXPECT_EQ(steps, 40);
  } else {
    EXPECT_LT(steps, 40);
  }
}

INSTANTIATE_TEST_SUITE_P(
    KnownPoints, LocusPoints,
    testing::Values(
        // The ends of the real segments, and inside them.
        TPointCase{-1, 0, true}, TPointCase{-0.5, 0, true}, TPointCase{0.5, 0, true},
        TPointCase{-0.75, 0, true}, TPointCase{-0.51, 0, true}, TPointCase{0.501, 0, true},
        TPointCase{0.55, 0, true}, TPointCase{0.62, 0, true}, TPointCase{0.69, 0, true},
        TPointCase{0.9, 0, true}, TPointCase{0.999, 0, true},
        // Between them.
        TPointCase{0, 0, false}, TPointCase{-0.499, 0, false}, TPointCase{0.499, 0, false},
        TPointCase{0.3, 0, false}, TPointCase{-0.1, 0, false},
        // The imaginary axis on both sides of 1/sqrt(2).
        TPointCase{0, 0.5, false}, TPointCase{0, 0.6, false}, TPointCase{0, -0.68, false},
        TPointCase{0, 0.7071, false}, TPointCase{0, 0.70711, true}, TPointCase{0, -0.8, true},
        // The annulus.
        TPointCase{0.5, 0.5, true}, TPointCase{-0.6, 0.5, true}, TPointCase{0.1, -0.99, true},
        // Small b, and b outside the unit disc, where there is no attractor.
        TPointCase{0.3, 0.3, false}, TPointCase{-0.2, -0.4, false}, TPointCase{0.9, 0.9, false}));

TEST(LocusPicture, NonMembersAreColouredByTheirDepth) {
  // Non-members are never black, and points excluded at different depths differ in colour.
  const TRgbImage image = RenderFor({"locus", "--view", "0.55,0.7,0.3,0.45", "--size", "24"});
  int black = 0, other = 0;
  std::vector<TRgb> colours;
  for (int row = 0; row < image.Height(); ++row) {
    for (int column = 0; column < image.Width(); ++column) {
      const TRgb c = image.At(column, row);
      if (c == Black) {
        ++black;
        continue;
      }
      ++other;
      if (std::find(colours.begin(), colours.end(), c) == colours.end()) colours.push_back(c);
    }
  }
  EXPECT_GT(black, 0);
  EXPECT_GT(other, 0);
  EXPECT_GE(colours.size(), 3u);
}

TEST(LocusColour, BlackOnlyForMembers) {
  for (const int depth : {1, 2, 40, 1000}) {
    EXPECT_EQ(LocusColour(depth, depth), Black);
    for (int steps = 0; steps < depth; ++steps)
      EXPECT_NE(LocusColour(steps, depth), Black) << steps << " of " << depth;
  }
}

// Pixels of the default picture (1000 x 1000 over -1..1) next to the real axis and the
// imaginary one, whose remainders are in the hull to depth 40 along sequences that merging
// close remainders lost: they were coloured as excluded at depths 30 to 39.
TEST(LocusPicture, EdgePixelsThatMergingLostAreMembers) {
  for (const char* view :
       {"-0.706,-0.704,0,0.002", "0.668,0.67,0.006,0.008", "-0.004,-0.002,0.706,0.708"}) {
    const TRgbImage image = RenderFor({"locus", "--view", view, "--size", "1"});
    EXPECT_EQ(image.At(0, 0), Black) << view;
  }
}

TEST(LocusPicture, UndecidedPixelsAreGreyAndCounted) {
  // b = 0.675 + 0.025i, on M's edge, has its sequence of a million digits somewhere past the
  // remainders a search follows; b = 0.3 + 0.025i is excluded at once.
  TRenderOptions options =
      OptionsFor({"locus", "--view", "0.3,0.7,0,0.05", "--size", "8x1", "--depth", "1000000"});
  TProgressBar quiet(stderr, false);
  uint64_t undecided = 0;
  const TRgbImage image = RenderLocus(options, quiet, &undecided);
  EXPECT_EQ(image.At(7, 0), LocusUndecidedColour);
  EXPECT_NE(image.At(0, 0), LocusUndecidedColour);
  int grey = 0;
  for (int column = 0; column < 8; ++column) grey += image.At(column, 0) == LocusUndecidedColour;
  EXPECT_EQ(undecided, uint64_t(grey));
  // Grey is no depth's colour.
  for (const int depth : {1, 40, 1000000})
    for (int steps = 0; steps <= depth; steps += 1 + depth / 1000)
      EXPECT_NE(LocusColour(steps, depth), LocusUndecidedColour);
}

// The real binary, stopped by SIGINT while every pixel of its one row takes a deep search
// (tenths of a second each, minutes for the row): it ends by the signal within seconds, well
// before the row, and leaves no file.
TEST(LocusStop, SigintEndsADeepSearchAtOnce) {
  namespace fs = std::filesystem;
  std::string folder = (fs::temp_directory_path() / "quindel-locus-test.XXXXXX").string();
  ASSERT_NE(mkdtemp(folder.data()), nullptr);
  const std::string target = (fs::path(folder) / "out.png").string();
  std::vector<std::string> args = {QUINDEL_RENDER_BINARY,
                                   "locus",
                                   "--size",
                                   "40",
                                   "--depth",
                                   "1000000",
                                   "--threads",
                                   "1",
                                   "-o",
                                   target};
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = -1;
  ASSERT_EQ(posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ), 0);
  std::this_thread::sleep_for(std::chrono::milliseconds(1500));
  kill(pid, SIGINT);
  const auto signalled = std::chrono::steady_clock::now();
  int status = 0;
  pid_t ended = 0;
  while ((ended = waitpid(pid, &status, WNOHANG)) == 0 &&
         std::chrono::steady_clock::now() - signalled < std::chrono::seconds(10))
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  if (ended == 0) {
    kill(pid, SIGKILL);
    waitpid(pid, &status, 0);
    ADD_FAILURE() << "still running 10 s after SIGINT";
  } else {
    EXPECT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(WTERMSIG(status), SIGINT);
  }
  EXPECT_TRUE(fs::is_empty(folder));
  fs::remove_all(folder);
}

}  // namespace
