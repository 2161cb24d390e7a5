// The explorer's model without a window: its defaults and image, the renderer, the dialog's
// store and what each operation reports as damaged.

#include "model/explorer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <utility>
#include <vector>

#include "engine/digit_generator.h"
#include "explorer_fixture.h"

namespace {

TEST(ExplorerDefaults, StateAndImageGeometry) {
  TExplorer e;
  ASSERT_TRUE(e.Image());
  EXPECT_EQ(e.Image()->Width(), 903);
  EXPECT_EQ(e.Image()->Height(), 402);
  EXPECT_EQ(e.Image()->Stride(), 904);
  EXPECT_EQ(e.Image()->GetInfo().Header.SizeImage, 402u * 904u);
  EXPECT_EQ(e.ParamView(), (TPlaneView{.XMin = -1, .XMax = 1, .YMax = 1, .YMin = -1}));
  EXPECT_EQ(e.JuliaView(), (TPlaneView{.XMin = -2, .XMax = 3, .YMax = 2, .YMin = -2}));
  EXPECT_EQ(e.JuliaScaleX(), 100);
  EXPECT_EQ(e.JuliaScaleY(), 100);
  EXPECT_STREQ(e.StatusText(), "Hello");
  EXPECT_EQ(e.StatusRect(), TRect(8, 410, 808, 426));
  EXPECT_TRUE(e.Handshake().ParamChanged);
  EXPECT_FALSE(e.Handshake().PickReady || e.Handshake().BatchDone || e.Dragging() || e.Frozen() ||
               e.Handshake().FullRepaint);
  EXPECT_TRUE(e.ColorMode());
  EXPECT_EQ(e.Iterations(), 5000);
  EXPECT_EQ(e.BRe(), 0);
  EXPECT_EQ(e.BIm(), 0);
  EXPECT_EQ(e.Orbit().ZRe, 0);
  EXPECT_EQ(e.Orbit().ZIm, 0);
  EXPECT_TRUE(e.TakeDamage().IsWhole()) << "the first image is to be shown whole";
  EXPECT_FALSE(e.TakeImageError());
}

// Every pixel right of the guide circles' reach is white or blue (a frame line); the frame
// lines cover exactly the pane geometry's lines.
void ExpectFrame(const TExplorer& e) {
  const SimpleDIB& im = *e.Image();
  const TPaneLayout& l = e.Layout();
  const int PW = l.ParamWidth, PH = l.ParamHeight, JW = l.JuliaWidth, JH = l.JuliaHeight;
  const int Wi = PW + JW + 3, Hi = std::max(PH, JH) + 2;
  ASSERT_EQ(im.Width(), Wi);
  ASSERT_EQ(im.Height(), Hi);
  auto frame = [&](int x, int y) {
    return y == 0 || (x == 0 && y <= PH + 1) || (y == PH + 1 && x <= PW + 1) || x == PW + 1 ||
           (y == JH + 1 && x >= PW + 1 && x <= PW + JW + 2) || (x == PW + JW + 2 && y <= JH + 1);
  };
  for (int y = 0; y < Hi; ++y) {
    for (int x = PW + 1; x < Wi; ++x) {
      const uint8_t v = IndexAt(im, x, y);
      ASSERT_EQ(v, frame(x, y) ? Blue : White) << x << "," << y;
    }
  }
}

TEST(ExplorerDefaults, FrameLinesAndGuideCircles) {
  TExplorer e;
  ExpectFrame(e);
  const SimpleDIB& im = *e.Image();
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

TEST(ExplorerGeometry, PanesOfDifferentHeights) {
  struct Case {
    int paramHeight, juliaHeight;
  };
  for (Case c : {Case{300, 500}, Case{500, 300}}) {
    TExplorer e(TPaneLayout{400, c.paramHeight, 500, c.juliaHeight});
    SCOPED_TRACE(c.paramHeight);
    ExpectFrame(e);
    // Under the shorter pane the columns stay white.
    const SimpleDIB& im = *e.Image();
    if (c.paramHeight < c.juliaHeight) {
      for (int y = c.paramHeight + 2; y < im.Height(); ++y)
        for (int x = 0; x <= e.Layout().ParamWidth; ++x) ASSERT_EQ(IndexAt(im, x, y), White);
    }
  }
}

// A parameter view 1e-12 wide about the unit circle's lowest point, b = -i: the circle's box
// is some 8e14 pixels across, far beyond an int, and the circle crosses the pane along row 200
// as its tangent there, one black pixel in every column (and on across the image, as any
// circle whose box reaches past the pane).
TEST(ExplorerGeometry, DeepZoomedCircleIsDrawnWhereItCrossesThePane) {
  TExplorer e;
  const double w = 1e-12;
  ASSERT_TRUE(
      e.SetViews(TPlaneView{.XMin = -w / 2, .XMax = w / 2, .YMax = -1 + w / 2, .YMin = -1 - w / 2},
                 std::nullopt));
  ASSERT_TRUE(e.Image());
  int green = 0;
  for (int x = 1; x <= 400; ++x) {
    std::vector<int> rows;
    for (int y = 1; y <= 400; ++y) {
      rows.push_back(IndexAt(*e.Image(), x, y) == Black ? y : -1);
      green += IndexAt(*e.Image(), x, y) == Green;
    }
    std::erase(rows, -1);
    ASSERT_EQ(rows.size(), 1u) << "column " << x;
    EXPECT_NEAR(rows[0], 200, 1) << "column " << x;
  }
  EXPECT_EQ(green, 0) << "the 0.707 circle lies far from this view";
}

// A view 1e-300 wide next to 0: the circles' boxes reach beyond any 64-bit coordinate (some
// 4e302 pixels); both circles pass far from the pane and are left out, without an overflowing
// conversion on the way.
TEST(ExplorerGeometry, CirclesWhoseBoxesReachBeyondAnyCoordinateAreLeftOut) {
  TExplorer e;
  ASSERT_TRUE(e.SetViews(TPlaneView{.XMin = 1e-300, .XMax = 2e-300, .YMax = 2e-300, .YMin = 1e-300},
                         std::nullopt));
  ASSERT_TRUE(e.Image());
  ExpectFrame(e);
  for (int y = 1; y <= 400; ++y)
    for (int x = 1; x <= 400; ++x) ASSERT_EQ(IndexAt(*e.Image(), x, y), White) << x << "," << y;
}

// At start-up, with no image before it.
TEST(ExplorerFailure, NoImageAtStartIsReportedAndNothingTouchesTheMissingImage) {
  // Far beyond any memory: the image cannot be created.
  TExplorer e(TPaneLayout{1000000000, 1000000, 500, 400});
  EXPECT_FALSE(e.Image());
  EXPECT_TRUE(e.TakeImageError());
  EXPECT_FALSE(e.TakeImageError()) << "reported once";
  EXPECT_FALSE(e.PaintDraws());
  e.RunBatch();
  EXPECT_TRUE(e.Handshake().BatchDone);
  e.PaintDelivered();
  EXPECT_TRUE(e.Handshake().BatchDone) << "no paint is delivered without an image";
  EXPECT_EQ(e.StatusRect(), TRect(8, 1000010, 808, 1000026));
  e.PickParameter(10, 10);
  Select(e, 10, 10, 100);
  e.Zoom();
  EXPECT_TRUE(e.TakeImageError()) << "the zoom's rebuild found no image either";
  EXPECT_TRUE(e.SetParameters(With(e, [](TParamValues& v) {
    v.ParamWidth = 400;
    v.ParamHeight = 400;
  })));
  EXPECT_TRUE(e.Image());
  EXPECT_FALSE(e.TakeImageError());
}

// New sizes whose image cannot be had (beyond the 4 GiB that an image may hold), alone or with
// a new colour mode: the error is reported and the model goes on with its image, sizes, colour
// mode and flags; the new batch size is taken.
TEST(ExplorerFailure, NoImageForNewSizesKeepsThePreviousImageSizesAndColourMode) {
  for (bool colorMode : {true, false}) {
    TExplorer e;
    e.RunBatch();
    e.TakeDamage();
    const SimpleDIB* image = e.Image();
    const std::vector<uint8_t> pixels = Bytes(*image);
    const TPickHandshake flags = e.Handshake();
    TParamValues values = e.GetParameters();
    values.ParamWidth = 1000000000;
    values.ParamHeight = 1000000;
    values.ColorMode = colorMode;
    values.Iterations = 77;
    EXPECT_FALSE(e.SetParameters(values));
    EXPECT_TRUE(e.TakeImageError());
    EXPECT_TRUE(e.TakeDamage().IsEmpty());
    EXPECT_EQ(e.Image(), image);
    EXPECT_EQ(Bytes(*image), pixels);
    EXPECT_EQ(e.Layout(), TPaneLayout{});
    EXPECT_TRUE(e.ColorMode());
    EXPECT_EQ(e.Iterations(), 77);
    EXPECT_EQ(e.Handshake().ParamChanged, flags.ParamChanged);
    EXPECT_EQ(e.Handshake().BatchDone, flags.BatchDone);
    EXPECT_EQ(e.Handshake().PickReady, flags.PickReady);
    // The image goes on growing, and later sizes that fit are taken.
    e.RunBatch();
    values.ParamWidth = 300;
    values.ParamHeight = 300;
    EXPECT_TRUE(e.SetParameters(values));
    EXPECT_FALSE(e.TakeImageError());
    EXPECT_EQ(e.Image()->Width(), 803);
    EXPECT_EQ(e.ColorMode(), colorMode);
  }
}

// The dialog's store: a new size or colour mode rebuilds (a new empty image, the views kept,
// the whole window damaged, ParamChanged cleared); the batch size alone, or nothing new, keeps
// the image and its points.
TEST(ExplorerParameters, SizesAndColourModeRebuildTheBatchSizeAloneDoesNot) {
  struct Case {
    const char* name;
    void (*change)(TParamValues&);
    bool rebuilds;
  };
  const Case cases[] = {
      {"nothing", [](TParamValues&) {}, false},
      {"iterations", [](TParamValues& v) { v.Iterations = 20000; }, false},
      {"ParamWidth", [](TParamValues& v) { v.ParamWidth = 300; }, true},
      {"ParamHeight", [](TParamValues& v) { v.ParamHeight = 450; }, true},
      {"JuliaWidth", [](TParamValues& v) { v.JuliaWidth = 640; }, true},
      {"JuliaHeight", [](TParamValues& v) { v.JuliaHeight = 300; }, true},
      {"colours", [](TParamValues& v) { v.ColorMode = false; }, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TExplorer e;
    e.RunBatch();  // the points 0 and 1 of b = 0, at (602, 201) and (702, 201)
    e.TakeDamage();
    const TParamValues values = With(e, c.change);
    ASSERT_TRUE(e.SetParameters(values));
    EXPECT_EQ(e.GetParameters(), values);
    EXPECT_EQ(e.ParamView(), (TPlaneView{.XMin = -1, .XMax = 1, .YMax = 1, .YMin = -1}));
    EXPECT_EQ(e.JuliaView(), (TPlaneView{.XMin = -2, .XMax = 3, .YMax = 2, .YMin = -2}));
    const TDamage damage = e.TakeDamage();
    const SimpleDIB& im = *e.Image();
    EXPECT_EQ(im.Width(), values.ParamWidth + values.JuliaWidth + 3);
    EXPECT_EQ(im.Height(), std::max(values.ParamHeight, values.JuliaHeight) + 2);
    const TPoint zero{values.ParamWidth + 202, 201};  // where the point 0 lands
    if (c.rebuilds) {
      EXPECT_TRUE(damage.IsWhole());
      EXPECT_EQ(IndexAt(im, zero.x, zero.y), White) << "the Julia pane starts empty";
    } else {
      EXPECT_TRUE(damage.IsEmpty());
      EXPECT_EQ(IndexAt(im, zero.x, zero.y), Green) << "the points stay";
    }
    EXPECT_FALSE(e.Handshake().ParamChanged);  // cleared by the first batch or the rebuild
  }
  // A rebuild clears ParamChanged even before any batch for the current b.
  TExplorer e;
  ASSERT_TRUE(e.Handshake().ParamChanged);
  e.SetParameters(With(e, [](TParamValues& v) { v.JuliaHeight = 300; }));
  EXPECT_FALSE(e.Handshake().ParamChanged);
  TExplorer same;
  same.SetParameters(same.GetParameters());
  EXPECT_TRUE(same.Handshake().ParamChanged) << "untouched without a rebuild";
}

// After new pane sizes, the Julia pane's pixels follow the new size over the kept view: the
// view's corners land on the pane's first and last pixels.
TEST(ExplorerParameters, NewJuliaSizeSpreadsTheKeptViewOverIt) {
  TExplorer e;
  e.SetParameters(With(e, [](TParamValues& v) {
    v.JuliaWidth = 250;  // 50 pixels per unit across, 100 down
    v.ColorMode = false;
    v.Iterations = 1;
  }));
  struct Case {
    double re, im;
    int x, y;
  };
  for (Case c : {Case{-2, 2, 402, 1}, Case{2.99, -1.99, 651, 400}, Case{0.5, 0, 527, 201}}) {
    e.SetOrbit(TOrbit{c.re, c.im});
    e.RunBatch();
    EXPECT_EQ(IndexAt(*e.Image(), c.x, c.y), Black) << c.re << "," << c.im;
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
  TExplorer e;
  e.SetParameters(With(e, [](TParamValues& v) { v.Iterations = 1; }));
  if (!c.colorMode) e.SetParameters(With(e, [](TParamValues& v) { v.ColorMode = false; }));
  e.SetOrbit(TOrbit{c.zRe, c.zIm});
  const std::vector<uint8_t> before = Bytes(*e.Image());
  e.RunBatch();
  std::vector<std::pair<int, int>> changed;
  for (int y = 0; y < 402; ++y)
    for (int x = 0; x < 903; ++x)
      if (IndexAt(*e.Image(), x, y) != before[size_t(401 - y) * 904 + x]) changed.push_back({x, y});
  if (c.colorMode) {
    ASSERT_EQ(changed.size(), 2u);
    EXPECT_EQ(IndexAt(*e.Image(), 602, 201), Green);
    EXPECT_EQ(IndexAt(*e.Image(), 702, 201), Red);
  } else if (c.x < 0) {
    EXPECT_TRUE(changed.empty());
  } else {
    ASSERT_EQ(changed.size(), 1u);
    EXPECT_EQ(changed[0], std::make_pair(c.x, c.y));
    EXPECT_EQ(IndexAt(*e.Image(), c.x, c.y), Black);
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
  TExplorer e;
  e.RunBatch();
  EXPECT_EQ(IndexAt(*e.Image(), 602, 201), Green);
  EXPECT_EQ(IndexAt(*e.Image(), 702, 201), Red);
  e.SetParameters(With(e, [](TParamValues& v) { v.ColorMode = false; }));
  e.RunBatch();
  EXPECT_EQ(IndexAt(*e.Image(), 602, 201), Black);
  EXPECT_EQ(IndexAt(*e.Image(), 702, 201), Black);
}

TEST(RunBatch, ReversedViewMirrorsThePlot) {
  TExplorer e;
  e.SetParameters(With(e, [](TParamValues& v) {
    v.ColorMode = false;
    v.Iterations = 1;
  }));
  ASSERT_TRUE(e.SetViews(std::nullopt, TPlaneView{.XMin = 3, .XMax = -2, .YMax = -2, .YMin = 2}));
  EXPECT_LT(e.JuliaScaleX(), 0);
  EXPECT_LT(e.JuliaScaleY(), 0);
  e.SetOrbit(TOrbit{2.5, 1.5});  // (2.5 - 3) * -100 = 50, (-2 - 1.5) * -100 = 350
  e.RunBatch();
  EXPECT_EQ(IndexAt(*e.Image(), 402 + 50, 1 + 350), Black);
}

TEST(RunBatch, CountOfZeroOrLessStillEndsTheBatch) {
  for (int n : {0, -5}) {
    TExplorer e;
    e.SetParameters(With(e, [n](TParamValues& v) { v.Iterations = n; }));
    const uint64_t state = DigitGenerator().GetState();
    e.TakeDamage();
    e.RunBatch();
    EXPECT_EQ(DigitGenerator().GetState(), state);
    EXPECT_TRUE(e.Handshake().BatchDone);
    EXPECT_FALSE(e.Handshake().ParamChanged);
    EXPECT_EQ(IndexAt(*e.Image(), 602, 201), White);
    EXPECT_EQ(e.TakeDamage().RectCount(), 2) << "the status line and the Julia pane";
  }
}

// The first batch for a new b damages the status line and the Julia pane and is to be painted
// at once; the next damages the Julia pane alone, paced as any.
TEST(RunBatch, DamageOfTheFirstBatchAndOfTheNext) {
  TExplorer e;
  e.TakeDamage();
  e.RunBatch();
  TDamage d = e.TakeDamage();
  ASSERT_EQ(d.RectCount(), 2);
  EXPECT_FALSE(d.IsWhole());
  EXPECT_TRUE(d.IsUrgent());
  EXPECT_EQ(d.RectAt(0), TRect(8, 410, 808, 426));
  EXPECT_EQ(d.RectAt(1), TRect(402, 1, 902, 401));
  e.RunBatch();
  d = e.TakeDamage();
  ASSERT_EQ(d.RectCount(), 1);
  EXPECT_FALSE(d.IsUrgent());
  EXPECT_EQ(d.RectAt(0), TRect(402, 1, 902, 401));
  // A pick damages nothing: nothing new shows before its first batch.
  e.PickParameter(300, 100);
  EXPECT_TRUE(e.TakeDamage().IsEmpty());
}

TEST(StatusText, IsCutToItsBuffer) {
  TExplorer e;
  const std::string longText(80, 'x');
  e.SetStatusText(longText);
  EXPECT_EQ(std::strlen(e.StatusText()), size_t(TExplorer::StatusTextSize - 1));
  e.SetStatusText("Hi");
  EXPECT_STREQ(e.StatusText(), "Hi");
}

}  // namespace
