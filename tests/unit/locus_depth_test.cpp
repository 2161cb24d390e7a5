// The locus test against what is known of M, against a search that tries every sequence of
// digits, and its cancel flag and budget.

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <numbers>
#include <random>
#include <thread>
#include <vector>

#include "engine/locus_test.h"

namespace {

constexpr double Pixel = 0.002;  // a pixel of the default picture, 1000 x 1000 over -1..1

// The deepest step any sequence of at most `depth` digits keeps its remainders in the hull,
// trying every one of them, each remainder with the rules the search follows.
int DeepestOfAll(const TLocusRules& rules, double re, double im, int step, int depth) {
  rules.Divide(re, im);
  const unsigned inside = rules.DigitsInHull(re, im, rules.Slack(step + 1));
  int deepest = step;
  for (int c = -1; c <= 1; ++c) {
    if (!(inside >> (c + 1) & 1)) continue;
    deepest = std::max(
        deepest, step + 1 == depth ? depth : DeepestOfAll(rules, re + c, im, step + 1, depth));
  }
  return deepest;
}

int ExhaustiveDepth(double bRe, double bIm, int depth, double pixel) {
  const TLocusRules rules(bRe, bIm, pixel);
  if (!rules.InHull(1.0, 0.0, rules.Slack(0))) return 0;
  return DeepestOfAll(rules, 1.0, 0.0, 0, depth);
}

TEST(LocusDepth, FindsTheDeepestSequenceThatTryingEveryOneFinds) {
  // b on both sides of M's edge in the ring 1/2 < |b| < 1/sqrt(2), and a little inside 1/2.
  std::mt19937_64 random(7);
  std::uniform_real_distribution<double> radius(0.48, std::numbers::sqrt2 / 2);
  std::uniform_real_distribution<double> angle(-std::numbers::pi, std::numbers::pi);
  int members = 0, excluded = 0, deep = 0;
  for (int i = 0; i < 6000; ++i) {
    const double r = radius(random), a = angle(random);
    const double bRe = r * std::cos(a), bIm = r * std::sin(a);
    const int depth = 1 + i % 14;
    const double pixel = i % 3 == 0 ? 0.0 : i % 3 == 1 ? Pixel : 0.02;
    const int expected = ExhaustiveDepth(bRe, bIm, depth, pixel);
    ASSERT_EQ(LocusDepth(bRe, bIm, depth, pixel), expected)
        << "b = " << bRe << " + " << bIm << "i, depth " << depth << ", pixel " << pixel;
    members += expected == depth;
    excluded += expected < depth;
    deep += expected >= 4 && expected < depth;
  }
  // Both outcomes, and sequences that die out only after several steps.
  EXPECT_GT(members, 500);
  EXPECT_GT(excluded, 500);
  EXPECT_GT(deep, 50);
}

// b on a ray with where M begins on it: the real axis from 1/2, the imaginary axis from
// 1/sqrt(2) (A(iy) = A(-y^2) + iy A(-y^2)).
struct TRayCase {
  double Distance;  // from the threshold, negative inside it
  int Depth;
  bool Member;
};

class LocusOnTheRealAxis : public testing::TestWithParam<TRayCase> {};

TEST_P(LocusOnTheRealAxis, MembersFromOneHalfOnBothSides) {
  const TRayCase& c = GetParam();
  for (const double sign : {1.0, -1.0}) {
    const double b = sign * (0.5 + c.Distance);
    const int steps = LocusDepth(b, 0, c.Depth, Pixel);
    ASSERT_GE(steps, 0) << b;
    if (c.Member) {
      EXPECT_EQ(steps, c.Depth) << "b = " << b;
    } else {
      EXPECT_LT(steps, c.Depth) << "b = " << b;
    }
  }
}

// Closer to 1/2 than 2^-depth of the hull, the depth cannot tell: none of these is.
INSTANTIATE_TEST_SUITE_P(Distances, LocusOnTheRealAxis,
                         testing::Values(TRayCase{-0.4, 40, false}, TRayCase{-0.1, 40, false},
                                         TRayCase{-1e-3, 40, false}, TRayCase{-1e-6, 40, false},
                                         TRayCase{-1e-9, 80, false}, TRayCase{-1e-12, 200, false},
                                         TRayCase{0, 40, true}, TRayCase{1e-9, 40, true},
                                         TRayCase{1e-6, 80, true}, TRayCase{1e-3, 200, true},
                                         TRayCase{0.05, 1000, true}, TRayCase{0.12, 40, true},
                                         TRayCase{0.19, 1000, true}, TRayCase{0.25, 40, true},
                                         TRayCase{0.4999, 40, true}));

TEST(LocusDepth, NoMemberInsideOneHalf) {
  std::mt19937_64 random(11);
  std::uniform_real_distribution<double> radius(0.0, 0.499),
      angle(-std::numbers::pi, std::numbers::pi);
  for (int i = 0; i < 20000; ++i) {
    const double r = radius(random), a = angle(random);
    const int steps = LocusDepth(r * std::cos(a), r * std::sin(a), 40, Pixel);
    ASSERT_GE(steps, 0);
    ASSERT_LT(steps, 40) << "b = " << r << " e^" << a << "i";
  }
  EXPECT_EQ(LocusDepth(0, 0, 40, Pixel), 0);  // 1 + 0 = 1
}

TEST(LocusDepth, EveryPointOfTheOuterRingIsAMember) {
  std::mt19937_64 random(13);
  std::uniform_real_distribution<double> radius(std::numbers::sqrt2 / 2, 1.0);
  std::uniform_real_distribution<double> angle(-std::numbers::pi, std::numbers::pi);
  for (int i = 0; i < 2000; ++i) {
    const double r = radius(random), a = angle(random);
    ASSERT_EQ(LocusDepth(r * std::cos(a), r * std::sin(a), 40, Pixel), 40) << r << " " << a;
  }
  // And outside the unit circle, where there is no attractor, none.
  EXPECT_EQ(LocusDepth(0.8, 0.61, 40, Pixel), 0);
  EXPECT_EQ(LocusDepth(-1.5, 0, 40, Pixel), 0);
}

TEST(LocusDepth, ImaginaryAxisFromOneOverSqrtTwo) {
  for (const double y : {0.3, 0.5, 0.6, 0.68, 0.7071})
    EXPECT_LT(LocusDepth(0, y, 40, Pixel), 40) << y;
  for (const double y : {0.70711, 0.8, 0.99}) EXPECT_EQ(LocusDepth(0, -y, 40, Pixel), 40) << y;
}

// A member deep enough that its search follows many remainders: the real segment.
constexpr double DeepMember = 0.6;
constexpr int ManySteps = 200000;

TEST(LocusDepth, ARaisedCancelFlagStopsTheSearch) {
  std::atomic<bool> cancel{false};
  EXPECT_EQ(LocusDepth(DeepMember, 0, ManySteps, 0, &cancel), ManySteps);
  cancel = true;
  EXPECT_EQ(LocusDepth(DeepMember, 0, ManySteps, 0, &cancel), LocusCancelled);
  // What is settled without a search is settled whatever the flag.
  EXPECT_EQ(LocusDepth(0.8, 0, ManySteps, 0, &cancel), ManySteps);
  EXPECT_EQ(LocusDepth(0.2, 0, ManySteps, 0, &cancel), 0);
}

TEST(LocusDepth, ASearchOverItsBudgetIsUndecidedNeverExcluded) {
  EXPECT_EQ(LocusDepth(DeepMember, 0, 1000, 0, nullptr, 500), LocusUndecided);
  EXPECT_EQ(LocusDepth(DeepMember, 0, 1000, 0, nullptr, 2000), 1000);
  // A pixel on M's edge whose sequences die out slowly, within the default budget at the
  // default depth.
  int undecided = 0;
  for (int i = 0; i < 200; ++i) {
    const double bRe = -0.669, bIm = 0.0002 * i;
    const int steps = LocusDepth(bRe, bIm, 40, Pixel, nullptr, 64);
    undecided += steps == LocusUndecided;
    if (steps != LocusUndecided) {
      EXPECT_EQ(steps, LocusDepth(bRe, bIm, 40, Pixel)) << bIm;
    }
  }
  EXPECT_GT(undecided, 0);
}

TEST(LocusDepth, ThreadsAtOnceGetTheSameDepths) {
  constexpr int Side = 60;
  const auto grid = [](std::vector<int>& depths, int first, int step) {
    for (int i = first; i < Side * Side; i += step)
      depths[size_t(i)] =
          LocusDepth(0.45 + 0.25 * (i % Side) / Side, 0.45 * (i / Side) / Side, 40, Pixel);
  };
  std::vector<int> alone(Side * Side), together(Side * Side);
  grid(alone, 0, 1);
  {
    std::vector<std::jthread> threads;
    for (int t = 0; t < 6; ++t) threads.emplace_back([&, t] { grid(together, t, 6); });
  }
  EXPECT_EQ(alone, together);
}

}  // namespace
