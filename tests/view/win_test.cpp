// What only the window shows: painting from the model, the invalidations of a batch, the
// error box, the menu commands.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

#include "engine/digit_generator.h"
#include "platform/frame_window.h"
#include "platform/paint_dc.h"
#include "view/command_ids.h"
#include "view_fixture.h"

namespace {

// The model's image cannot be had at start-up: the view reports it in a task-modal box (its
// window does not exist yet) and paints nothing; later sizes that fit are taken.
TEST(WinFailure, ImageCreationFailureIsReportedAndNothingTouchesTheMissingImage) {
  TTestApp app;
  // Far beyond any memory: the image cannot be created.
  TWin win(std::make_unique<TExplorer>(TPaneLayout{1000000000, 1000000, 500, 400}));
  EXPECT_FALSE(win.Model().Image());
  ASSERT_EQ(app.Boxes.size(), 1u);
  EXPECT_EQ(app.Boxes[0].Text, "Error in creating Image");
  EXPECT_EQ(app.Boxes[0].Caption, "");
  EXPECT_EQ(app.Boxes[0].Type, MB_OK);
  ASSERT_TRUE(win.Create());
  win.ClientResized(200, 100);
  const uint32_t before = win.GetSurface().Pixel(5, 5);
  win.RunBatch();
  EXPECT_TRUE(win.Model().Handshake().BatchDone);
  EXPECT_TRUE(win.GetUpdateRegion().IsEmpty()) << "the first batch's paint went out at once";
  EXPECT_TRUE(win.Model().Handshake().BatchDone) << "a paint without an image moves nothing on";
  EXPECT_EQ(win.GetSurface().Pixel(5, 5), before) << "nothing drawn";
  TParamValues values = win.GetParameters();
  values.ParamWidth = 400;
  values.ParamHeight = 400;
  win.SetParameters(values);
  EXPECT_TRUE(win.Model().Image());
  EXPECT_EQ(app.Boxes.size(), 1u);
}

// New sizes whose image cannot be had, stored by the dialog: the error is shown, and the view
// goes on with its image and sizes.
TEST(WinFailure, NoImageForNewSizesIsReportedAndTheViewGoesOn) {
  TTestApp app;
  TWin win;
  const SimpleDIB* image = win.Model().Image();
  TParamValues values = win.GetParameters();
  values.ParamWidth = 1000000000;
  values.ParamHeight = 1000000;
  win.SetParameters(values);
  ASSERT_EQ(app.Boxes.size(), 1u);
  EXPECT_EQ(app.Boxes[0].Text, "Error in creating Image");
  EXPECT_EQ(win.Model().Image(), image);
  EXPECT_EQ(win.Model().Layout(), TPaneLayout{});
}

// The first batch after a pick is painted at once, into the Julia pane and the status line
// only: the user is waiting for it.
TEST_F(ViewTest, FirstBatchAfterAPickIsPaintedAtOnce) {
  Win.DeliverPaint();  // the resize's paint: nothing drawn while ParamChanged is set
  EXPECT_TRUE(Win.GetUpdateRegion().IsEmpty());
  EXPECT_FALSE(Win.Model().Handshake().PickReady);
  const uint32_t frameLineBefore = SurfaceAt(0, 0);
  Win.RunBatch();
  EXPECT_TRUE(Win.GetUpdateRegion().IsEmpty());
  EXPECT_TRUE(Win.Model().Handshake().PickReady);
  // What reached the surface: the new status line and the pane with the batch's points.
  EXPECT_EQ(SurfaceAt(602, 201), 0x00FF00u);
  EXPECT_EQ(SurfaceAt(702, 201), 0xFF0000u);
  EXPECT_NE(SurfaceAt(9, 412), SurfaceAt(9, 440));  // text in the status line, not below it
  EXPECT_EQ(SurfaceAt(0, 0), frameLineBefore);      // outside both: not painted
  // With ParamChanged clear a batch invalidates only the Julia pane.
  Win.RunBatch();
  EXPECT_EQ(Win.GetUpdateRegion().Bounds(), TRect(402, 1, 902, 401));
}

TEST_F(ViewTest, PaintFlagsAndWhatReachesTheSurface) {
  // ParamChanged set, no batch: nothing is drawn and no flag changes.
  Win.Invalidate();
  Win.DeliverPaint();
  EXPECT_EQ(SurfaceAt(0, 0), 0xFFFFFFu);
  EXPECT_FALSE(Win.Model().Handshake().PickReady);
  // After a batch the paint sets PickReady and copies the image: frame, points, status.
  Win.RunBatch();
  Win.Invalidate();
  Win.DeliverPaint();
  EXPECT_TRUE(Win.Model().Handshake().PickReady);
  EXPECT_FALSE(Win.Model().Handshake().BatchDone);
  EXPECT_FALSE(Win.Model().Handshake().FullRepaint);
  EXPECT_EQ(SurfaceAt(0, 0), 0x0000FFu);
  EXPECT_EQ(SurfaceAt(401, 250), 0x0000FFu);
  EXPECT_EQ(SurfaceAt(602, 201), 0x00FF00u);
  EXPECT_EQ(SurfaceAt(702, 201), 0xFF0000u);
  EXPECT_EQ(SurfaceAt(650, 250), 0xFFFFFFu);
  int dark = 0;  // "Hello" in black inside the status rectangle, nothing outside it
  for (int y = 402; y < 440; ++y)
    for (int x = 0; x < 900; ++x) {
      const bool inside = x >= 8 && x < 808 && y >= 410 && y < 426;
      if ((SurfaceAt(x, y) & 0x808080) == 0) {
        ASSERT_TRUE(inside) << x << "," << y;
        ++dark;
      }
    }
  EXPECT_GT(dark, 10);
}

// The handshake moves on when a paint is delivered, not inside Paint, which only draws.
TEST_F(ViewTest, PaintAfterABatchSetsPickReadyWhateverTheRegion) {
  Win.RunBatch();
  Win.DeliverPaint();
  Win.Model().SetParameter(0.5, 0.5);  // PickReady clear
  Win.Model().RunBatch();              // its damage is not shown: no paint is due
  Win.Model().TakeDamage();
  ASSERT_FALSE(Win.Model().Handshake().PickReady);
  // Paint itself changes nothing.
  TRect rect(0, 450, 10, 460);
  {
    TPaintDC dc(Win, TRegion(rect));
    Win.Paint(dc);
  }
  EXPECT_FALSE(Win.Model().Handshake().PickReady);
  EXPECT_TRUE(Win.Model().Handshake().BatchDone);
  // A delivered paint whose region lies nowhere near the Julia pane.
  Win.InvalidateRect(rect);
  Win.DeliverPaint();
  EXPECT_TRUE(Win.Model().Handshake().PickReady);
}

// Whatever the surface showed before, a paint leaves the status rectangle with the current
// text on white: a shorter text keeps nothing of a longer one.
TEST_F(ViewTest, StatusRectangleShowsOnlyTheCurrentText) {
  auto darkIn = [&](int fromX) {
    int dark = 0;
    for (int y = 410; y < 426; ++y)
      for (int x = fromX; x < 808; ++x) dark += (SurfaceAt(x, y) & 0x808080) == 0;
    return dark;
  };
  Win.RunBatch();
  Win.Model().SetStatusText("Re(b)= -0.500000 , Im(b)= -0.5");
  Win.Invalidate();
  Win.DeliverPaint();
  ASSERT_GT(darkIn(60), 10) << "the long text is on the surface";
  Win.Model().SetStatusText("Hi");
  Win.Model().RequestFullRepaint();
  Win.Model().TakeDamage();
  Win.InvalidateRect(Win.Model().StatusRect());
  Win.DeliverPaint();
  EXPECT_GT(darkIn(8), 0) << "the short text is on the surface";
  EXPECT_EQ(darkIn(40), 0) << "a tail of the long text stays";
}

// Smaller panes: the client area that the new image and its status line leave shows white,
// where the larger image's frame lines, circles and status text were.
TEST_F(ViewTest, ShrunkImageLeavesWhiteWhereTheOldPictureWas) {
  Win.RunBatch();
  Win.Invalidate();
  Win.DeliverPaint();
  ASSERT_EQ(SurfaceAt(401, 300), 0x0000FFu);  // the old middle frame line
  TParamValues values = Win.GetParameters();
  values.ParamHeight = values.JuliaHeight = 200;
  values.ParamWidth = 300;
  Win.SetParameters(values);
  Win.DeliverPaint();
  ASSERT_EQ(Win.Model().Image()->Height(), 202);
  const TRect status = Win.Model().StatusRect();
  for (int y = 0; y < 500; ++y)
    for (int x = 0; x < 1000; ++x) {
      if (x < 803 && y < 202) continue;                                     // the new image
      if (status.Contains(TPoint{x, y}) && x < status.left + 60) continue;  // "Hello"
      ASSERT_EQ(SurfaceAt(x, y), 0xFFFFFFu) << x << "," << y;
    }
}

TEST(WinShell, AboutBoxAndQuitThroughTheMenu) {
  TTestApp app;
  auto view = std::make_unique<TWin>();
  TWin* win = view.get();
  TFrameWindow frame(nullptr, "Dozi Rora Vorozode", std::move(view));
  frame.AssignMenu("Menu");
  ASSERT_TRUE(frame.Create());
  frame.RouteCommand(CM_ABOUT);
  ASSERT_EQ(app.Boxes.size(), 1u);
  EXPECT_EQ(app.Boxes[0].Text.rfind("Dessin d'ensembles de Quindel, ", 0), 0u);
  EXPECT_EQ(app.Boxes[0].Text.find('\n'), std::string::npos);
  EXPECT_EQ(app.Boxes[0].Caption, "");
  EXPECT_EQ(app.Boxes[0].Type, MB_OK);
  frame.RouteCommand(99);  // no such command: nothing happens
  EXPECT_TRUE(win->IsWindow());
  frame.RouteCommand(CM_QUIT);
  EXPECT_FALSE(win->IsWindow());
  // The frame closes itself once the handler has returned.
  QCoreApplication::processEvents();
  EXPECT_FALSE(frame.IsWindow());
}

}  // namespace

namespace {

TEST_F(ViewTest, LargestPanesBuildAndPaintOnlyWhatTheWindowShows) {
  Win.SetParameters(TParamValues{9999, 9999, 9999, 9999, true, 5000});
  const SimpleDIB* image = Win.Model().Image();
  ASSERT_EQ(image->Width(), 20001) << "a 200 MB image is within reach here";
  EXPECT_EQ(image->Height(), 10001);
  EXPECT_EQ(image->Stride(), 20004);
  EXPECT_EQ(image->GetInfo().Header.SizeImage, 200060004u);
  EXPECT_EQ(IndexAt(*image, 10000, 10000), Blue);  // the middle line's last row
  EXPECT_EQ(IndexAt(*image, 20000, 9999), Blue);   // the Julia pane's right line
  EXPECT_EQ(IndexAt(*image, 15000, 5000), White);
  Win.RunBatch();
  Win.DeliverPaint();
  // The window is 1000 x 500: the paint copied its part of the image and no more.
  EXPECT_EQ(Win.GetSurface().Width(), 1000);
  EXPECT_EQ(SurfaceAt(0, 0), 0x0000FFu);
  EXPECT_EQ(SurfaceAt(999, 499), 0xFFFFFFu);
}

}  // namespace
