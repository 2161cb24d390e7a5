// The numbers users read in what the explorer writes for the Julia pane's picture (the name
// Save picture offers, Go to's fields, Copy position's command line, the saved text): a number
// made from a pixel carries no rounding noise, only the digits that keep it within a
// thousandth of that pixel; a number a user typed is written in full.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/number_text.h"
#include "explorer_fixture.h"
#include "model/explorer.h"
#include "model/go_to.h"
#include "model/picture_info.h"
#include "model/render_command.h"

namespace {

struct TPickCase {
  const char* Name;
  std::function<void(TExplorer&)> Pick;
  // b as the offered file name, Go to's first two fields and Copy position write it.
  std::string FileName;
  std::string ReB, ImB;
  // The --view word of Copy position's command line.
  std::string View;
};

// A zoom of the parameter pane (-1 .. 1 over 400 pixels, client column 1 its offset 0) and
// the unzoom by the same selection, which gives back its view but for the rounding.
void ZoomAndUnZoomTheParameterPane(TExplorer& e) {
  Select(e, 39, 20, 189);
  ASSERT_TRUE(e.Zoom());
  Select(e, 39, 20, 189);
  ASSERT_TRUE(e.UnZoom());
}

const TPickCase Picks[] = {
    {"in the view at start", [](TExplorer& e) { e.PickParameter(162, 64); },
     "quindel--0.19+0.68i.png", "-0.19", "0.68", "-2,3,-2,2"},
    {"on the real axis", [](TExplorer& e) { e.PickParameter(300, 200); }, "quindel-0.5+0i.png",
     "0.5", "0", "-2,3,-2,2"},
    {"after a zoom and unzoom of the parameter pane",
     [](TExplorer& e) {
       ZoomAndUnZoomTheParameterPane(e);
       e.PickParameter(300, 100);
     },
     "quindel-0.5+0.5i.png", "0.5", "0.5", "-2,3,-2,2"},
    {"deep in the parameter pane, 1e-11 a pixel",
     [](TExplorer& e) {
       ASSERT_TRUE(
           e.SetViews(TPlaneView{.XMin = 0.3, .XMax = 0.3 + 4e-9, .YMax = 0.2 + 4e-9, .YMin = 0.2},
                      std::nullopt));
       e.PickParameter(123, 77);
     },
     "quindel-0.30000000123+0.20000000323i.png", "0.30000000123", "0.20000000323", "-2,3,-2,2"},
    {"and the Julia view zoomed to a selection dragged to the left",
     [](TExplorer& e) {
       e.PickParameter(300, 100);
       Select(e, 752, 251, 652);
       ASSERT_TRUE(e.Zoom());
     },
     "quindel-0.5+0.5i.png", "0.5", "0.5", "1.5,0.5,0.3,-0.5"},
    {"typed in Go to, in full",
     [](TExplorer& e) {
       ASSERT_TRUE(e.GoTo(TGoToTarget{
           0.1234567890123, -0.3609999999999999,
           TPlaneView{.XMin = 0.1, .XMax = 0.6000000000000001, .YMax = 0.4, .YMin = 0}}));
     },
     "quindel-0.1234567890123-0.3609999999999999i.png", "0.1234567890123", "-0.3609999999999999",
     "0.1,0.6000000000000001,0,0.4"},
    {"typed in Go to, then picked",
     [](TExplorer& e) {
       ASSERT_TRUE(e.GoTo(TGoToTarget{0.1234567890123, 0, TPlaneView{-2, 3, 2, -2}}));
       e.ToggleFreeze(TPoint{162, 64});  // releases b and picks there
     },
     "quindel--0.19+0.68i.png", "-0.19", "0.68", "-2,3,-2,2"},
};

TEST(PictureNumbers, PicksAreWrittenToAThousandthOfTheirPixelAndTypedNumbersInFull) {
  for (const TPickCase& c : Picks) {
    TExplorer e;
    c.Pick(e);
    const TPictureRequest picture = e.JuliaPicture();
    EXPECT_EQ(SavedPictureName(picture), c.FileName) << c.Name;
    const TGoToTexts texts = GoToTexts(picture);
    EXPECT_EQ(texts[size_t(TGoToField::ReB)], c.ReB) << c.Name;
    EXPECT_EQ(texts[size_t(TGoToField::ImB)], c.ImB) << c.Name;
    const std::vector<std::string> words = RenderCommandArguments(picture, "x.png");
    EXPECT_EQ(words[1], c.ReB + "," + c.ImB) << c.Name;
    EXPECT_EQ(words[3], c.View) << c.Name;
    const std::vector<TPictureText> text = PictureText(picture, "x.png");
    EXPECT_EQ(text[2].Value, c.ReB + "," + c.ImB) << c.Name;
    EXPECT_EQ(text[3].Value, c.View) << c.Name;
    // b written is b within a thousandth of its pixel.
    const double pixel = e.BPixel();
    EXPECT_NEAR(ReadNumber(c.ReB).Value, e.BRe(), pixel * PixelShare) << c.Name;
    EXPECT_NEAR(ReadNumber(c.ImB).Value, e.BIm(), pixel * PixelShare) << c.Name;
  }
}

// The view stays typed along the history: Back to it writes it in full again.
TEST(PictureNumbers, TypedViewIsWrittenInFullWhenTheHistoryComesBackToIt) {
  TExplorer e;
  const TPlaneView typed{.XMin = 0.1, .XMax = 0.6000000000000001, .YMax = 0.4, .YMin = 0};
  ASSERT_TRUE(e.GoTo(TGoToTarget{0.5, 0.5, typed}));
  EXPECT_TRUE(e.JuliaViewTyped());
  ASSERT_TRUE(e.WheelZoom(TPoint{652, 200}, true));
  EXPECT_FALSE(e.JuliaViewTyped());
  ASSERT_TRUE(e.Back());
  EXPECT_TRUE(e.JuliaViewTyped());
  EXPECT_EQ(ViewText(e.JuliaPicture().View, e.JuliaPicture().ViewTolerance),
            "0.1,0.6000000000000001,0,0.4");
  ASSERT_TRUE(e.Back());  // the views at start, made from the panes' sizes
  EXPECT_FALSE(e.JuliaViewTyped());
}

}  // namespace
