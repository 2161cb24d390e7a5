// Render picture's dialog: three field texts, a method and a style to the picture to render, or the
// first field at fault and why, against quindel-render's ranges.

#include "model/render_picture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// A picture with b and a view of its own, which the reading keeps.
TPictureRequest Given() {
  // Checks the way from the dialog's texts to a picture request and back. ReadRenderPicture takes
  // the texts, a style, a method and a base picture, here mostly the one from Given, and returns
  // either the finished picture or the field at fault with its message. RenderTexts goes the other
  // way and gives the texts the dialog opens with. The failing inputs are a table run through one
  // parameterised test; the accepted ones are compared as whole pictures, so a change to b or the
  // view would show too.
  TPictureRequest p;
  p.BRe = 0.5;
  p.BIm = -0.25;
  p.View = {.XMin = -2, .XMax = 3, .YMax = 2, .YMin = -2};
  p.Width = 2000;
  p.Height = 1600;
  return p;
}

// One refused input. The name becomes part of the test's name, so it must be unique and hold only
// letters, digits and underscores. The texts are in the order width, height, points per pixel.
struct RenderErrorCase {
  std::string name;
  TRenderTexts texts;
  TRenderField field;
  std::string message;
};

class RenderPictureErrorTest : public ::testing::TestWithParam<RenderErrorCase> {};

TEST_P(RenderPictureErrorTest, NamesTheFieldAndTheRange) {
  const RenderErrorCase& c = GetParam();
  // The method has to be Chaos here, since with Exact the points text is not looked at and the
  // cases about points would pass as valid.
  const TRenderResult r =
      ReadRenderPicture(c.texts, TAttractorStyle::Halves, TAttractorMethod::Chaos, Given());
  EXPECT_FALSE(r.Ok);
  EXPECT_EQ(r.Field, c.field);
  EXPECT_EQ(r.Message, c.message);
}

// Both sides share this range, so the two messages differ only in the label before it.
const std::string Sides = "a whole number from 1 to 32768";

// The upper limit for the points depends on the size: the expected texts fit a total of 10^13
// points. For 10 x 10 pixels that allows 10^11 each; for 32768 x 32768 = 1073741824 pixels it
// allows 9313, as 9314 would come to about 10000831000000. With both sides bad the width is
// reported, being checked first. The twenty nines exceed 64 bits and must be refused rather than
// wrapped into range.
INSTANTIATE_TEST_SUITE_P(
    Errors, RenderPictureErrorTest,
    ::testing::Values(
        RenderErrorCase{"EmptyWidth", {"", "10", "1"}, TRenderField::Width, "Width: " + Sides},
        RenderErrorCase{"ZeroWidth", {"0", "10", "1"}, TRenderField::Width, "Width: " + Sides},
        RenderErrorCase{
            "WidthBeyondTheLargest", {"32769", "10", "1"}, TRenderField::Width, "Width: " + Sides},
        RenderErrorCase{"NegativeWidth", {"-5", "10", "1"}, TRenderField::Width, "Width: " + Sides},
        RenderErrorCase{
            "WidthWithAFraction", {"10.5", "10", "1"}, TRenderField::Width, "Width: " + Sides},
        RenderErrorCase{"WidthBeyondACount",
                        {"99999999999999999999", "10", "1"},
                        TRenderField::Width,
                        "Width: " + Sides},
        RenderErrorCase{
            "BlankHeight", {"10", "   ", "1"}, TRenderField::Height, "Height: " + Sides},
        RenderErrorCase{
            "BothSidesBadNamesTheWidth", {"x", "y", "1"}, TRenderField::Width, "Width: " + Sides},
        RenderErrorCase{"NoPoints",
                        {"10", "10", "0"},
                        TRenderField::Points,
                        "Points per pixel: a whole number from 1 to 100000000000 for this size"},
        RenderErrorCase{"PointsBeyondTheLargestCount",
                        {"32768", "32768", "9314"},
                        TRenderField::Points,
                        "Points per pixel: a whole number from 1 to 9313 for this size"},
        RenderErrorCase{"PointsNotACount",
                        {"10", "10", "1e3"},
                        TRenderField::Points,
                        "Points per pixel: a whole number from 1 to 100000000000 for this size"}),
    [](const ::testing::TestParamInfo<RenderErrorCase>& info) { return info.param.name; });

// The largest values accepted, one step below the refused 32769 and 9314. The blanks around the
// width are ignored, though a field of blanks alone is an error.
TEST(RenderPictureTest, ReadsTheFieldsAndTheStyleIntoThePicture) {
  const TRenderResult r = ReadRenderPicture({" 32768 ", "32768", "9313"}, TAttractorStyle::Density,
                                            TAttractorMethod::Chaos, Given());
  ASSERT_TRUE(r.Ok) << r.Message;
  TPictureRequest expected = Given();
  expected.Width = 32768;
  expected.Height = 32768;
  expected.PointsPerPixel = 9313;
  expected.Style = TAttractorStyle::Density;
  expected.Method = TAttractorMethod::Chaos;
  EXPECT_EQ(r.Picture, expected);
}

TEST(RenderPictureTest, TheExactMethodTakesNoPoints) {
  // The points per pixel are the chaos game's: with the exact method whatever they hold is
  // passed over, and the picture asks for none.
  for (const char* points : {"0", "", "1e3", "9314"}) {
    // Each of these texts would be refused with the chaos method at this size, 9314 by a single
    // point per pixel.
    const TRenderResult r = ReadRenderPicture({"32768", "32768", points}, TAttractorStyle::Plain,
                                              TAttractorMethod::Exact, Given());
    ASSERT_TRUE(r.Ok) << points << ": " << r.Message;
    EXPECT_EQ(r.Picture.Method, TAttractorMethod::Exact);
    EXPECT_EQ(r.Picture.PointsPerPixel, 0u);
  }
  // The sides still must be quindel-render's.
  const TRenderResult bad =
      ReadRenderPicture({"0", "10", "1"}, TAttractorStyle::Plain, TAttractorMethod::Exact, Given());
  EXPECT_FALSE(bad.Ok);
  EXPECT_EQ(bad.Message, "Width: " + Sides);
}

// In a picture, 0 points per pixel means that no count was chosen, and the dialog shows it as 100.
// Typed into the field, 0 is an error, so the default has to be written out before the texts are
// read back.
TEST(RenderPictureTest, OpensWithThePicturesSizeAndQuindelRendersOwnCount) {
  TPictureRequest p = Given();
  EXPECT_EQ(RenderTexts(p), (TRenderTexts{"2000", "1600", "100"}));
  p.PointsPerPixel = 7;
  EXPECT_EQ(RenderTexts(p), (TRenderTexts{"2000", "1600", "7"}));
  // OK on the texts it opens with keeps the picture, the default count written out.
  p.PointsPerPixel = 0;
  const TRenderResult r = ReadRenderPicture(RenderTexts(p), p.Style, p.Method, p);
  ASSERT_TRUE(r.Ok) << r.Message;
  // The one difference after the round trip: 0 went in and 100 comes out. The count survives only
  // because the picture's default method is the chaos game; the exact one would give 0.
  p.PointsPerPixel = 100;
  EXPECT_EQ(r.Picture, p);
}

// The error messages expected above begin with these same labels, so a new wording has to be
// changed in both places.
TEST(RenderPictureTest, LabelsInTabOrder) {
  EXPECT_EQ(FieldLabel(TRenderField::Width), "Width");
  EXPECT_EQ(FieldLabel(TRenderField::Height), "Height");
  EXPECT_EQ(FieldLabel(TRenderField::Points), "Points per pixel");
}

}  // namespace
