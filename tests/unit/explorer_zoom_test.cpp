// Zooming either pane into the selection and out of it, and setting views.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/plane_view.h"
#include "explorer_fixture.h"
#include "model/explorer.h"

namespace {

TPlaneView ViewOf(const TExplorer& e, TPane pane) {
  return pane == TPane::Param ? e.ParamView() : e.JuliaView();
}

struct ZoomCase {
  TPane pane;
  int x0, y0, x1;
  TPlaneView zoomed;  // the view after Zoom from the default view
};

class ZoomTable : public ::testing::TestWithParam<ZoomCase> {};

TEST_P(ZoomTable, ZoomThenUnZoomRestoresAndKeepsTheAspect) {
  const ZoomCase& c = GetParam();
  TExplorer e;
  e.SetParameters(With(e, [](TParamValues& v) {
    v.ColorMode = false;
    v.Iterations = 1;
  }));
  const TPlaneView before = ViewOf(e, c.pane);
  const TPaneSize size = e.Layout().Size(c.pane);
  Select(e, c.x0, c.y0, c.x1);
  e.Zoom();
  const TPlaneView z = ViewOf(e, c.pane);
  EXPECT_NEAR(z.XMin, c.zoomed.XMin, 1e-12);
  EXPECT_NEAR(z.XMax, c.zoomed.XMax, 1e-12);
  EXPECT_NEAR(z.YMax, c.zoomed.YMax, 1e-12);
  EXPECT_NEAR(z.YMin, c.zoomed.YMin, 1e-12);
  EXPECT_NEAR(z.YMax - z.YMin, (z.XMax - z.XMin) * size.Height / size.Width, 1e-12);
  // Dragged to the left, the bounds are reversed.
  const bool left = c.x1 < c.x0;
  EXPECT_EQ(z.XMin > z.XMax, left);
  EXPECT_EQ(z.YMin > z.YMax, left);
  if (c.pane == TPane::Julia) {
    // The new view's top-left corner lands on the pane's first pixel, and a point a little
    // inside its bottom-right corner on the last one; mirrored when the bounds are reversed.
    const double dx = (z.XMax - z.XMin) / size.Width, dy = (z.YMax - z.YMin) / size.Height;
    EXPECT_EQ(PlottedAt(e, z.XMin + dx / 2, z.YMax - dy / 2), (TPoint{402, 1}));
    EXPECT_EQ(PlottedAt(e, z.XMax - dx / 2, z.YMin + dy / 2), (TPoint{901, 400}));
  }
  e.UnZoom();
  const TPlaneView u = ViewOf(e, c.pane);
  EXPECT_NEAR(u.XMin, before.XMin, 1e-12);
  EXPECT_NEAR(u.XMax, before.XMax, 1e-12);
  EXPECT_NEAR(u.YMax, before.YMax, 1e-12);
  EXPECT_NEAR(u.YMin, before.YMin, 1e-12);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ZoomTable,
    ::testing::Values(
        // Parameter pane: offsets x - 1 and y - 1, 0.005 of the plane per pixel.
        ZoomCase{TPane::Param, 101, 101, 201, {-0.5, 0.0, 0.5, 0.0}},
        ZoomCase{TPane::Param, 1, 1, 401, {-1, 1, 1, -1}},  // the widest selection: the same view
        ZoomCase{TPane::Param, 201, 201, 101, {0.0, -0.5, 0.0, 0.5}},
        // Julia pane: offsets x - 2 - 400 and y - 1, 0.01 per pixel.
        ZoomCase{TPane::Julia, 502, 51, 602, {-1.0, 0.0, 1.5, 0.7}},
        ZoomCase{TPane::Julia, 602, 51, 502, {0.0, -1.0, 1.5, 2.3}}));

TEST(UnZoom, SelectionAtOffsetZeroKeepsTheLeftBound) {
  for (TPane pane : {TPane::Param, TPane::Julia}) {
    TExplorer e;
    const int x0 = pane == TPane::Param ? 1 : 402;
    const TPlaneView before = ViewOf(e, pane);
    Select(e, x0, 1, x0 + 100);
    e.UnZoom();
    const TPlaneView u = ViewOf(e, pane);
    EXPECT_EQ(u.XMin, before.XMin);
    EXPECT_EQ(u.YMax, before.YMax);
    const double W = pane == TPane::Param ? 400 : 500;
    EXPECT_NEAR(u.XMax - u.XMin, (before.XMax - before.XMin) * W / 100, 1e-12);
  }
}

TEST(Zoom, ParameterPaneRebuildsJuliaPaneOnlyClears) {
  TExplorer e;
  e.RunBatch();
  const SimpleDIB* image = e.Image();
  Select(e, 502, 51, 602);
  e.TakeDamage();
  e.Zoom();
  EXPECT_EQ(e.Image(), image);  // the same image, its Julia pane cleared
  EXPECT_EQ(IndexAt(*e.Image(), 602, 201), White);
  EXPECT_EQ(IndexAt(*e.Image(), 401, 100), Blue);
  EXPECT_TRUE(e.TakeDamage().IsEmpty()) << "the drag's end asked for the repaint already";
  Select(e, 101, 101, 201);
  e.TakeDamage();
  e.Zoom();
  ASSERT_TRUE(e.Image());
  EXPECT_TRUE(e.TakeDamage().IsWhole());
  // Rebuilt for -0.5 .. 0 by 0 .. 0.5: neither guide circle crosses the pane any more.
  for (int y = 1; y <= 400; ++y)
    for (int x = 1; x <= 400; ++x) ASSERT_EQ(IndexAt(*e.Image(), x, y), White) << x << "," << y;
  // b, z and the status line are untouched.
  EXPECT_EQ(e.BRe(), 0);
  EXPECT_STREQ(e.StatusText(), "Hello");
}

// The widest selection of the parameter pane gives the same view; the zoom still rebuilds,
// and the Julia pane starts afresh.
TEST(Zoom, ToTheSameParameterViewStillRebuilds) {
  TExplorer e;
  e.RunBatch();
  ASSERT_EQ(IndexAt(*e.Image(), 602, 201), Green);
  Select(e, 1, 1, 401);
  e.Zoom();
  EXPECT_EQ(e.ParamView(), (TPlaneView{.XMin = -1, .XMax = 1, .YMax = 1, .YMin = -1}));
  EXPECT_EQ(IndexAt(*e.Image(), 602, 201), White);
}

TEST(Zoom, MirroredJuliaViewStillPlotsInsideThePane) {
  TExplorer e;
  e.SetParameter(0.5, 0.5);
  Select(e, 901, 400, 402);  // the whole pane, dragged to the left: a half turn
  e.Zoom();
  e.RunBatch();
  int plotted = 0;
  for (int y = 1; y <= 400; ++y)
    for (int x = 402; x <= 901; ++x) plotted += IndexAt(*e.Image(), x, y) != White;
  EXPECT_GT(plotted, 500);
  // Nothing strays outside the pane: the frame and the parameter pane are as built.
  for (int y = 0; y < 402; ++y) {
    EXPECT_EQ(IndexAt(*e.Image(), 401, y), Blue);
    EXPECT_EQ(IndexAt(*e.Image(), 902, y), y <= 401 ? Blue : White);
  }
}

// Zooms into 6-pixel selections stop where the pane could no longer tell its pixels apart
// (after seven, some 1e-13 wide, where the eighth would leave fewer doubles than pixels;
// without the check the ninth or tenth made the bounds equal); a refused zoom or unzoom leaves
// the view, the image and the flags as they were. As many unzooms as zooms were asked for then
// bring back a view in which every column picks a b of its own.
TEST(Zoom, DeepZoomsStopWhileThePaneStillTellsItsPixelsApart) {
  for (TPane pane : {TPane::Param, TPane::Julia}) {
    SCOPED_TRACE(pane == TPane::Param ? "parameter pane" : "Julia pane");
    TExplorer e;
    e.SetParameters(With(e, [](TParamValues& v) { v.Iterations = 200; }));
    const int x0 = pane == TPane::Param ? 100 : 500;
    const TPaneSize size = e.Layout().Size(pane);
    int carriedOut = 0;
    auto step = [&](bool in) {
      const TPlaneView before = ViewOf(e, pane);
      Select(e, x0, 100, x0 + 6);
      const std::vector<uint8_t> image = Bytes(*e.Image());
      const TPickHandshake flags = e.Handshake();
      in ? e.Zoom() : e.UnZoom();
      const TPlaneView after = ViewOf(e, pane);
      ASSERT_TRUE(IsUsableView(after, size));
      if (after == before) {
        EXPECT_EQ(Bytes(*e.Image()), image);
        EXPECT_EQ(e.Handshake().ParamChanged, flags.ParamChanged);
        EXPECT_EQ(e.Handshake().PickReady, flags.PickReady);
        EXPECT_EQ(e.Handshake().BatchDone, flags.BatchDone);
        EXPECT_EQ(e.Handshake().FullRepaint, flags.FullRepaint);
      } else {
        carriedOut += in;
      }
      // Neighbouring columns and rows pick points of their own.
      EXPECT_NE(PickPoint(after, size, 100, 100).Re, PickPoint(after, size, 101, 100).Re);
      EXPECT_NE(PickPoint(after, size, 100, 100).Im, PickPoint(after, size, 100, 101).Im);
      EXPECT_TRUE(std::isfinite(e.JuliaScaleX()) && std::isfinite(e.JuliaScaleY()));
      e.RunBatch();
    };
    for (int i = 0; i < 12; ++i) ASSERT_NO_FATAL_FAILURE(step(true));
    EXPECT_GE(carriedOut, 7);  // down to a view about 1e-13 wide
    EXPECT_LT(carriedOut, 12);
    for (int i = 0; i < 12; ++i) ASSERT_NO_FATAL_FAILURE(step(false));
    // Far enough out again to show the whole unit disc in the parameter pane.
    const TPlaneView v = ViewOf(e, pane);
    EXPECT_GT(std::fabs(v.XMax - v.XMin), 1.0);
  }
}

// Both views at once, as a step back through a history of views would set them: the image is
// rebuilt for the new parameter view and the Julia pane plots in the new Julia view. A view
// that a pane cannot show refuses the lot.
TEST(SetViews, BothAtOnceOrNeither) {
  TExplorer e;
  e.SetParameters(With(e, [](TParamValues& v) {
    v.ColorMode = false;
    v.Iterations = 1;
  }));
  e.RunBatch();
  const TPlaneView param{.XMin = -0.6, .XMax = 0.6, .YMax = 0.6, .YMin = -0.6},
      julia{.XMin = 0, .XMax = 5, .YMax = 2, .YMin = -2};
  EXPECT_FALSE(e.SetViews(param, TPlaneView{.XMin = 1, .XMax = 1, .YMax = 1, .YMin = 1}));
  EXPECT_EQ(e.ParamView(), (TPlaneView{.XMin = -1, .XMax = 1, .YMax = 1, .YMin = -1}));
  EXPECT_EQ(e.JuliaView(), (TPlaneView{.XMin = -2, .XMax = 3, .YMax = 2, .YMin = -2}));
  e.TakeDamage();
  ASSERT_TRUE(e.SetViews(param, julia));
  EXPECT_EQ(e.ParamView(), param);
  EXPECT_EQ(e.JuliaView(), julia);
  EXPECT_TRUE(e.TakeDamage().IsWhole());
  // The unit circle now lies outside the parameter pane; the 0.707 circle crosses it near its
  // corners.
  int black = 0, green = 0;
  for (int y = 1; y <= 400; ++y)
    for (int x = 1; x <= 400; ++x) {
      black += IndexAt(*e.Image(), x, y) == Black;
      green += IndexAt(*e.Image(), x, y) == Green;
    }
  EXPECT_EQ(black, 0);
  EXPECT_GT(green, 100);
  EXPECT_EQ(IndexAt(*e.Image(), 200, 200), White);
  EXPECT_EQ(PlottedAt(e, 0, 0), (TPoint{402, 201}));
}

}  // namespace
