// The parameter dialog's five fields read into its values: all of them, or none when any is
// empty or out of range, with the texts read as the standard conversion reads them.

#include "model/param_values.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

struct ParamCase {
  // Becomes the end of the test's name through the lambda below, so it must be unique and made of
  // characters that GoogleTest accepts in names.
  std::string name;
  TParamTexts texts;  // ParamWidth, ParamHeight, JuliaWidth, JuliaHeight, Iterations
  // nullopt stands for a refused dialog: one bad field discards the four good ones too.
  std::optional<TParamValues> expected;
};

class ParamValuesTest : public ::testing::TestWithParam<ParamCase> {};

TEST_P(ParamValuesTest, AllOrNothing) {
  const ParamCase& c = GetParam();
  // Comparing optionals checks both whether the texts were accepted and, if so, each value read.
  EXPECT_EQ(ReadParamValues(c.texts, false), c.expected);
}

// The accepted ranges are 1 to 9999 for a size and 1 to 999999 for the iterations, with both ends
// tested from either side. Each refused case has a single bad field, so no other field can be the
// cause of the refusal.
INSTANTIATE_TEST_SUITE_P(
    Cases, ParamValuesTest,
    ::testing::Values(
        ParamCase{"Defaults",
                  {"400", "400", "500", "400", "5000"},
                  TParamValues{400, 400, 500, 400, false, 5000}},
        ParamCase{"Extremes",
                  {"1", "9999", "9999", "1", "999999"},
                  TParamValues{1, 9999, 9999, 1, false, 999999}},
        ParamCase{"ReadAsTheConversionDoes",
                  {" 12abc", "+7", "08", "3.9", "  42 "},
                  TParamValues{12, 7, 8, 3, false, 42}},
        ParamCase{"AnEmptyField", {"400", "", "500", "400", "5000"}, std::nullopt},
        ParamCase{"NoDigits", {"400", "400", "abc", "400", "5000"}, std::nullopt},
        ParamCase{"ZeroSize", {"0", "400", "500", "400", "5000"}, std::nullopt},
        ParamCase{"SizeTooLarge", {"400", "400", "500", "10000", "5000"}, std::nullopt},
        ParamCase{"NegativeSize", {"400", "-4", "500", "400", "5000"}, std::nullopt},
        ParamCase{"NoIterations", {"400", "400", "500", "400", "0"}, std::nullopt},
        ParamCase{"TooManyIterations", {"400", "400", "500", "400", "1000000"}, std::nullopt}),
    [](const ::testing::TestParamInfo<ParamCase>& info) { return info.param.name; });

TEST(ParamValuesTest, TheColourModeIsTakenAsChecked) {
  const TParamTexts texts{"400", "400", "500", "400", "5000"};
  // The flag sits before the iterations in TParamValues, while the texts have no entry for it; it
  // arrives as the second argument.
  EXPECT_EQ(ReadParamValues(texts, true), (TParamValues{400, 400, 500, 400, true, 5000}));
}

TEST(ParamValuesTest, TheDialogOpensWithTheValuesAndOkKeepsThem) {
  // The four sizes differ, so two fields swapped in either direction would show.
  const TParamValues v{123, 45, 6789, 1, false, 999999};
  EXPECT_EQ(ParamTexts(v), (TParamTexts{"123", "45", "6789", "1", "999999"}));
  EXPECT_EQ(ReadParamValues(ParamTexts(v), false), v);
}

}  // namespace
