// The orbit step and its digits.

#include "engine/orbit.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/digit_generator.h"

namespace {

// A generator whose next draw gives the wanted digit.
TDigitGenerator GeneratorGiving(int digit) {
  TDigitGenerator g;
  for (uint32_t seed = 1;; ++seed) {
    g.Seed(seed);
    TDigitGenerator probe = g;
    if (int(probe.Next() & 1) == digit) return g;
  }
}

TEST(DigitGenerator, KnownSequenceFromSeed) {
  TDigitGenerator g;
  g.Seed(1000000000u);
  EXPECT_EQ(g.Next(), 1639676469u);
  EXPECT_EQ(g.Next(), 814299109u);
  EXPECT_EQ(g.Next(), 105205214u);
}

TEST(DigitGenerator, DigitsAreNotAlternating) {
  // The parity of the drawn value must not be the state's low bit, which alternates.
  TDigitGenerator g;
  g.Seed(12345);
  int runs = 0, ones = 0, previous = -1;
  for (int i = 0; i < 10000; ++i) {
    const int d = int(g.Next() & 1);
    ones += d;
    runs += d == previous;
    previous = d;
  }
  EXPECT_NEAR(ones, 5000, 300);
  EXPECT_NEAR(runs, 5000, 300);  // a repeat is as likely as a change
}

TEST(OrbitStep, ComplexProductThenDigitOnTheRealPart) {
  for (int digit : {0, 1}) {
    TDigitGenerator g = GeneratorGiving(digit);
    double re = 2, im = 3;
    OrbitStep(re, im, 5, 7, g);
    EXPECT_EQ(re, -11.0 + digit);
    EXPECT_EQ(im, 29.0);
  }
}

struct EscapeCase {
  double re, im;
  int digit;
  bool reset;
  double expectRe, expectIm;
};

class EscapeTest : public ::testing::TestWithParam<EscapeCase> {};

// With b = 1 a step only adds the digit, so each case shows the bound itself.
TEST_P(EscapeTest, ResetsAtTenThousandAndOne) {
  const EscapeCase& c = GetParam();
  TDigitGenerator g = GeneratorGiving(c.digit);
  double re = c.re, im = c.im;
  OrbitStep(re, im, 1, 0, g);
  if (c.reset) {
    EXPECT_EQ(re, 0.0);
    EXPECT_EQ(im, 0.0);
  } else {
    EXPECT_EQ(re, c.expectRe);
    EXPECT_EQ(im, c.expectIm);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Edges, EscapeTest,
    ::testing::Values(
        EscapeCase{10000.99, 0, 0, false, 10000.99, 0}, EscapeCase{10001.0, 0, 0, true, 0, 0},
        EscapeCase{-10000.99, 0, 0, false, -10000.99, 0}, EscapeCase{-10001.0, 0, 0, true, 0, 0},
        EscapeCase{0, 10000.99, 0, false, 0, 10000.99}, EscapeCase{0, 10001.0, 0, true, 0, 0},
        EscapeCase{0, -10000.99, 0, false, 0, -10000.99}, EscapeCase{0, -10001.0, 0, true, 0, 0},
        EscapeCase{9999.99, 0, 1, false, 9999.99 + 1.0, 0}, EscapeCase{10000.5, 0, 1, true, 0, 0},
        EscapeCase{-10001.5, 0, 1, false, -10000.5, 0}, EscapeCase{NAN, 0, 0, true, 0, 0},
        EscapeCase{0, INFINITY, 0, true, 0, 0}));

TEST(OrbitStep, ProcessGeneratorIsTheOneStepped) {
  DigitGenerator().Seed(1000000000u);
  double re = 0, im = 0;
  OrbitStep(re, im, 0, 0);  // first value 1639676469 is odd: digit 1
  EXPECT_EQ(re, 1.0);
  OrbitStep(re, im, 0, 0);  // 814299109: odd
  EXPECT_EQ(re, 1.0);
  OrbitStep(re, im, 0, 0);  // 105205214: even
  EXPECT_EQ(re, 0.0);
  ResetOrbit(re, im);
  EXPECT_EQ(re, 0.0);
  EXPECT_EQ(im, 0.0);
}

}  // namespace
