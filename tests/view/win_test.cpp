// The view's state, image, renderer and paint handshake through the real layer.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <cstring>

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

TEST(WinGeometry, DeepZoomedCirclesAreLeftOutNotOverflowed) {
  TWin win;
  win.ParamView.XMin = 0.5;
  win.ParamView.XMax = 0.5 + 1e-300;
  win.ParamView.YMax = 0.5;
  win.ParamView.YMin = 0.5 - 1e-300;
  win.Rebuild();
  ASSERT_TRUE(win.Image);
  ExpectFrame(win);
}

TEST(WinFailure, ImageCreationFailureIsReportedAndNothingTouchesTheMissingImage) {
  TTestApp app;
  TWin win;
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

TEST(RunBatch, NothingOutsideThePaneForDegenerateOrHugeScales) {
  struct Case {
    double scaleX, scaleY;
  };
  for (Case c : {Case{1e300, 1e300}, Case{INFINITY, 100}, Case{NAN, NAN}, Case{-1e300, 1e300}}) {
    TWin win;
    win.BRe = 0.5;
    win.BIm = 0.5;
    win.JuliaScaleX = c.scaleX;
    win.JuliaScaleY = c.scaleY;
    const std::vector<uint8_t> before(win.Image->GetBits(),
                                      win.Image->GetBits() + win.Image->Height() * 904);
    win.RunBatch();
    // Only the origin may land inside: (0 - (-2)) * scale is huge for every finite scale.
    int changed = 0;
    for (size_t i = 0; i < before.size(); ++i) changed += win.Image->GetBits()[i] != before[i];
    EXPECT_EQ(changed, 0) << c.scaleX;
  }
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
  Win.Invalidate(false);
  Win.DeliverPaint();
  EXPECT_EQ(SurfaceAt(0, 0), 0xFFFFFFu);
  EXPECT_FALSE(Win.Handshake.PickReady);
  // After a batch the paint sets PickReady and copies the image: frame, points, status.
  Win.RunBatch();
  Win.Invalidate(false);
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
  Win.Paint(dc, false, rect);
  EXPECT_TRUE(Win.Handshake.PickReady);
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
