// The connectedness locus against what is known of it: on the real axis [-1, -1/2] and
// [1/2, 1) are in M and (-1/2, 1/2) is not; the annulus 1/sqrt(2) <= |b| < 1 is in M; on the
// imaginary axis iy is in M exactly when |y| >= 1/sqrt(2), since A(iy) = A(-y^2) + iy A(-y^2).
// Members are black, the others never.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "render/locus_renderer.h"
#include "render/locus_test.h"
#include "render_test_support.h"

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
  const TPlaneView view{-1, 1, 1, -1};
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
  TLocusTest test(40, 1e-4);
  const int steps = test.SurvivedSteps(c.BRe, c.BIm);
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

}  // namespace
