// Zooming either pane into the selection and out of it.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <vector>

#include "view_fixture.h"

namespace {

TPlaneView ViewOf(const TWin& w, int pane) {
  return pane == 0 ? w.ParamView : w.JuliaView;
}

void Select(TWin& w, int pane, int x0, int y0, int x1) {
  w.DragPane = pane;
  w.DragX0 = x0;
  w.DragY0 = y0;
  w.DragX1 = x1;
  w.DragY1 = y0;  // not used by the commands
}

struct ZoomCase {
  int pane, x0, y0, x1;
  TPlaneView zoomed;  // the view after Zoom from the default view
};

class ZoomTable : public ::testing::TestWithParam<ZoomCase> {};

TEST_P(ZoomTable, ZoomThenUnZoomRestoresAndKeepsTheAspect) {
  const ZoomCase& c = GetParam();
  TWin win;
  const TPlaneView before = ViewOf(win, c.pane);
  const double W = c.pane == 0 ? win.Layout.ParamWidth : win.Layout.JuliaWidth;
  const double H = c.pane == 0 ? win.Layout.ParamHeight : win.Layout.JuliaHeight;
  Select(win, c.pane, c.x0, c.y0, c.x1);
  win.CmZoom();
  const TPlaneView z = ViewOf(win, c.pane);
  EXPECT_NEAR(z.XMin, c.zoomed.XMin, 1e-12);
  EXPECT_NEAR(z.XMax, c.zoomed.XMax, 1e-12);
  EXPECT_NEAR(z.YMax, c.zoomed.YMax, 1e-12);
  EXPECT_NEAR(z.YMin, c.zoomed.YMin, 1e-12);
  EXPECT_NEAR(z.YMax - z.YMin, (z.XMax - z.XMin) * H / W, 1e-12);
  // Dragged to the left, the bounds are reversed, and so are the Julia pane's scales.
  const bool left = c.x1 < c.x0;
  EXPECT_EQ(z.XMin > z.XMax, left);
  EXPECT_EQ(z.YMin > z.YMax, left);
  if (c.pane == 1) {
    EXPECT_DOUBLE_EQ(win.JuliaScaleX, win.Layout.JuliaWidth / (z.XMax - z.XMin));
    EXPECT_DOUBLE_EQ(win.JuliaScaleY, win.Layout.JuliaHeight / (z.YMax - z.YMin));
    EXPECT_EQ(win.JuliaScaleX < 0, left);
  }
  win.CmUnZoom();
  const TPlaneView u = ViewOf(win, c.pane);
  EXPECT_NEAR(u.XMin, before.XMin, 1e-12);
  EXPECT_NEAR(u.XMax, before.XMax, 1e-12);
  EXPECT_NEAR(u.YMax, before.YMax, 1e-12);
  EXPECT_NEAR(u.YMin, before.YMin, 1e-12);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ZoomTable,
    ::testing::Values(
        // Parameter pane: offsets x - 1 and y - 1, 0.005 of the plane per pixel.
        ZoomCase{0, 101, 101, 201, {-0.5, 0.0, 0.5, 0.0}},
        ZoomCase{0, 1, 1, 401, {-1, 1, 1, -1}},  // the widest selection: the same view
        ZoomCase{0, 201, 201, 101, {0.0, -0.5, 0.0, 0.5}},
        // Julia pane: offsets x - 2 - 400 and y - 1, 0.01 per pixel.
        ZoomCase{1, 502, 51, 602, {-1.0, 0.0, 1.5, 0.7}},
        ZoomCase{1, 602, 51, 502, {0.0, -1.0, 1.5, 2.3}}));

TEST(UnZoom, SelectionAtOffsetZeroKeepsTheLeftBound) {
  for (int pane : {0, 1}) {
    TWin win;
    const int x0 = pane == 0 ? 1 : 402;
    const TPlaneView before = ViewOf(win, pane);
    Select(win, pane, x0, 1, x0 + 100);
    win.CmUnZoom();
    const TPlaneView u = ViewOf(win, pane);
    EXPECT_EQ(u.XMin, before.XMin);
    EXPECT_EQ(u.YMax, before.YMax);
    const double W = pane == 0 ? 400 : 500;
    EXPECT_NEAR(u.XMax - u.XMin, (before.XMax - before.XMin) * W / 100, 1e-12);
  }
}

TEST(Zoom, ParameterPaneRebuildsJuliaPaneOnlyClears) {
  TWin win;
  win.RunBatch();
  SimpleDIB* image = win.Image.get();
  Select(win, 1, 502, 51, 602);
  win.CmZoom();
  EXPECT_EQ(win.Image.get(), image);  // the same image, its Julia pane cleared
  EXPECT_EQ(IndexAt(*win.Image, 602, 201), White);
  EXPECT_EQ(IndexAt(*win.Image, 401, 100), Blue);
  Select(win, 0, 101, 101, 201);
  win.CmZoom();
  ASSERT_TRUE(win.Image);
  // Rebuilt for -0.5 .. 0 by 0 .. 0.5: neither guide circle crosses the pane any more.
  for (int y = 1; y <= 400; ++y)
    for (int x = 1; x <= 400; ++x) ASSERT_EQ(IndexAt(*win.Image, x, y), White) << x << "," << y;
  // b, z and the status line are untouched.
  EXPECT_EQ(win.BRe, 0);
  EXPECT_STREQ(win.StatusText.get(), "Hello");
}

TEST(Zoom, MirroredJuliaViewStillPlotsInsideThePane) {
  TWin win;
  win.BRe = 0.5;
  win.BIm = 0.5;
  Select(win, 1, 901, 400, 402);  // the whole pane, dragged to the left: a half turn
  win.CmZoom();
  win.RunBatch();
  int plotted = 0;
  for (int y = 1; y <= 400; ++y)
    for (int x = 402; x <= 901; ++x) plotted += IndexAt(*win.Image, x, y) != White;
  EXPECT_GT(plotted, 500);
  // Nothing strays outside the pane: the frame and the parameter pane are as built.
  for (int y = 0; y < 402; ++y) {
    EXPECT_EQ(IndexAt(*win.Image, 401, y), Blue);
    EXPECT_EQ(IndexAt(*win.Image, 902, y), y <= 401 ? Blue : White);
  }
}

// Zooms into 6-pixel selections stop where the pane could no longer tell its pixels apart
// (after seven, some 1e-13 wide, where the eighth would leave fewer doubles than pixels;
// without the check the ninth or tenth made the bounds equal); a refused zoom or unzoom leaves
// the view, the image and the flags as they were. As many unzooms as zooms were asked for then
// bring back a view in which every column picks a b of its own.
TEST(Zoom, DeepZoomsStopWhileThePaneStillTellsItsPixelsApart) {
  for (int pane : {0, 1}) {
    SCOPED_TRACE(pane == 0 ? "parameter pane" : "Julia pane");
    TWin win;
    win.Iterations = 200;
    const int x0 = pane == 0 ? 100 : 500;
    const TPaneSize size = pane == 0 ? win.Layout.ParamSize() : win.Layout.JuliaSize();
    int carriedOut = 0;
    auto step = [&](bool in) {
      const TPlaneView before = ViewOf(win, pane);
      const std::vector<uint8_t> image(win.Image->GetBits(), win.Image->GetBits() + 402 * 904);
      const TPickHandshake flags = win.Handshake;
      Select(win, pane, x0, 100, x0 + 6);
      in ? win.CmZoom() : win.CmUnZoom();
      const TPlaneView after = ViewOf(win, pane);
      ASSERT_TRUE(IsUsableView(after, size));
      if (after == before) {
        EXPECT_TRUE(std::equal(image.begin(), image.end(), win.Image->GetBits()));
        EXPECT_EQ(win.Handshake.ParamChanged, flags.ParamChanged);
        EXPECT_EQ(win.Handshake.PickReady, flags.PickReady);
        EXPECT_EQ(win.Handshake.BatchDone, flags.BatchDone);
        EXPECT_EQ(win.Handshake.FullRepaint, flags.FullRepaint);
      } else {
        carriedOut += in;
      }
      // Neighbouring columns and rows pick points of their own.
      EXPECT_NE(PickPoint(after, size, 100, 100).Re, PickPoint(after, size, 101, 100).Re);
      EXPECT_NE(PickPoint(after, size, 100, 100).Im, PickPoint(after, size, 100, 101).Im);
      EXPECT_TRUE(std::isfinite(win.JuliaScaleX) && std::isfinite(win.JuliaScaleY));
      win.RunBatch();
    };
    for (int i = 0; i < 12; ++i) ASSERT_NO_FATAL_FAILURE(step(true));
    EXPECT_GE(carriedOut, 7);  // down to a view about 1e-13 wide
    EXPECT_LT(carriedOut, 12);
    for (int i = 0; i < 12; ++i) ASSERT_NO_FATAL_FAILURE(step(false));
    // Far enough out again to show the whole unit disc in the parameter pane.
    const TPlaneView v = ViewOf(win, pane);
    EXPECT_GT(std::fabs(v.XMax - v.XMin), 1.0);
  }
}

class ZoomThroughPopup : public ViewTest {};

TEST_F(ZoomThroughPopup, ChosenCommandArrivesAfterTheRelease) {
  Win.DeliverPaint();
  Win.Dispatch(TEvent{TEventKind::LButtonDown, 0, TPoint{502, 51}});
  Win.Dispatch(TEvent{TEventKind::MouseMove, 0, TPoint{602, 300}});
  QTimer::singleShot(0, [] {
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr);
    menu->setActiveAction(menu->actions()[0]);  // "Zoom"
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(menu, &enter);
  });
  Win.Dispatch(TEvent{TEventKind::LButtonUp, 0, TPoint{602, 300}});
  EXPECT_EQ(Win.JuliaView.XMin, -2);  // not yet: the command is queued
  QCoreApplication::processEvents();
  EXPECT_NEAR(Win.JuliaView.XMin, -1.0, 1e-12);
  EXPECT_NEAR(Win.JuliaView.XMax, 0.0, 1e-12);
}

}  // namespace
