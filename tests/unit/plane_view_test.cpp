// Views of the plane: fitting a rectangle into a pane, zooming into a selection and out of
// it, and the maps between a view and its pane's pixels.

#include "engine/plane_view.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

struct FitCase {
  double width, height, x1, y1, x2, y2;
  double xMin, yMax, xMax, yMin;
};

class FitViewTest : public ::testing::TestWithParam<FitCase> {};

TEST_P(FitViewTest, SquarePixelsCentredMinBelowMax) {
  const FitCase& c = GetParam();
  const TPlaneView v = FitView(TPaneSize{c.width, c.height}, c.x1, c.y1, c.x2, c.y2);
  const double xMin = v.XMin, yMax = v.YMax, xMax = v.XMax, yMin = v.YMin;
  EXPECT_DOUBLE_EQ(xMin, c.xMin);
  EXPECT_DOUBLE_EQ(yMax, c.yMax);
  EXPECT_DOUBLE_EQ(xMax, c.xMax);
  EXPECT_DOUBLE_EQ(yMin, c.yMin);
  EXPECT_DOUBLE_EQ((xMax - xMin) / c.width, (yMax - yMin) / c.height);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FitViewTest,
    ::testing::Values(
        // The two default views (equal extents per pixel: the vertical range is kept).
        FitCase{400, 400, -1, 1, 1, -1, -1, 1, 1, -1},
        FitCase{500, 400, -2, 2, 3, -2, -2, 2, 3, -2},
        // The horizontal extent decides: the vertical range widens about its centre.
        FitCase{100, 400, -2, 1, 2, -1, -2, 8, 2, -8},
        // Corners given bottom-right first still give min < max.
        FitCase{500, 400, 3, -2, -2, 2, -2, 2, 3, -2},
        FitCase{100, 400, 2, -1, -2, 1, -2, 8, 2, -8},
        // Ranges whose products with the pixel counts pass the largest double: the widened
        // axis is still found and its range made without overflow.
        FitCase{2000, 1600, -1e305, 1e305, 1e305, -1e305, -1.25e305, 1e305, 1.25e305, -1e305},
        FitCase{1600, 2000, -1e305, 1e305, 1e305, -1e305, -1e305, 1.25e305, 1e305, -1.25e305},
        // Bounds whose sum passes the largest double keep their centre.
        FitCase{100, 100, 1.5e308, 1e307, 1.7e308, -1e307, 1.5e308, 1e307, 1.7e308, -1e307}));

TEST(SquareView, WidensAsFitViewAndKeepsEachAxisDirection) {
  struct Case {
    TPlaneView view;
    TPaneSize pane;
    TPlaneView squared;
  };
  for (const Case& c : {Case{{1, -1, -1, 1}, {200, 100}, {2, -2, -1, 1}},
                        Case{{1, -1, 1, -1}, {100, 200}, {1, -1, 2, -2}},
                        Case{{-1, 1, -1, 1}, {200, 100}, {-2, 2, -1, 1}},
                        Case{{-1, 1, 1, -1}, {200, 100}, {-2, 2, 1, -1}}}) {
    EXPECT_EQ(SquareView(c.view, c.pane), c.squared);
  }
}

// Zoom and unzoom in a 400 x 400 pane showing -1 .. 1 on both axes (0.005 per pixel) and in
// a 500 x 400 pane showing -2 .. 3 by -2 .. 2 (0.01 per pixel).
constexpr TPlaneView Square{.XMin = -1, .XMax = 1, .YMax = 1, .YMin = -1};
constexpr TPaneSize SquarePane{400, 400};
constexpr TPlaneView Wide{.XMin = -2, .XMax = 3, .YMax = 2, .YMin = -2};
constexpr TPaneSize WidePane{500, 400};

struct ZoomCase {
  TPlaneView view;
  TPaneSize pane;
  TPaneSelection selection;
  TPlaneView zoomed;
};

class ZoomViewTest : public ::testing::TestWithParam<ZoomCase> {};

void ExpectNear(const TPlaneView& a, const TPlaneView& b) {
  EXPECT_NEAR(a.XMin, b.XMin, 1e-12);
  EXPECT_NEAR(a.XMax, b.XMax, 1e-12);
  EXPECT_NEAR(a.YMax, b.YMax, 1e-12);
  EXPECT_NEAR(a.YMin, b.YMin, 1e-12);
}

TEST_P(ZoomViewTest, ZoomGivesTheSelectionAndUnZoomUndoesIt) {
  const ZoomCase& c = GetParam();
  const TPlaneView z = ZoomView(c.view, c.pane, c.selection);
  ExpectNear(z, c.zoomed);
  // One plane unit is as many pixels across as down.
  EXPECT_NEAR(z.YMax - z.YMin, (z.XMax - z.XMin) * c.pane.Height / c.pane.Width, 1e-12);
  // Dragged to the left, both axes are reversed: the region turned by a half turn.
  const bool left = c.selection.c1 < c.selection.c0;
  EXPECT_EQ(z.XMin > z.XMax, left);
  EXPECT_EQ(z.YMin > z.YMax, left);
  EXPECT_EQ(ScaleX(z, c.pane) < 0, left);
  EXPECT_EQ(ScaleY(z, c.pane) < 0, left);
  ExpectNear(UnZoomView(z, c.pane, c.selection), c.view);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ZoomViewTest,
    ::testing::Values(ZoomCase{Square, SquarePane, {100, 200, 100}, {-0.5, 0.0, 0.5, 0.0}},
                      ZoomCase{Square, SquarePane, {0, 400, 0}, Square},  // the whole pane
                      ZoomCase{Square, SquarePane, {200, 100, 200}, {0.0, -0.5, 0.0, 0.5}},
                      ZoomCase{Wide, WidePane, {100, 200, 50}, {-1.0, 0.0, 1.5, 0.7}},
                      ZoomCase{Wide, WidePane, {200, 100, 50}, {0.0, -1.0, 1.5, 2.3}}));

TEST(UnZoomView, SelectionAtOffsetZeroKeepsTheTopLeftCorner) {
  const TPlaneView u = UnZoomView(Wide, WidePane, {0, 100, 0});
  EXPECT_EQ(u.XMin, Wide.XMin);
  EXPECT_EQ(u.YMax, Wide.YMax);
  EXPECT_NEAR(u.XMax - u.XMin, 5.0 * 500 / 100, 1e-12);
}

TEST(PickPoint, ColumnZeroIsTheLeftEdgeAndColumnWidthTheRight) {
  struct Case {
    double x, y, re, im;
  };
  for (Case c : {Case{0, 0, -1, 1}, Case{400, 400, 1, -1}, Case{200, 100, 0, 0.5},
                 Case{1, 399, -0.995, -0.995}}) {
    const TPlanePoint p = PickPoint(Square, SquarePane, c.x, c.y);
    EXPECT_DOUBLE_EQ(p.Re, c.re) << c.x;
    EXPECT_DOUBLE_EQ(p.Im, c.im) << c.y;
  }
}

TEST(PanePosition, UnitCircleBoxesInTheDefaultView) {
  // The box of the circle of radius r runs from (-r, r) to (r, -r).
  struct Case {
    double r, left, top, right, bottom;
  };
  for (Case c : {Case{1, 0, 0, 400, 400}, Case{0.707, 58.6, 58.6, 341.4, 341.4}}) {
    const TPlanePoint a = PanePosition(Square, SquarePane, -c.r, c.r);
    const TPlanePoint b = PanePosition(Square, SquarePane, c.r, -c.r);
    EXPECT_NEAR(a.Re, c.left, 1e-9);
    EXPECT_NEAR(a.Im, c.top, 1e-9);
    EXPECT_NEAR(b.Re, c.right, 1e-9);
    EXPECT_NEAR(b.Im, c.bottom, 1e-9);
  }
}

}  // namespace

// Whether a pane can show a view: finite bounds, and on each axis at least one double per
// pixel between them and a finite number of pixels per unit. The cases at the edges of the
// doubles, run against every front end, are in tests/render/drawable_view_test.cpp.
struct UsableCase {
  const char* what;
  TPlaneView view;
  double width, height;
  bool usable;
};

class UsableViewTest : public ::testing::TestWithParam<UsableCase> {};

TEST_P(UsableViewTest, FiniteOneDoublePerPixelAndAFiniteScale) {
  const UsableCase& c = GetParam();
  EXPECT_EQ(IsUsableView(c.view, TPaneSize{c.width, c.height}), c.usable) << c.what;
}

// n doubles up from v.
double Up(double v, int n) {
  for (int i = 0; i < n; ++i) v = std::nextafter(v, INFINITY);
  return v;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, UsableViewTest,
    ::testing::Values(
        UsableCase{"default parameter view", {-1, 1, 1, -1}, 400, 400, true},
        UsableCase{"default Julia view", {-2, 3, 2, -2}, 500, 400, true},
        UsableCase{"reversed by a leftward zoom", {1, -1, -1, 1}, 400, 400, true},
        UsableCase{"equal x bounds", {0.5, 0.5, 1, -1}, 400, 400, false},
        UsableCase{"equal y bounds", {-1, 1, 0.5, 0.5}, 400, 400, false},
        UsableCase{"exactly one double per column", {0.5, Up(0.5, 400), 1, -1}, 400, 400, true},
        UsableCase{"one double fewer than columns", {0.5, Up(0.5, 399), 1, -1}, 400, 400, false},
        UsableCase{"one double per row, reversed", {-1, 1, Up(-0.25, 300), -0.25}, 400, 300, true},
        UsableCase{"one double fewer than rows", {-1, 1, Up(-0.25, 299), -0.25}, 400, 300, false},
        // One double a column, but 400 pixels over 2e-321 pass the largest double: the pane's
        // map could place no point.
        UsableCase{"across zero, the tiniest doubles",
                   {-200 * 4.9e-324, 200 * 4.9e-324, 1, -1},
                   400,
                   400,
                   false},
        UsableCase{
            "the least range whose scale is finite", {0, 400 / 1.7e308, 1, -1}, 400, 400, true},
        UsableCase{"a range whose scale passes the largest double",
                   {0, 200 / std::numeric_limits<double>::max(), 1, -1},
                   400,
                   400,
                   false},
        UsableCase{"width beyond the largest double", {-1e308, 1e308, 1, -1}, 400, 400, false},
        UsableCase{"infinite bound", {-INFINITY, 1, 1, -1}, 400, 400, false},
        UsableCase{"bound not a number", {-1, 1, NAN, -1}, 400, 400, false}));

// The wheel's zoom: the point under the pointer stays there, the view shrinks or grows by the
// factor, and a reversed view stays reversed.
namespace {

struct WheelCase {
  TPlaneView view;
  TPaneSize pane;
  double x, y, factor;
};

class WheelZoomViewTest : public ::testing::TestWithParam<WheelCase> {};

TEST_P(WheelZoomViewTest, PointUnderThePointerStaysAndSizesScale) {
  const WheelCase& c = GetParam();
  const TPlaneView z = WheelZoomView(c.view, c.pane, c.x, c.y, c.factor);
  const double width = c.view.XMax - c.view.XMin, height = c.view.YMax - c.view.YMin;
  const TPlanePoint before = PickPoint(c.view, c.pane, c.x, c.y);
  const TPlanePoint after = PickPoint(z, c.pane, c.x, c.y);
  const double tolerance = 1e-15 * std::max(std::fabs(before.Re) + std::fabs(width),
                                            std::fabs(before.Im) + std::fabs(height));
  EXPECT_NEAR(after.Re, before.Re, tolerance);
  EXPECT_NEAR(after.Im, before.Im, tolerance);
  EXPECT_NEAR(z.XMax - z.XMin, width / c.factor, tolerance);
  EXPECT_NEAR(z.YMax - z.YMin, height / c.factor, tolerance);
  // The pixels keep their shape, to the rounding of the bounds, and the orientation stays.
  const double shape =
      tolerance * 4 / std::min(std::fabs(width), std::fabs(height)) * std::max(c.factor, 1.0);
  EXPECT_NEAR(ScaleX(z, c.pane) / ScaleY(z, c.pane),
              ScaleX(c.view, c.pane) / ScaleY(c.view, c.pane), shape);
  EXPECT_EQ(z.XMin > z.XMax, c.view.XMin > c.view.XMax);
  EXPECT_EQ(z.YMin > z.YMax, c.view.YMin > c.view.YMax);
  // Zooming back by the inverse factor about the same pixel gives the view back.
  ExpectNear(WheelZoomView(z, c.pane, c.x, c.y, 1 / c.factor), c.view);
}

constexpr TPlaneView Reversed{.XMin = 3, .XMax = -2, .YMax = -2, .YMin = 2};
constexpr TPlaneView Deep{.XMin = 0.3, .XMax = 0.3 + 5e-12, .YMax = 0.2 + 4e-12, .YMin = 0.2};

INSTANTIATE_TEST_SUITE_P(
    Cases, WheelZoomViewTest,
    ::testing::Values(
        // In and out about the centre, a corner, the edges and an inner pixel.
        WheelCase{Square, SquarePane, 200, 200, 2}, WheelCase{Square, SquarePane, 200, 200, 0.5},
        WheelCase{Square, SquarePane, 0, 0, 2}, WheelCase{Square, SquarePane, 400, 400, 0.5},
        WheelCase{Wide, WidePane, 123, 321, 2}, WheelCase{Wide, WidePane, 499, 1, 0.5},
        // A reversed view, made by a zoom dragged to the left.
        WheelCase{Reversed, WidePane, 100, 300, 2}, WheelCase{Reversed, WidePane, 450, 20, 0.5},
        // Deep in, far from the origin.
        WheelCase{Deep, WidePane, 250, 200, 2}, WheelCase{Deep, WidePane, 17, 390, 0.5}));

TEST(WheelZoomViewTest, ExactHalvingAboutTheCentre) {
  EXPECT_EQ(WheelZoomView(Square, SquarePane, 200, 200, 2),
            (TPlaneView{.XMin = -0.5, .XMax = 0.5, .YMax = 0.5, .YMin = -0.5}));
  EXPECT_EQ(WheelZoomView(Square, SquarePane, 200, 200, 0.5),
            (TPlaneView{.XMin = -2, .XMax = 2, .YMax = 2, .YMin = -2}));
  // About the top-left corner, that corner stays.
  EXPECT_EQ(WheelZoomView(Wide, WidePane, 0, 0, 2),
            (TPlaneView{.XMin = -2, .XMax = 0.5, .YMax = 2, .YMin = 0}));
}

}  // namespace
