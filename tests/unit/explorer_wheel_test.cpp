// The wheel's zoom through the model: the pane under the pointer zooms by 2 about the point
// under it, a step of the history; a zoom the pane could not show is refused.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/plane_view.h"
#include "explorer_fixture.h"
#include "model/explorer.h"

namespace {

// A model that plots one black point per batch.
void OnePointPerBatch(TExplorer& e) {
  e.SetParameters(With(e, [](TParamValues& v) {
    v.ColorMode = false;
    v.Iterations = 1;
  }));
}

// The Julia pane's start view is 0.01 per pixel, (-2, 2) at pixel (402, 1). A point d pixels
// from the pointer's pixel is 2d pixels from it after a notch in, d / 2 after one out.
TEST(WheelZoom, JuliaPaneKeepsThePointUnderThePointerAndScalesDistancesByTwo) {
  struct Case {
    bool in;
    int dx, dy;    // the test point's pixels from the pointer's, before
    int dx2, dy2;  // after
  };
  for (const Case c : {Case{true, 10, -6, 20, -12}, Case{false, 40, 24, 20, 12}}) {
    SCOPED_TRACE(c.in ? "in" : "out");
    TExplorer e;
    OnePointPerBatch(e);
    const TPoint pointer{602, 151};
    // Plane points at pixel centres: the pointer's, and the test point's.
    auto centre = [&](int x, int y, const TPlaneView& v) {
      return PickPoint(v, e.Layout().JuliaSize(), x - 402 + 0.5, y - 1 + 0.5);
    };
    const TPlanePoint p = centre(pointer.x, pointer.y, e.JuliaView());
    const TPlanePoint q = centre(pointer.x + c.dx, pointer.y + c.dy, e.JuliaView());
    ASSERT_EQ(PlottedAt(e, p.Re, p.Im), pointer);
    ASSERT_TRUE(e.WheelZoom(pointer, c.in));
    EXPECT_EQ(e.JuliaView().XMax - e.JuliaView().XMin, c.in ? 2.5 : 10.0);
    EXPECT_EQ(PlottedAt(e, p.Re, p.Im), pointer);
    EXPECT_EQ(PlottedAt(e, q.Re, q.Im), (TPoint{pointer.x + c.dx2, pointer.y + c.dy2}));
    EXPECT_EQ(e.ParamView(), (TPlaneView{.XMin = -1, .XMax = 1, .YMax = 1, .YMin = -1}));
  }
}

// The parameter pane is redrawn: the unit circle about the pointer at its centre shrinks to
// half its box, and a notch in brings it back. Each notch is a step.
TEST(WheelZoom, ParameterPaneRedrawsTheGuideCirclesAboutThePointer) {
  TExplorer e;
  const TPoint centre{199, 199};  // shows offsets 199 .. 200, whose corner 200 is b = 0
  auto blackBox = [&] {
    TRect box(1 << 30, 1 << 30, -1, -1);
    for (int y = 0; y < 402; ++y)
      for (int x = 0; x < 402; ++x)
        if (IndexAt(*e.Image(), x, y) == Black) {
          box.left = std::min(box.left, x);
          box.top = std::min(box.top, y);
          box.right = std::max(box.right, x + 1);
          box.bottom = std::max(box.bottom, y + 1);
        }
    return box;
  };
  ASSERT_EQ(blackBox(), TRect(0, 0, 400, 400));
  e.TakeDamage();
  ASSERT_TRUE(e.WheelZoom(centre, false));
  EXPECT_TRUE(e.TakeDamage().IsWhole());
  // Radius 200 pixels about offset 199.5 becomes 100: the box from 99.75 to 299.75.
  EXPECT_EQ(blackBox(), TRect(99, 99, 299, 299));
  EXPECT_EQ(e.JuliaView(), (TPlaneView{.XMin = -2, .XMax = 3, .YMax = 2, .YMin = -2}));
  ASSERT_TRUE(e.WheelZoom(centre, true));
  EXPECT_EQ(blackBox(), TRect(0, 0, 400, 400));
  EXPECT_EQ(e.ParamView(), (TPlaneView{.XMin = -1, .XMax = 1, .YMax = 1, .YMin = -1}));
  EXPECT_TRUE(e.Back());
  EXPECT_EQ(blackBox(), TRect(99, 99, 299, 299));
  EXPECT_TRUE(e.Back());
  EXPECT_FALSE(e.History().CanGoBack());
}

// A zoom that would leave fewer doubles than pixels across, or overflow, is refused: nothing
// changes and no step is taken. The pointer outside the panes, or a drag going on, does nothing.
TEST(WheelZoom, RefusedWhereThePaneCouldNotShowTheViewAndIdleOutsideThePanes) {
  TExplorer e;
  double x1 = 1, y1 = 1;
  for (int i = 0; i < 700; ++i) x1 = std::nextafter(x1, 2.0);
  for (int i = 0; i < 560; ++i) y1 = std::nextafter(y1, 2.0);
  const TPlaneView narrow{
      .XMin = 1, .XMax = x1, .YMax = y1, .YMin = 1};  // 700 doubles across 500 columns
  ASSERT_TRUE(e.SetViews(std::nullopt, narrow));
  e.TakeDamage();
  EXPECT_FALSE(e.WheelZoom(TPoint{652, 201}, true));
  EXPECT_EQ(e.JuliaView(), narrow);
  EXPECT_TRUE(e.TakeDamage().IsEmpty());
  EXPECT_TRUE(e.WheelZoom(TPoint{652, 201}, false)) << "out is still fine";
  EXPECT_TRUE(e.History().CanGoBack());

  const TPlaneView huge{
      .XMin = -5e307, .XMax = 5e307, .YMax = 5e307, .YMin = -5e307};  // 1e308 across
  ASSERT_TRUE(e.SetViews(huge, std::nullopt));
  EXPECT_FALSE(e.WheelZoom(TPoint{200, 200}, false)) << "the bounds would overflow";
  EXPECT_EQ(e.ParamView(), huge);

  const TViewStep before{e.ParamView(), e.JuliaView()};
  const TViewStep current = e.History().Current();
  for (TPoint outside : {TPoint{0, 0}, TPoint{401, 200}, TPoint{950, 200}, TPoint{200, 500}}) {
    EXPECT_TRUE(e.WheelZoom(outside, true));
  }
  e.BeginSelection(TPoint{200, 200});
  EXPECT_TRUE(e.WheelZoom(TPoint{200, 200}, true));
  e.EndSelection();
  EXPECT_EQ((TViewStep{e.ParamView(), e.JuliaView()}), before);
  EXPECT_EQ(e.History().Current(), current);
}

}  // namespace

// A view step right after a pick, before the pick's first batch: the next paint draws the new
// view all the same (a paint that drew nothing would leave the old circles on the screen, as
// the batches that follow repaint only the Julia pane and the status line).
TEST(ViewSteps, ThePaintAfterAStepDrawsWhilePickedBHasNoBatchYet) {
  struct Case {
    const char* name;
    bool (*step)(TExplorer&);
  };
  const Case cases[] = {
      {"wheel in the parameter pane",
       [](TExplorer& e) {
         return e.WheelZoom({200, 200}, true);
       }},
      {"wheel in the Julia pane",
       [](TExplorer& e) {
         return e.WheelZoom({600, 200}, false);
       }},
      {"reset after a wheel",
       [](TExplorer& e) {
         e.WheelZoom({200, 200}, true);
         e.PaintDelivered();
         e.PickParameter(150, 150);
         return e.ResetViews();
       }},
      {"back after a wheel",
       [](TExplorer& e) {
         e.WheelZoom({200, 200}, true);
         e.PaintDelivered();
         e.PickParameter(150, 150);
         return e.Back();
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TExplorer e;
    e.RunBatch();
    e.PaintDelivered();
    e.PickParameter(100, 100);
    ASSERT_FALSE(e.PaintDraws());
    ASSERT_TRUE(c.step(e));
    EXPECT_TRUE(e.PaintDraws());
    e.TakeDamage();
  }
}
