// The view's state, image, renderer and paint handshake through the real layer.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

#include "engine/digit_generator.h"
#include "platform/frame_window.h"
#include "platform/paint_dc.h"
#include "view_fixture.h"

namespace {

TEST(WinDefaults, StateAndImageGeometry) {
  TWin win;
  ASSERT_TRUE(win.Image);
  EXPECT_EQ(win.Image->Width(), 903);
  EXPECT_EQ(win.Image->Height(), 402);
  EXPECT_EQ(win.Image->Stride(), 904);
  EXPECT_EQ(win.Image->GetInfo().Header.SizeImage, 402u * 904u);
  EXPECT_EQ(win.ParamView.XMin, -1);
  EXPECT_EQ(win.ParamView.XMax, 1);
  EXPECT_EQ(win.ParamView.YMax, 1);
  EXPECT_EQ(win.ParamView.YMin, -1);
  EXPECT_EQ(win.JuliaView.XMin, -2);
  EXPECT_EQ(win.JuliaView.XMax, 3);
  EXPECT_EQ(win.JuliaView.YMax, 2);
  EXPECT_EQ(win.JuliaView.YMin, -2);
  EXPECT_EQ(win.JuliaScaleX, 100);
  EXPECT_EQ(win.JuliaScaleY, 100);
  EXPECT_STREQ(win.StatusText.get(), "Hello");
  EXPECT_EQ(win.StatusRect(), TRect(8, 410, 808, 426));
  EXPECT_TRUE(win.Handshake.ParamChanged);
  EXPECT_FALSE(win.Handshake.PickReady || win.Handshake.BatchDone || win.Dragging || win.Frozen ||
               win.Handshake.FullRepaint);
  EXPECT_TRUE(win.ColorMode);
  EXPECT_EQ(win.Iterations, 5000);
}

// Every pixel of the image is white, blue (a frame line) or drawn by a guide circle; the
// frame lines cover exactly the pane geometry's lines.
void ExpectFrame(const TWin& win) {
  const SimpleDIB& im = *win.Image;
  const int PW = win.Layout.ParamWidth, PH = win.Layout.ParamHeight, JW = win.Layout.JuliaWidth,
            JH = win.Layout.JuliaHeight;
  const int Wi = PW + JW + 3, Hi = std::max(PH, JH) + 2;
  ASSERT_EQ(im.Width(), Wi);
  ASSERT_EQ(im.Height(), Hi);
  auto frame = [&](int x, int y) {
    return y == 0 || (x == 0 && y <= PH + 1) || (y == PH + 1 && x <= PW + 1) || x == PW + 1 ||
           (y == JH + 1 && x >= PW + 1 && x <= PW + JW + 2) || (x == PW + JW + 2 && y <= JH + 1);
  };
  for (int y = 0; y < Hi; ++y) {
    for (int x = PW + 1; x < Wi; ++x) {  // right of the guide circles' reach
      const uint8_t v = IndexAt(im, x, y);
      ASSERT_EQ(v, frame(x, y) ? Blue : White) << x << "," << y;
    }
  }
}

TEST(WinDefaults, FrameLinesAndGuideCircles) {
  TWin win;
  ExpectFrame(win);
  const SimpleDIB& im = *win.Image;
  // The unit circle's box is (0, 0, 400, 400), the 0.707 circle's (58, 58, 341, 341): each
  // circle stays in its box and touches its four sides.
  auto extent = [&](uint8_t colour, TRect& box) {
    box = TRect(1 << 30, 1 << 30, -1, -1);
    for (int y = 0; y < 402; ++y)
      for (int x = 0; x < 402; ++x)
        if (IndexAt(im, x, y) == colour) {
          box.left = std::min(box.left, x);
          box.top = std::min(box.top, y);
          box.right = std::max(box.right, x + 1);
          box.bottom = std::max(box.bottom, y + 1);
        }
  };
  TRect green, black;
  extent(Green, green);
  extent(Black, black);
  EXPECT_EQ(green, TRect(58, 58, 341, 341));
  EXPECT_EQ(black, TRect(0, 0, 400, 400));
}

TEST(WinGeometry, PanesOfDifferentHeights) {
  struct Case {
    int paramHeight, juliaHeight;
  };
  for (Case c : {Case{300, 500}, Case{500, 300}}) {
    TWin win;
    win.Layout.ParamHeight = c.paramHeight;
    win.Layout.JuliaHeight = c.juliaHeight;
    win.Rebuild();
    SCOPED_TRACE(c.paramHeight);
    ExpectFrame(win);
    // Under the shorter pane the columns stay white.
    const SimpleDIB& im = *win.Image;
    if (c.paramHeight < c.juliaHeight) {
      for (int y = c.paramHeight + 2; y < im.Height(); ++y)
        for (int x = 0; x <= win.Layout.ParamWidth; ++x) ASSERT_EQ(IndexAt(im, x, y), White);
    }
  }
}

// A parameter view 1e-12 wide about the unit circle's lowest point, b = -i: the circle's box
// is some 8e14 pixels across, far beyond an int, and the circle crosses the pane along row 200
// as its tangent there, one black pixel in every column (and on across the image, as any
// circle whose box reaches past the pane).
TEST(WinGeometry, DeepZoomedCircleIsDrawnWhereItCrossesThePane) {
  TWin win;
  const double w = 1e-12;
  win.ParamView = TPlaneView{-w / 2, w / 2, -1 + w / 2, -1 - w / 2};
  win.Rebuild();
  ASSERT_TRUE(win.Image);
  int green = 0;
  for (int x = 1; x <= 400; ++x) {
    std::vector<int> rows;
    for (int y = 1; y <= 400; ++y) {
      rows.push_back(IndexAt(*win.Image, x, y) == Black ? y : -1);
      green += IndexAt(*win.Image, x, y) == Green;
    }
    std::erase(rows, -1);
    ASSERT_EQ(rows.size(), 1u) << "column " << x;
    EXPECT_NEAR(rows[0], 200, 1) << "column " << x;
  }
  EXPECT_EQ(green, 0) << "the 0.707 circle lies far from this view";
}

// A view 1e-300 wide: the circles' boxes reach beyond any 64-bit coordinate; both circles pass
// far from the pane and are left out, without an overflowing conversion on the way.
TEST(WinGeometry, CirclesWhoseBoxesReachBeyondAnyCoordinateAreLeftOut) {
  TWin win;
  win.ParamView = TPlaneView{0.5, 0.5 + 1e-300, 0.5, 0.5 - 1e-300};
  win.Rebuild();
  ASSERT_TRUE(win.Image);
  ExpectFrame(win);
  for (int y = 1; y <= 400; ++y)
    for (int x = 1; x <= 400; ++x) ASSERT_EQ(IndexAt(*win.Image, x, y), White) << x << "," << y;
}

// At start-up, with no image before it.
TEST(WinFailure, ImageCreationFailureIsReportedAndNothingTouchesTheMissingImage) {
  TTestApp app;
  TWin win;
  win.Image.reset();
  win.Layout.ParamWidth = 1000000000;  // far beyond any memory: the image cannot be created
  win.Layout.ParamHeight = 1000000;
  win.Rebuild();
  EXPECT_FALSE(win.Image);
  ASSERT_EQ(app.Boxes.size(), 1u);
  EXPECT_EQ(app.Boxes[0].Text, "Error in creating Image");
  EXPECT_EQ(app.Boxes[0].Caption, "");
  EXPECT_EQ(app.Boxes[0].Type, MB_OK);
  win.RunBatch();
  EXPECT_TRUE(win.Handshake.BatchDone);
  EXPECT_EQ(win.StatusRect(), TRect(8, 1000010, 808, 1000026));
  win.Layout.ParamWidth = 400;
  win.Layout.ParamHeight = 400;
  win.Rebuild();
  EXPECT_TRUE(win.Image);
}

// New sizes whose image cannot be had (beyond the 4 GiB that an image may hold), alone or with
// a new colour mode: the error is shown and the view goes on with its image, sizes, colour
// mode and flags; the new batch size is taken.
TEST(WinFailure, NoImageForNewSizesKeepsThePreviousImageSizesAndColourMode) {
  for (bool colorMode : {true, false}) {
    TTestApp app;
    TWin win;
    win.RunBatch();
    const SimpleDIB* image = win.Image.get();
    const std::vector<uint8_t> pixels(image->GetBits(), image->GetBits() + 402 * 904);
    const TPickHandshake flags = win.Handshake;
    TParamValues values = win.GetParameters();
    values.ParamWidth = 1000000000;
    values.ParamHeight = 1000000;
    values.ColorMode = colorMode;
    values.Iterations = 77;
    win.SetParameters(values);
    ASSERT_EQ(app.Boxes.size(), 1u);
    EXPECT_EQ(app.Boxes[0].Text, "Error in creating Image");
    EXPECT_EQ(win.Image.get(), image);
    EXPECT_TRUE(std::equal(pixels.begin(), pixels.end(), image->GetBits()));
    EXPECT_EQ(win.Layout, TPaneLayout{});
    EXPECT_TRUE(win.ColorMode);
    EXPECT_EQ(win.Iterations, 77);
    EXPECT_EQ(win.Handshake.ParamChanged, flags.ParamChanged);
    EXPECT_EQ(win.Handshake.BatchDone, flags.BatchDone);
    EXPECT_EQ(win.Handshake.PickReady, flags.PickReady);
    // The image goes on growing, and later sizes that fit are taken.
    win.RunBatch();
    values.ParamWidth = 300;
    values.ParamHeight = 300;
    win.SetParameters(values);
    ASSERT_EQ(app.Boxes.size(), 1u);
    EXPECT_EQ(win.Image->Width(), 803);
    EXPECT_EQ(win.ColorMode, colorMode);
  }
}

struct PlotCase {
  bool colorMode;
  double zRe, zIm;  // the point plotted first (plain mode plots z itself)
  int x, y;         // its image pixel, or x < 0 when it falls outside the pane
};

class RunBatchPlot : public ::testing::TestWithParam<PlotCase> {};

// One step from a chosen z with b = 0: plain mode plots z itself, colour mode plots b*z = 0
// and b*z + 1 = 1.
TEST_P(RunBatchPlot, PlotsWhereTheFloorMapSays) {
  const PlotCase& c = GetParam();
  TWin win;
  win.ColorMode = c.colorMode;
  win.Iterations = 1;
  win.Orbit.ZRe = c.zRe;
  win.Orbit.ZIm = c.zIm;
  const std::vector<uint8_t> before(win.Image->GetBits(),
                                    win.Image->GetBits() + win.Image->Height() * 904);
  win.RunBatch();
  std::vector<std::pair<int, int>> changed;
  for (int y = 0; y < 402; ++y)
    for (int x = 0; x < 903; ++x)
      if (IndexAt(*win.Image, x, y) != before[size_t(401 - y) * 904 + x]) changed.push_back({x, y});
  if (c.colorMode) {
    ASSERT_EQ(changed.size(), 2u);
    EXPECT_EQ(IndexAt(*win.Image, 602, 201), Green);
    EXPECT_EQ(IndexAt(*win.Image, 702, 201), Red);
  } else if (c.x < 0) {
    EXPECT_TRUE(changed.empty());
  } else {
    ASSERT_EQ(changed.size(), 1u);
    EXPECT_EQ(changed[0], std::make_pair(c.x, c.y));
    EXPECT_EQ(IndexAt(*win.Image, c.x, c.y), Black);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RunBatchPlot,
    ::testing::Values(PlotCase{false, 0, 0, 602, 201}, PlotCase{false, 1, 0, 702, 201},
                      PlotCase{true, 0.3, 0.2, 0, 0},
                      PlotCase{false, -2.001, 0, -1, 0},     // column -1 by floor
                      PlotCase{false, -1.999, 0, 402, 201},  // column 0
                      PlotCase{false, 0, 2, 602, 1},         // YMax: pane row 0
                      PlotCase{false, 0, -2, -1, 0},         // YMin: row 400, outside
                      PlotCase{false, 3, 0, -1, 0},          // XMax: column 500, outside
                      PlotCase{false, 2.999, -1.999, 901, 400}));

TEST(RunBatch, DefaultAttractorIsTwoPointsInColour) {
  TWin win;
  win.RunBatch();
  EXPECT_EQ(IndexAt(*win.Image, 602, 201), Green);
  EXPECT_EQ(IndexAt(*win.Image, 702, 201), Red);
  win.ColorMode = false;
  win.Rebuild();
  win.RunBatch();
  EXPECT_EQ(IndexAt(*win.Image, 602, 201), Black);
  EXPECT_EQ(IndexAt(*win.Image, 702, 201), Black);
}

TEST(RunBatch, ReversedViewMirrorsThePlot) {
  TWin win;
  win.ColorMode = false;
  win.Iterations = 1;
  std::swap(win.JuliaView.XMin, win.JuliaView.XMax);
  std::swap(win.JuliaView.YMin, win.JuliaView.YMax);
  win.JuliaScaleX = win.Layout.JuliaWidth / (win.JuliaView.XMax - win.JuliaView.XMin);
  win.JuliaScaleY = win.Layout.JuliaHeight / (win.JuliaView.YMax - win.JuliaView.YMin);
  win.Orbit.ZRe = 2.5;  // (2.5 - 3) * -100 = 50
  win.Orbit.ZIm = 1.5;  // (-2 - 1.5) * -100 = 350
  win.RunBatch();
  EXPECT_EQ(IndexAt(*win.Image, 402 + 50, 1 + 350), Black);
}

TEST(RunBatch, CountOfZeroOrLessStillEndsTheBatch) {
  for (int n : {0, -5}) {
    TWin win;
    win.Iterations = n;
    const uint64_t state = DigitGenerator().GetState();
    win.RunBatch();
    EXPECT_EQ(DigitGenerator().GetState(), state);
    EXPECT_TRUE(win.Handshake.BatchDone);
    EXPECT_FALSE(win.Handshake.ParamChanged);
    EXPECT_EQ(IndexAt(*win.Image, 602, 201), White);
  }
}

// The first batch after a pick is painted at once, into the Julia pane and the status line
// only: the user is waiting for it.
TEST_F(ViewTest, FirstBatchAfterAPickIsPaintedAtOnce) {
  Win.DeliverPaint();  // the resize's paint: nothing drawn while ParamChanged is set
  EXPECT_TRUE(Win.GetUpdateRegion().IsEmpty());
  EXPECT_FALSE(Win.Handshake.PickReady);
  const uint32_t frameLineBefore = SurfaceAt(0, 0);
  Win.RunBatch();
  EXPECT_TRUE(Win.GetUpdateRegion().IsEmpty());
  EXPECT_TRUE(Win.Handshake.PickReady);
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
  EXPECT_FALSE(Win.Handshake.PickReady);
  // After a batch the paint sets PickReady and copies the image: frame, points, status.
  Win.RunBatch();
  Win.Invalidate();
  Win.DeliverPaint();
  EXPECT_TRUE(Win.Handshake.PickReady);
  EXPECT_FALSE(Win.Handshake.BatchDone);
  EXPECT_FALSE(Win.Handshake.FullRepaint);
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

TEST_F(ViewTest, PaintAfterABatchSetsPickReadyWhateverTheRegion) {
  Win.RunBatch();
  Win.DeliverPaint();
  Win.RunBatch();
  Win.Handshake.PickReady = false;
  // A paint whose region lies nowhere near the Julia pane.
  TRect rect(0, 450, 10, 460);
  TPaintDC dc(Win, TRegion(rect));
  Win.Paint(dc);
  EXPECT_TRUE(Win.Handshake.PickReady);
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
  std::snprintf(Win.StatusText.get(), TWin::StatusTextSize, "Re(b)= -0.500000 , Im(b)= -0.5");
  Win.Invalidate();
  Win.DeliverPaint();
  ASSERT_GT(darkIn(60), 10) << "the long text is on the surface";
  std::strcpy(Win.StatusText.get(), "Hi");
  Win.Handshake.RequestFullRepaint();
  Win.InvalidateRect(Win.StatusRect());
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
  ASSERT_EQ(Win.Image->Height(), 202);
  const TRect status = Win.StatusRect();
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
  frame.RouteCommand(30);
  ASSERT_EQ(app.Boxes.size(), 1u);
  EXPECT_EQ(app.Boxes[0].Text.rfind("Dessin d'ensembles de Quindel, ", 0), 0u);
  EXPECT_EQ(app.Boxes[0].Text.find('\n'), std::string::npos);
  EXPECT_EQ(app.Boxes[0].Caption, "");
  EXPECT_EQ(app.Boxes[0].Type, MB_OK);
  frame.RouteCommand(99);  // no such command: nothing happens
  EXPECT_TRUE(win->IsWindow());
  frame.RouteCommand(10);
  EXPECT_FALSE(win->IsWindow());
  // The frame closes itself once the handler has returned.
  QCoreApplication::processEvents();
  EXPECT_FALSE(frame.IsWindow());
}

}  // namespace

namespace {

TEST_F(ViewTest, LargestPanesBuildAndPaintOnlyWhatTheWindowShows) {
  Win.Layout.ParamWidth = Win.Layout.ParamHeight = Win.Layout.JuliaWidth = Win.Layout.JuliaHeight =
      9999;
  Win.Handshake.ParamChanged = false;
  Win.Rebuild();
  ASSERT_TRUE(Win.Image) << "a 200 MB image is within reach here";
  EXPECT_EQ(Win.Image->Width(), 20001);
  EXPECT_EQ(Win.Image->Height(), 10001);
  EXPECT_EQ(Win.Image->Stride(), 20004);
  EXPECT_EQ(Win.Image->GetInfo().Header.SizeImage, 200060004u);
  EXPECT_EQ(IndexAt(*Win.Image, 10000, 10000), Blue);  // the middle line's last row
  EXPECT_EQ(IndexAt(*Win.Image, 20000, 9999), Blue);   // the Julia pane's right line
  EXPECT_EQ(IndexAt(*Win.Image, 15000, 5000), White);
  Win.RunBatch();
  Win.DeliverPaint();
  // The window is 1000 x 500: the paint copied its part of the image and no more.
  EXPECT_EQ(Win.GetSurface().Width(), 1000);
  EXPECT_EQ(SurfaceAt(0, 0), 0x0000FFu);
  EXPECT_EQ(SurfaceAt(999, 499), 0xFFFFFFu);
}

}  // namespace
