// The history of views through the explorer's operations: zooms, go to and reset are steps,
// Back and Forward show them as a zoom would, a step after Back drops what Forward would have
// given, and a step the panes can no longer show is refused.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/plane_view.h"
#include "explorer_fixture.h"
#include "model/explorer.h"

namespace {

// Both panes' views, as the model shows them.
TViewStep Shown(const TExplorer& e) {
  return TViewStep{e.ParamView(), e.JuliaView()};
}

// The default views for 400 x 400 and 500 x 400 panes.
const TViewStep Start{TPlaneView{.XMin = -1, .XMax = 1, .YMax = 1, .YMin = -1},
                      TPlaneView{.XMin = -2, .XMax = 3, .YMax = 2, .YMin = -2}};

// A zoom of the parameter pane into its upper-left quarter, and one of the Julia pane to
// -0.5 .. 0.5 by -0.3 .. 0.5.
void ZoomParam(TExplorer& e) {
  Select(e, 1, 1, 201);
  ASSERT_TRUE(e.Zoom());
}
void ZoomJulia(TExplorer& e) {
  Select(e, 552, 151, 652);
  ASSERT_TRUE(e.Zoom());
}

TEST(History, BackAndForwardWalkTwoZoomsAndAStepAfterBackDropsTheRest) {
  TExplorer e;
  ASSERT_EQ(Shown(e), Start);
  EXPECT_FALSE(e.Back()) << "nothing to go back to";
  EXPECT_EQ(Shown(e), Start);

  ZoomParam(e);
  const TViewStep one = Shown(e);
  ZoomJulia(e);
  const TViewStep two = Shown(e);
  EXPECT_NE(one.ParamView, Start.ParamView);
  EXPECT_EQ(two.ParamView, one.ParamView);
  EXPECT_NE(two.JuliaView, one.JuliaView);
  EXPECT_FALSE(e.Forward()) << "nothing ahead";

  EXPECT_TRUE(e.Back());
  EXPECT_EQ(Shown(e), one);
  EXPECT_TRUE(e.Back());
  EXPECT_EQ(Shown(e), Start);
  EXPECT_FALSE(e.Back());
  EXPECT_TRUE(e.Forward());
  EXPECT_EQ(Shown(e), one);

  // An unzoom after Back is a step of its own: the Julia zoom ahead is gone.
  Select(e, 502, 51, 602);
  ASSERT_TRUE(e.UnZoom());
  const TViewStep three = Shown(e);
  EXPECT_NE(three.JuliaView, two.JuliaView);
  EXPECT_FALSE(e.History().CanGoForward());
  EXPECT_FALSE(e.Forward());
  EXPECT_TRUE(e.Back());
  EXPECT_EQ(Shown(e), one);
  EXPECT_TRUE(e.Forward());
  EXPECT_EQ(Shown(e), three);
}

// A restored step takes effect as a zoom does: a parameter view rebuilds the image, a Julia
// view alone clears the Julia pane and keeps the parameter pane's pixels.
TEST(History, ARestoredStepRebuildsOrClearsAsAZoomDoes) {
  TExplorer e;
  ZoomParam(e);
  ZoomJulia(e);
  e.RunBatch();
  ASSERT_EQ(IndexAt(*e.Image(), 652, 251), Green) << "0 plotted in the zoomed view";
  const std::vector<uint8_t> zoomed = Bytes(*e.Image());
  e.TakeDamage();

  ASSERT_TRUE(e.Back());  // the Julia view before its zoom
  EXPECT_EQ(IndexAt(*e.Image(), 652, 251), White) << "the Julia pane cleared";
  for (int y = 0; y <= 401; ++y)
    for (int x = 0; x <= 401; ++x)
      ASSERT_EQ(IndexAt(*e.Image(), x, y), zoomed[size_t(401 - y) * e.Image()->Stride() + x])
          << "the parameter pane kept at " << x << "," << y;

  e.RunBatch();
  e.TakeDamage();
  ASSERT_TRUE(e.Back());  // the start: the image rebuilt, as a new model draws it
  EXPECT_TRUE(e.TakeDamage().IsWhole());
  const TExplorer fresh;
  EXPECT_EQ(Bytes(*e.Image()), Bytes(*fresh.Image()));
}

TEST(History, ResetIsOneStepToTheStartViewsFittedToTheCurrentPanes) {
  TExplorer e;
  ZoomParam(e);
  ZoomJulia(e);
  const TViewStep zoomed = Shown(e);
  ASSERT_TRUE(e.ResetViews());
  EXPECT_EQ(Shown(e), Start);
  EXPECT_TRUE(e.Back());
  EXPECT_EQ(Shown(e), zoomed) << "one Back undoes the reset";
  EXPECT_TRUE(e.Forward());

  // New pane sizes keep the views; a reset fits the start rectangles to the new sizes, as a
  // model made with those sizes starts.
  const TPaneLayout other{300, 200, 250, 500};
  ASSERT_TRUE(e.SetParameters(With(e, [&](TParamValues& v) {
    v.ParamWidth = other.ParamWidth;
    v.ParamHeight = other.ParamHeight;
    v.JuliaWidth = other.JuliaWidth;
    v.JuliaHeight = other.JuliaHeight;
  })));
  EXPECT_EQ(Shown(e), Start);
  ZoomParam(e);
  ASSERT_TRUE(e.ResetViews());
  const TExplorer fresh(other);
  EXPECT_EQ(Shown(e), Shown(fresh));
  EXPECT_NE(Shown(e), Start);
}

// A view of a few hundred doubles across: usable in 500 columns, not in 5000.
TPlaneView NarrowView() {
  double x1 = 1;
  for (int i = 0; i < 600; ++i) x1 = std::nextafter(x1, 2.0);
  double y1 = 1;
  for (int i = 0; i < 480; ++i) y1 = std::nextafter(y1, 2.0);
  return TPlaneView{.XMin = 1, .XMax = x1, .YMax = y1, .YMin = 1};
}

TEST(History, AStepThePanesCanNoLongerShowIsRefusedAndTheWalkStaysWhereItWas) {
  TExplorer e;
  ASSERT_TRUE(e.GoTo(TGoToTarget{0.5, 0, NarrowView()}));
  ASSERT_TRUE(e.Back());
  ASSERT_TRUE(e.SetParameters(With(e, [](TParamValues& v) { v.JuliaWidth = 5000; })));
  ASSERT_FALSE(IsUsableView(NarrowView(), e.Layout().JuliaSize()));
  e.TakeDamage();
  EXPECT_FALSE(e.Forward());
  EXPECT_EQ(Shown(e), Start);
  EXPECT_TRUE(e.TakeDamage().IsEmpty());
  EXPECT_TRUE(e.History().CanGoForward()) << "still there for panes that can show it";
  ASSERT_TRUE(e.SetParameters(With(e, [](TParamValues& v) { v.JuliaWidth = 500; })));
  EXPECT_TRUE(e.Forward());
  EXPECT_EQ(e.JuliaView(), NarrowView());
}

TEST(History, ARefusedZoomIsNoStep) {
  TExplorer e;
  ASSERT_TRUE(e.SetViews(std::nullopt, NarrowView()));
  Select(e, 502, 51, 522);  // a fifth of 500 columns: 120 doubles across
  EXPECT_FALSE(e.Zoom());
  EXPECT_EQ(e.JuliaView(), NarrowView());
  EXPECT_FALSE(e.History().CanGoBack());
}

// Go to freezes b at the target and shows its view as a step; b and its freezing are no part
// of the walk.
TEST(History, GoToFreezesBAndIsAStepThatBackLeavesBOutOf) {
  TExplorer e;
  BatchAndPaint(e);
  const TPlaneView view{.XMin = -1, .XMax = 1, .YMax = 1, .YMin = -0.6};
  ASSERT_TRUE(e.GoTo(TGoToTarget{0.25, -0.5, view}));
  EXPECT_TRUE(e.Frozen());
  EXPECT_EQ(e.BRe(), 0.25);
  EXPECT_EQ(e.BIm(), -0.5);
  EXPECT_STREQ(e.StatusText(), "Re(b)=  0.250000 , Im(b)= -0.500000");
  EXPECT_EQ(e.JuliaView(), view);
  BatchAndPaint(e);
  e.MovePointer(TPoint{100, 100});
  EXPECT_EQ(e.BRe(), 0.25) << "a frozen b stays when the pointer moves";

  ASSERT_TRUE(e.Back());
  EXPECT_EQ(Shown(e), Start);
  EXPECT_TRUE(e.Frozen());
  EXPECT_EQ(e.BIm(), -0.5);
  // A view the pane cannot show refuses the lot: b stays as it was.
  EXPECT_FALSE(
      e.GoTo(TGoToTarget{0.1, 0.1, TPlaneView{.XMin = 1, .XMax = 1, .YMax = 1, .YMin = 1}}));
  EXPECT_EQ(e.BRe(), 0.25);
  EXPECT_EQ(Shown(e), Start);
}

}  // namespace
