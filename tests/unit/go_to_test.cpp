// Go to: six field texts to a b and a Julia view, or the first field at fault and why.

#include "model/go_to.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/number_text.h"
#include "engine/plane_view.h"

namespace {

constexpr TPaneSize Pane{500, 400};

TGoToTexts Texts(std::string re, std::string im, std::string xMin, std::string xMax,
                 std::string yMin, std::string yMax) {
  return {re, im, xMin, xMax, yMin, yMax};
}

struct ErrorCase {
  std::string name;
  TGoToTexts texts;
  TGoToField field;
  std::string message;
};

class GoToErrorTest : public ::testing::TestWithParam<ErrorCase> {};

TEST_P(GoToErrorTest, NamesTheFieldAndTheReason) {
  const ErrorCase& c = GetParam();
  const TGoToResult r = ReadGoTo(c.texts, Pane);
  EXPECT_FALSE(r.Ok);
  EXPECT_EQ(r.Field, c.field);
  EXPECT_EQ(r.Message, c.message);
}

INSTANTIATE_TEST_SUITE_P(
    Errors, GoToErrorTest,
    ::testing::Values(
        ErrorCase{"ReBNotANumber", Texts("x", "0", "-2", "3", "-2", "2"), TGoToField::ReB,
                  "Re(b): not a number"},
        ErrorCase{"ImBEmpty", Texts("0.5", "", "-2", "3", "-2", "2"), TGoToField::ImB,
                  "Im(b): no number given"},
        ErrorCase{"XMinJunk", Texts("0.5", "0.5", "-2q", "3", "-2", "2"), TGoToField::XMin,
                  "XMin: not a number"},
        ErrorCase{"XMaxInfinite", Texts("0.5", "0.5", "-2", "inf", "-2", "2"), TGoToField::XMax,
                  "XMax: not a finite number"},
        ErrorCase{"YMinTooLarge", Texts("0.5", "0.5", "-2", "3", "-1e999", "2"), TGoToField::YMin,
                  "YMin: too large"},
        ErrorCase{"YMaxNan", Texts("0.5", "0.5", "-2", "3", "-2", "nan"), TGoToField::YMax,
                  "YMax: not a finite number"},
        // The first field at fault in tab order is named.
        ErrorCase{"FirstFieldFirst", Texts("0.5", "a", "b", "3", "-2", "2"), TGoToField::ImB,
                  "Im(b): not a number"},
        ErrorCase{"BOnTheCircle", Texts("0.6", "0.8", "-2", "3", "-2", "2"), TGoToField::ReB,
                  "Re(b): |b| must be below 1"},
        ErrorCase{"BOutside", Texts("-1", "0", "-2", "3", "-2", "2"), TGoToField::ReB,
                  "Re(b): |b| must be below 1"},
        ErrorCase{"XMinEqualsXMax", Texts("0.5", "0.5", "1", "1", "-2", "2"), TGoToField::XMin,
                  "XMin: must be below XMax"},
        ErrorCase{"XMinAboveXMax", Texts("0.5", "0.5", "3", "-2", "-2", "2"), TGoToField::XMin,
                  "XMin: must be below XMax"},
        ErrorCase{"YMinAboveYMax", Texts("0.5", "0.5", "-2", "3", "2", "-2"), TGoToField::YMin,
                  "YMin: must be below YMax"},
        // Too small to draw: fewer doubles across than the pane's 500 columns or 400 rows,
        // where fitting to square pixels does not widen the axis (x with as few doubles as y;
        // y far from 0, where its doubles lie far apart).
        ErrorCase{"TooSmall",
                  Texts("0.5", "0.5", "1", "1.0000000000000002", "1", "1.0000000000000002"),
                  TGoToField::XMin, "XMin: too close to XMax to draw in 500 columns"},
        ErrorCase{"TooSmallRows", Texts("0.5", "0.5", "0", "1e-9", "1000000", "1000000.000000001"),
                  TGoToField::YMin, "YMin: too close to YMax to draw in 400 rows"},
        // Too large: the distance between the bounds is beyond the doubles.
        ErrorCase{"TooLarge", Texts("0.5", "0.5", "-1e308", "1e308", "-1e308", "1e308"),
                  TGoToField::XMin, "XMin: too far from XMax to draw"}),
    [](const ::testing::TestParamInfo<ErrorCase>& info) { return info.param.name; });

TEST(GoToTest, TypedRectangleIsFittedToSquarePixels) {
  // 0..1 by 0..1 in a 500 x 400 pane: the height decides, x widens about its centre.
  const TGoToResult r = ReadGoTo(Texts("-0.5", "0.25", "0", "1", "0", "1"), Pane);
  ASSERT_TRUE(r.Ok) << r.Message;
  EXPECT_EQ(r.Target.BRe, -0.5);
  EXPECT_EQ(r.Target.BIm, 0.25);
  EXPECT_EQ(r.Target.JuliaView, FitView(Pane, 0, 1, 1, 0));
  EXPECT_EQ(r.Target.JuliaView, (TPlaneView{.XMin = -0.125, .XMax = 1.125, .YMax = 1, .YMin = 0}));
}

// Views as zooms make them, square to the rounding of their bounds; FitView of one would move
// its bounds by that rounding.
std::vector<TPlaneView> ZoomedViews() {
  std::vector<TPlaneView> views;
  const TPlaneView start{.XMin = -2, .XMax = 3, .YMax = 2, .YMin = -2};
  for (const TPaneSelection& s : {TPaneSelection{10, 490, 7}, TPaneSelection{123.4, 125.6, 301},
                                  TPaneSelection{1, 2, 3}, TPaneSelection{400, 300, 250}}) {
    TPlaneView v = start;
    for (int depth = 0; depth < 12 && IsUsableView(ZoomView(v, Pane, s), Pane); ++depth) {
      v = ZoomView(v, Pane, s);
      views.push_back(v);
    }
  }
  return views;
}

TEST(GoToTest, TypedViewAndBReadBackExactly) {
  for (const TPlaneView& v : ZoomedViews()) {
    // No tolerance: what a user typed, in full.
    const TGoToResult r =
        ReadGoTo(GoToTexts(TPictureRequest{.BRe = 0.3, .BIm = -0.4, .View = v}), Pane);
    ASSERT_TRUE(r.Ok) << r.Message;
    const TPlaneView upright{.XMin = std::min(v.XMin, v.XMax),
                             .XMax = std::max(v.XMin, v.XMax),
                             .YMax = std::max(v.YMin, v.YMax),
                             .YMin = std::min(v.YMin, v.YMax)};
    EXPECT_EQ(r.Target.JuliaView, upright);
    EXPECT_EQ(r.Target.BRe, 0.3);
    EXPECT_EQ(r.Target.BIm, -0.4);
  }
}

// Texts of a view made from pixels are short, and OK on them keeps the view they were made
// from to within a thousandth of a pixel: as typed, since they lie within a pixel of the
// pane's aspect.
TEST(GoToTest, ViewFromPixelsReadsBackWithinAThousandthOfAPixel) {
  for (const TPlaneView& v : ZoomedViews()) {
    const double pixel = std::fabs(v.XMax - v.XMin) / Pane.Width;
    const TPictureRequest picture{
        .BRe = 0.3, .BIm = -0.4, .View = v, .ViewTolerance = pixel * PixelShare};
    const TGoToTexts texts = GoToTexts(picture);
    const TGoToResult r = ReadGoTo(texts, Pane);
    ASSERT_TRUE(r.Ok) << r.Message;
    const TPlaneView& read = r.Target.JuliaView;
    EXPECT_NEAR(read.XMin, std::min(v.XMin, v.XMax), pixel * PixelShare) << texts[2];
    EXPECT_NEAR(read.XMax, std::max(v.XMin, v.XMax), pixel * PixelShare) << texts[3];
    EXPECT_NEAR(read.YMin, std::min(v.YMin, v.YMax), pixel * PixelShare) << texts[4];
    EXPECT_NEAR(read.YMax, std::max(v.YMin, v.YMax), pixel * PixelShare) << texts[5];
    EXPECT_EQ(read.XMin, ReadNumber(texts[2]).Value);  // taken as typed, not fitted
    // Fewer digits than the exact texts, which hold seventeen or so.
    EXPECT_LE(texts[2].size(), NumberText(std::min(v.XMin, v.XMax)).size()) << texts[2];
  }
}

TEST(GoToTest, ReversedViewOpensAsItsRegionUpright) {
  const TPlaneView reversed{.XMin = 3, .XMax = -2, .YMax = -2, .YMin = 2};
  const TGoToTexts texts = GoToTexts(TPictureRequest{.BRe = 0.5, .BIm = 0.5, .View = reversed});
  EXPECT_EQ(texts, Texts("0.5", "0.5", "-2", "3", "-2", "2"));
  const TGoToResult r = ReadGoTo(texts, Pane);
  ASSERT_TRUE(r.Ok) << r.Message;
  EXPECT_EQ(r.Target.JuliaView, (TPlaneView{.XMin = -2, .XMax = 3, .YMax = 2, .YMin = -2}));
}

TEST(GoToTest, LabelsInTabOrder) {
  const char* labels[] = {"Re(b)", "Im(b)", "XMin", "XMax", "YMin", "YMax"};
  for (size_t i = 0; i < GoToFieldCount; ++i) EXPECT_EQ(FieldLabel(TGoToField(i)), labels[i]);
}

}  // namespace
