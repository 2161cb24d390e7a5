// Open picture in the model: the picture's b frozen, its Julia view, its colour mode and its
// method are a step of the history, and Back shows again what was shown before it, b, colour
// mode and method included; a view the pane cannot show changes nothing.

#include <gtest/gtest.h>

#include "explorer_fixture.h"
#include "model/explorer.h"

namespace {

const TPlaneView JuliaStart{.XMin = -2, .XMax = 3, .YMax = 2, .YMin = -2};
const TOpenedPicture Opened{.BRe = 0.3,
                            .BIm = 0.6,
                            .JuliaView = {.XMin = 0, .XMax = 1, .YMax = 0.8, .YMin = 0},
                            .ColorMode = false};

TEST(ExplorerOpen, ShowsThePictureFrozenAsAStepThatBackLeavesForWhatWasShown) {
  TExplorer e;
  e.PickParameter(300, 100);  // b = 0.5 + 0.5i, not frozen, colour mode on
  BatchAndPaint(e);
  const TPlaneView param = e.ParamView();
  const double picked = e.BPixel();
  ASSERT_GT(picked, 0);

  ASSERT_TRUE(e.OpenPicture(Opened));
  EXPECT_TRUE(e.Frozen());
  EXPECT_EQ(e.BRe(), 0.3);
  EXPECT_EQ(e.BIm(), 0.6);
  EXPECT_EQ(e.JuliaView(), Opened.JuliaView);
  EXPECT_EQ(e.ParamView(), param);
  EXPECT_FALSE(e.ColorMode());
  EXPECT_STREQ(e.StatusText(), "Re(b)=  0.300000 , Im(b)=  0.600000");
  // Numbers read from a file, written back in full.
  EXPECT_TRUE(e.JuliaViewTyped());
  EXPECT_EQ(e.BPixel(), 0);
  EXPECT_TRUE(e.TakeDamage().IsWhole()) << "the colour mode rebuilt the image";
  BatchAndPaint(e);
  e.MovePointer(TPoint{100, 100});
  EXPECT_EQ(e.BRe(), 0.3) << "b is frozen";

  ASSERT_TRUE(e.Back());
  EXPECT_EQ(e.JuliaView(), JuliaStart);
  EXPECT_FALSE(e.Frozen());
  EXPECT_EQ(e.BRe(), 0.5);
  EXPECT_EQ(e.BIm(), 0.5);
  EXPECT_EQ(e.BPixel(), picked);
  EXPECT_FALSE(e.JuliaViewTyped());
  EXPECT_TRUE(e.ColorMode());

  ASSERT_TRUE(e.Forward());
  EXPECT_EQ(e.JuliaView(), Opened.JuliaView);
  EXPECT_TRUE(e.Frozen());
  EXPECT_EQ(e.BRe(), 0.3);
  EXPECT_FALSE(e.ColorMode());

  // A zoom after it is a step of views alone: Back from it shows the opened picture again.
  e.ToggleFreeze(TPoint{300, 100});  // released, b = 0.5 + 0.5i
  ASSERT_TRUE(e.ResetViews());
  ASSERT_TRUE(e.Back());
  EXPECT_EQ(e.JuliaView(), Opened.JuliaView);
  EXPECT_TRUE(e.Frozen());
  EXPECT_EQ(e.BRe(), 0.3);
}

// The exact method shows the exact picture; Back shows the chaos game again, and Forward the
// exact picture.
TEST(ExplorerOpen, TheMethodTurnsTheExactPictureOnAndBackTurnsItOff) {
  TExplorer e;
  e.SetExactMaker(2, [] {});
  TOpenedPicture exact = Opened;
  exact.Method = TAttractorMethod::Exact;
  ASSERT_TRUE(e.OpenPicture(exact));
  EXPECT_TRUE(e.ExactShown());
  ASSERT_TRUE(e.Back());
  EXPECT_FALSE(e.ExactShown());
  ASSERT_TRUE(e.Forward());
  EXPECT_TRUE(e.ExactShown());
  ASSERT_TRUE(e.OpenPicture(Opened));
  EXPECT_FALSE(e.ExactShown()) << "a chaos picture turns it off";
  ASSERT_TRUE(e.Back());
  EXPECT_TRUE(e.ExactShown());
}

TEST(ExplorerOpen, TheSamePictureTwiceIsOneStep) {
  TExplorer e;
  ASSERT_TRUE(e.OpenPicture(Opened));
  ASSERT_TRUE(e.OpenPicture(Opened));
  ASSERT_TRUE(e.Back());
  EXPECT_EQ(e.JuliaView(), JuliaStart);
  EXPECT_FALSE(e.History().CanGoBack());
}

TEST(ExplorerOpen, AViewThePaneCannotShowChangesNothing) {
  TExplorer e;
  BatchAndPaint(e);
  TOpenedPicture tiny = Opened;
  tiny.JuliaView = TPlaneView{.XMin = 0.5, .XMax = 0.5000000000000001, .YMax = 1e-16, .YMin = 0};
  EXPECT_FALSE(e.OpenPicture(tiny));
  EXPECT_EQ(e.JuliaView(), JuliaStart);
  EXPECT_FALSE(e.Frozen());
  EXPECT_EQ(e.BRe(), 0);
  EXPECT_TRUE(e.ColorMode());
  EXPECT_FALSE(e.History().CanGoBack());
  EXPECT_TRUE(e.TakeDamage().IsEmpty());
}

}  // namespace
