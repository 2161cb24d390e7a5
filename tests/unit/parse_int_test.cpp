// Decimal text to integer: what the standard conversion reads, without its overflow.

#include "model/parse_int.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

namespace {

struct TCase {
  std::string Text;
  int Value;
};

class ParseIntTest : public ::testing::TestWithParam<TCase> {};

TEST_P(ParseIntTest, ReadsLikeTheStandardConversion) {
  EXPECT_EQ(ParseInt(GetParam().Text), GetParam().Value) << '"' << GetParam().Text << '"';
}

INSTANTIATE_TEST_SUITE_P(
    Table, ParseIntTest,
    ::testing::Values(
        // Plain numbers and the dialog's range ends.
        TCase{"400", 400}, TCase{"9999", 9999}, TCase{"10000", 10000}, TCase{"999999", 999999},
        TCase{"1000000", 1000000}, TCase{"0", 0}, TCase{"007", 7},
        // Leading white space and a sign.
        TCase{" +7", 7}, TCase{"\t\n\v\f\r 5", 5}, TCase{"-3", -3}, TCase{"+0", 0}, TCase{"-0", 0},
        // Digits end at the first other character.
        TCase{"12abc", 12}, TCase{"3 4", 3}, TCase{"1.5", 1}, TCase{"7-", 7},
        // No digits where they are expected.
        TCase{"", 0}, TCase{"abc", 0}, TCase{" ", 0}, TCase{"+", 0}, TCase{"-", 0}, TCase{"+-1", 0},
        TCase{"- 1", 0}, TCase{"x12", 0},
        TCase{"\2401", 0},  // a Latin-1 no-break space is not white space
        // The ends of int, and beyond them: the nearest end.
        TCase{"2147483647", INT_MAX}, TCase{"-2147483648", INT_MIN}, TCase{"2147483648", INT_MAX},
        TCase{"-2147483649", INT_MIN}, TCase{"99999999999999999999999", INT_MAX},
        TCase{"-99999999999999999999999", INT_MIN}));

TEST(ParseIntTest, StopsAtTheEndOfTheView) {
  // The text need not end with a zero: only the view's characters count.
  const std::string text = "12345";
  EXPECT_EQ(ParseInt(std::string_view(text).substr(0, 3)), 123);
}

}  // namespace
