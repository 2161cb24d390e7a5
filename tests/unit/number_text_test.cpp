// Numbers as text: the shortest decimal reads back as exactly the same double, and the field
// reader takes a whole number or says why not.

#include "engine/number_text.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>

namespace {

// Equal as bits, so that -0 and 0 differ.
void ExpectSameDouble(double read, double written, const std::string& text) {
  EXPECT_EQ(std::bit_cast<uint64_t>(read), std::bit_cast<uint64_t>(written))
      << text << " read back as " << read;
}

// Sends v through NumberText and then ReadNumber, so a failure may lie with either. The ASSERT
// leaves only this helper: a text that does not read is reported, and the caller goes on with its
// next number.
void ExpectRoundTrip(double v) {
  const std::string text = NumberText(v);
  const TNumberRead read = ReadNumber(text);
  ASSERT_TRUE(read.Ok()) << text << ": " << read.Error;
  ExpectSameDouble(read.Value, v, text);
}

// Random bit patterns, unlike random values, spread over the whole range of exponents and both
// signs. One pattern in 2048 has every exponent bit set and is an infinity or a NaN, which
// ReadNumber refuses; those, about 49 of the 100000, are skipped.
TEST(NumberTextTest, RandomDoublesReadBackExactly) {
  std::mt19937_64 bits(20240611);
  for (int i = 0; i < 100000; ++i) {
    const double v = std::bit_cast<double>(bits());
    if (std::isfinite(v)) ExpectRoundTrip(v);
  }
  // Values of the size the explorer shows, where the decimals are shortest.
  std::mt19937_64 engine(7);
  std::uniform_real_distribution<double> near(-3, 3);
  for (int i = 0; i < 100000; ++i) ExpectRoundTrip(near(engine));
}

TEST(NumberTextTest, EdgeValuesReadBackExactly) {
  using Limits = std::numeric_limits<double>;
  // 9007199254740993 is 2^53 + 1, which no double holds: the literal itself rounds to
  // 9007199254740992, and that is the number sent round. The two nextafter values are the
  // neighbours of 1, and their texts must stay apart from "1".
  for (const double v :
       {0.0, -0.0, 1.0, -1.0, 0.1, 1.0 / 3, Limits::max(), Limits::lowest(), Limits::min(),
        Limits::denorm_min(), -Limits::denorm_min(), std::nextafter(1.0, 2.0),
        std::nextafter(1.0, 0.0), 1e21, 1e-7, 9007199254740993.0})
    ExpectRoundTrip(v);
}

TEST(NumberTextTest, ShortestForms) {
  EXPECT_EQ(NumberText(0.1), "0.1");
  EXPECT_EQ(NumberText(-2.5), "-2.5");
  // Without a tolerance the sign of zero is kept, as the bitwise round trip needs; with one it is
  // dropped, as the -0.0 case below shows.
  EXPECT_EQ(NumberText(-0.0), "-0");
  EXPECT_EQ(NumberText(3), "3");
  // The shorter notation wins: 1e-05 has five characters, 0.00001 has seven.
  EXPECT_EQ(NumberText(1e-5), "1e-05");
  EXPECT_EQ(NumberText(1.0 / 3), "0.3333333333333333");
}

// The fewest digits within a tolerance: the number noise of a pixel's arithmetic goes, the
// digits the tolerance needs stay.
struct ToleranceCase {
  double value, tolerance;
  std::string text;
};

TEST(NumberTextTest, FewestDigitsWithinTheTolerance) {
  // For 0.123456789 within 5e-3, 0.1 is off by about 0.023 and fails, while 0.12 is off by about
  // 0.0035 and is taken. For 1234567.4 within 1000, three digits give 1230000, off by 4567.4, so a
  // fourth is needed: 1235000 is off by 432.6.
  for (const ToleranceCase& c : {
           ToleranceCase{0.5000000000000002, 5e-6, "0.5"},
           ToleranceCase{-0.18999999999999995, 5e-6, "-0.19"},
           ToleranceCase{0.3609999999999999, 1e-5, "0.361"},
           ToleranceCase{0.123456789, 1e-6, "0.123457"},
           ToleranceCase{0.123456789, 1e-3, "0.123"},
           ToleranceCase{0.123456789, 5e-3, "0.12"},
           // Rounding may carry into a new leading digit.
           ToleranceCase{0.9999996, 1e-6, "1"},
           ToleranceCase{-99.96, 0.05, "-100"},
           ToleranceCase{1234567.4, 2, "1234567"},
           ToleranceCase{1234567.4, 1000, "1235000"},
           ToleranceCase{3e-7, 1e-6, "0"},
           ToleranceCase{-3e-7, 1e-6, "0"},
           ToleranceCase{-0.0, 1e-6, "0"},
           ToleranceCase{2.0000000123e-8, 1e-17, "2.000000012e-08"},
           ToleranceCase{0.30000000123, 1e-14, "0.30000000123"},
           // Within the spacing of the doubles: every digit.
           ToleranceCase{0.1 + 0.2, 1e-18, "0.30000000000000004"},
           // No tolerance, or none that makes sense: exactly.
           ToleranceCase{0.1 + 0.2, 0, "0.30000000000000004"},
           ToleranceCase{0.1 + 0.2, -1, "0.30000000000000004"},
           ToleranceCase{0.1 + 0.2, NAN, "0.30000000000000004"},
           ToleranceCase{INFINITY, 1, "inf"},
       }) {
    const std::string text = NumberText(c.value, c.tolerance);
    EXPECT_EQ(text, c.text) << NumberText(c.value) << " within " << c.tolerance;
    // No distance is at most -1 or NaN, and ReadNumber refuses "inf", so such cases end with the
    // comparison of the text.
    if (c.tolerance > 0 && std::isfinite(c.value)) {
      const TNumberRead read = ReadNumber(text);
      ASSERT_TRUE(read.Ok()) << text;
      EXPECT_LE(std::fabs(read.Value - c.value), c.tolerance) << text;
    }
  }
}

TEST(NumberTextTest, WithinTheToleranceForRandomValues) {
  std::mt19937_64 engine(99);
  std::uniform_real_distribution<double> value(-3, 3), exponent(-16, 0);
  for (int i = 0; i < 20000; ++i) {
    // Tolerances run from 1e-16 to 1. The smallest lie below the spacing of the doubles near 3,
    // about 4.4e-16, so the loop also reaches values that need their exact digits.
    const double v = value(engine), tolerance = std::pow(10.0, exponent(engine));
    const std::string text = NumberText(v, tolerance);
    const TNumberRead read = ReadNumber(text);
    ASSERT_TRUE(read.Ok()) << text;
    EXPECT_LE(std::fabs(read.Value - v), tolerance) << text;
    EXPECT_LE(text.size(), NumberText(v).size()) << text;
  }
}

struct ReadCase {
  std::string text;
  bool ok;
  double value;       // when ok
  const char* error;  // when not
};

class ReadNumberTest : public ::testing::TestWithParam<ReadCase> {};

TEST_P(ReadNumberTest, WholeFieldOrReason) {
  const ReadCase& c = GetParam();
  const TNumberRead read = ReadNumber(c.text);
  EXPECT_EQ(read.Ok(), c.ok) << c.text;
  // The branch follows the expected outcome. An accepted number is compared by its bits, so
  // "-1e-400" has to give -0 and not just a zero.
  if (c.ok)
    ExpectSameDouble(read.Value, c.value, c.text);
  else
    EXPECT_EQ(read.Error, c.error) << c.text;
}

// The smallest double above zero is about 4.94e-324: 4e-324 lies nearer to it than to zero, 2e-324
// nearer to zero. The exponent's sign alone does not settle the size: 1 with 400 zeros and e-10 is
// 1e390, above the largest double, about 1.8e308. In "1e-400x" the stray letter must still count
// after a number too small for a double.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReadNumberTest,
    ::testing::Values(
        ReadCase{"0.5", true, 0.5, ""}, ReadCase{"-0.5", true, -0.5, ""},
        ReadCase{".5", true, 0.5, ""}, ReadCase{"5.", true, 5, ""},
        ReadCase{"1E-3", true, 1e-3, ""}, ReadCase{"1e+3", true, 1e3, ""},
        ReadCase{"-0", true, -0.0, ""},
        // Too small for a double: the nearest double, zero of the number's sign.
        ReadCase{"1e-400", true, 0.0, ""}, ReadCase{"-1e-400", true, -0.0, ""},
        ReadCase{"0.000000000000000000000000000001e-300", true, 0.0, ""},
        ReadCase{"2e-324", true, 0.0, ""},
        ReadCase{"4e-324", true, std::numeric_limits<double>::denorm_min(), ""},
        // Too large, even when the exponent is negative.
        ReadCase{"1e400", false, 0, "too large"}, ReadCase{"-1e309", false, 0, "too large"},
        ReadCase{"1" + std::string(400, '0') + "e-10", false, 0, "too large"},
        ReadCase{"1e99999999999999999999", false, 0, "too large"},
        ReadCase{"1e-99999999999999999999", true, 0.0, ""},
        ReadCase{"inf", false, 0, "not a finite number"},
        ReadCase{"-infinity", false, 0, "not a finite number"},
        ReadCase{"nan", false, 0, "not a finite number"}, ReadCase{"", false, 0, "no number given"},
        ReadCase{"-", false, 0, "not a number"}, ReadCase{"abc", false, 0, "not a number"},
        ReadCase{"0.5x", false, 0, "not a number"}, ReadCase{" 0.5", false, 0, "not a number"},
        ReadCase{"0.5 ", false, 0, "not a number"}, ReadCase{"+0.5", false, 0, "not a number"},
        ReadCase{"1e", false, 0, "not a number"}, ReadCase{"0x1p3", false, 0, "not a number"},
        ReadCase{"0,5", false, 0, "not a number"}, ReadCase{"1e-400x", false, 0, "not a number"}));

}  // namespace
