// The powers of b and the bound of those left out, against sums known in closed form: the
// sum over k >= first of b^k is b^first / (1 - b), that of |b|^k is |b|^first / (1 - |b|).

#include "engine/power_sums.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>

namespace {

struct TPowersCase {
  double BRe, BIm;
  int First;
  double Negligible;
};

class PowerSums : public testing::TestWithParam<TPowersCase> {};

TEST_P(PowerSums, SumWithinTheBoundOfTheRest) {
  const TPowersCase& c = GetParam();
  const std::complex<double> b(c.BRe, c.BIm);
  std::complex<double> sum = 0;
  double moduli = 0;
  long visited = 0;
  const double rest = VisitPowers(c.BRe, c.BIm, c.First, c.Negligible, [&](double re, double im) {
    sum += std::complex<double>(re, im);
    moduli += std::abs(std::complex<double>(re, im));
    ++visited;
  });
  const double r = std::abs(b);
  const double all = std::pow(r, c.First) / (1 - r);
  ASSERT_GE(rest, 0);
  // The visited moduli and the rest make up the whole, to rounding.
  EXPECT_NEAR(moduli + rest, all, 1e-12 * all);
  EXPECT_LE(std::abs(sum - std::pow(b, c.First) / (1.0 - b)), rest + 1e-12 * all);
  if (visited < MaxVisitedPowers) {
    EXPECT_LT(rest, c.Negligible);
    // Not one power more than needed: the rest before the last one was not yet negligible.
    EXPECT_GE(rest / r, c.Negligible * (1 - 1e-9));
  }
}

INSTANTIATE_TEST_SUITE_P(KnownSums, PowerSums,
                         testing::Values(TPowersCase{0.5, 0, 0, 1e-18},
                                         TPowersCase{0.5, 0.5, 1, 1e-18},
                                         TPowersCase{-0.3, 0.6, 1, 1e-13},
                                         TPowersCase{0, -0.9, 3, 1e-15},
                                         TPowersCase{0.7, 0, 1, 1e-6}));

TEST(PowerSums, ZeroHasOnlyItsFirstPower) {
  int visited = 0;
  EXPECT_EQ(VisitPowers(0, 0, 0, 1e-18,
                        [&](double re, double im) {
                          EXPECT_EQ(re, 1);
                          EXPECT_EQ(im, 0);
                          ++visited;
                        }),
            0);
  EXPECT_EQ(visited, 1);
}

TEST(PowerSums, CloseToTheUnitCircleTheRestIsBounded) {
  // |b| = 1 - 1e-9: the powers do not settle within the most that are visited.
  const double b = 1 - 1e-9;
  double sum = 0;
  const double rest = VisitPowers(b, 0, 0, 1e-18, [&](double re, double) { sum += re; });
  EXPECT_GT(rest, 1e-18);
  EXPECT_NEAR(sum + rest, 1 / (1 - b), 1e-6 / (1 - b));
}

}  // namespace
