// The map of the b-plane in the model: its members in the parameter pane's background under
// the lines and circles, at the pixels whose b picking gives; a view or size change starts it
// afresh and no tile of the old view ever reaches the new map; hidden, the image is as if it
// had never been shown; b, freezing and the Julia pane are not its business; the idle step
// keeps asking while tiles wait and the workers' notice wakes a sleeping loop.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <thread>

#include "explorer_fixture.h"
#include "model/explorer.h"
#include "model/locus_overlay.h"
#include "placeholder_locus.h"

namespace {

using namespace std::chrono_literals;

constexpr uint8_t Member = LocusMemberIndex;

// The placeholder test, made slow enough (a few microseconds a pixel) that a map is still
// being computed when the test acts.
TLocusVerdict SlowRing(double re, double im, int depth, double pixel,
                       const std::atomic<bool>& stop) {
  const auto until = std::chrono::steady_clock::now() + 3us;
  while (std::chrono::steady_clock::now() < until && !stop.load()) {
  }
  return PlaceholderLocusTest(re, im, depth, pixel, stop);
}

class LocusModelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Explorer.SetLocusMaker(PlaceholderLocusTest, 3, [this] { ++Notices; });
  }
  // Drains until the map is complete (a few seconds at most).
  void DrainUntilComplete() {
    const auto deadline = std::chrono::steady_clock::now() + 20s;
    while (!Explorer.LocusMap()->Complete()) {
      ASSERT_LT(std::chrono::steady_clock::now(), deadline) << "the map never completes";
      Explorer.DrainLocus();
      std::this_thread::sleep_for(1ms);
    }
  }
  // Waits, without draining, until finished tiles wait to be taken in (the workers run only
  // when a processor is free, which a loaded machine may make them wait for).
  bool WaitForTiles() {
    const auto deadline = std::chrono::steady_clock::now() + 20s;
    while (!Explorer.LocusMap()->NeedsDrain()) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      std::this_thread::sleep_for(1ms);
    }
    return true;
  }
  // The pane's pixels that show the members' colour where the ring's test of the b picking
  // gives there does not say member, or the other way round (lines and circles left out).
  int Mismatches() {
    const TPaneLayout& l = Explorer.Layout();
    const SimpleDIB& image = *Explorer.Image();
    const std::atomic<bool> stop{false};
    int wrong = 0;
    for (int y = 1; y <= l.ParamHeight; ++y)
      for (int x = 1; x <= l.ParamWidth; ++x) {
        const uint8_t at = IndexAt(image, x, y);
        if (at != White && at != Member) continue;
        const TPlanePoint b = PickPoint(Explorer.ParamView(), l.ParamSize(), x, y);
        const bool member = PlaceholderLocusTest(b.Re, b.Im, 24, 0, stop) == TLocusVerdict::Member;
        wrong += member != (at == Member);
      }
    return wrong;
  }

  TExplorer Explorer;
  std::atomic<int> Notices{0};
};

TEST_F(LocusModelTest, MembersFillTheBackgroundAtTheirPicksAndHidingRestoresEveryByte) {
  const std::vector<uint8_t> before = Bytes(*Explorer.Image());
  Explorer.ShowLocus(true);
  EXPECT_TRUE(Explorer.LocusShown());
  DrainUntilComplete();
  EXPECT_GT(Notices.load(), 0) << "the workers never told the window";
  EXPECT_EQ(Mismatches(), 0);

  // Only background pixels of the parameter pane changed, and only to the members' colour:
  // the lines, the circles and the Julia pane are as they were.
  const SimpleDIB& image = *Explorer.Image();
  const TRect pane = Explorer.Layout().ParamPane();
  const std::vector<uint8_t> shown = Bytes(image);
  int members = 0;
  for (int y = 0; y < image.Height(); ++y)
    for (int x = 0; x < image.Width(); ++x) {
      // The circles lie over the members: their pixels keep their colours.
      const uint8_t was = IndexAt(image, x, y) == Member ? White : IndexAt(image, x, y);
      const size_t at = ByteAt(image, x, y);
      ASSERT_EQ(was, before[at]) << x << "," << y;
      if (shown[at] == Member) {
        ++members;
        ASSERT_TRUE(pane.Contains(TPoint{x, y})) << x << "," << y;
      }
    }
  EXPECT_GT(members, 10000);

  Explorer.TakeDamage();
  Explorer.ShowLocus(false);
  EXPECT_FALSE(Explorer.LocusShown());
  EXPECT_EQ(Bytes(*Explorer.Image()), before);
  const TDamage damage = Explorer.TakeDamage();
  ASSERT_FALSE(damage.IsEmpty());
  EXPECT_TRUE(damage.IsWhole() || damage.RectAt(0).Contains(pane));
  EXPECT_FALSE(Explorer.DrainLocus());
}

TEST_F(LocusModelTest, AZoomDuringTheComputationLetsNoTileOfTheOldViewIn) {
  Explorer.SetLocusMaker(SlowRing, 3, {});
  Explorer.ShowLocus(true);
  // Some tiles of the default view are in, most are not.
  const auto until = std::chrono::steady_clock::now() + 30ms;
  while (std::chrono::steady_clock::now() < until) Explorer.DrainLocus();
  ASSERT_TRUE(Explorer.LocusMap()->Busy()) << "the map was complete before the zoom";
  // Finished tiles of the old view wait in the queue when the view changes.
  ASSERT_TRUE(WaitForTiles());
  ASSERT_TRUE(Explorer.LocusMap()->Busy());

  // Onto b around 0.75 + 0.1i, where the ring's edges cross the pane differently.
  Select(Explorer, 340, 150, 400);
  Explorer.Zoom();
  ASSERT_NEAR(Explorer.ParamView().XMin, 0.695, 1e-12);
  DrainUntilComplete();
  EXPECT_EQ(Mismatches(), 0);
  // The map is the pane's, with a column and a row more (under the frame lines).
  EXPECT_EQ(Explorer.LocusMap()->GetMap().Width(), 401);
  EXPECT_EQ(Explorer.LocusMap()->GetMap().Height(), 401);
}

TEST_F(LocusModelTest, NewSizesAndViewsStartItAfreshAndAColourModeKeepsIt) {
  Explorer.ShowLocus(true);
  DrainUntilComplete();
  // A colour mode rebuilds the image with the same view and size: the members are drawn again
  // at once, nothing is computed anew.
  ASSERT_TRUE(Explorer.SetParameters(With(Explorer, [](TParamValues& v) { v.ColorMode = false; })));
  EXPECT_TRUE(Explorer.LocusMap()->Complete());
  EXPECT_EQ(Mismatches(), 0);

  ASSERT_TRUE(Explorer.SetParameters(With(Explorer, [](TParamValues& v) { v.ParamWidth = 300; })));
  EXPECT_EQ(Explorer.LocusMap()->GetMap().Width(), 301);
  DrainUntilComplete();
  EXPECT_EQ(Mismatches(), 0);

  TPlaneView view = Explorer.ParamView();
  view.XMin -= 0.25;
  view.XMax -= 0.25;
  ASSERT_TRUE(Explorer.SetViews(view, std::nullopt));
  EXPECT_FALSE(Explorer.LocusMap()->Complete());
  DrainUntilComplete();
  EXPECT_EQ(Mismatches(), 0);

  // A Julia view alone is not the map's business.
  ASSERT_TRUE(
      Explorer.SetViews(std::nullopt, TPlaneView{.XMin = -1, .XMax = 1, .YMax = 1, .YMin = -1}));
  EXPECT_TRUE(Explorer.LocusMap()->Complete());
}

TEST_F(LocusModelTest, PickingAndFreezingLeaveTheMapAlone) {
  Explorer.SetLocusMaker(SlowRing, 3, {});
  Explorer.ShowLocus(true);
  Explorer.DrainLocus();
  Explorer.PickParameter(300, 120);
  const double re = Explorer.BRe(), im = Explorer.BIm();
  Explorer.ToggleFreeze(TPoint{300, 120});
  EXPECT_TRUE(Explorer.Frozen());
  Explorer.MovePointer(TPoint{250, 250});
  EXPECT_EQ(Explorer.BRe(), re);
  EXPECT_EQ(Explorer.BIm(), im);
  DrainUntilComplete();
  EXPECT_EQ(Mismatches(), 0);
  // The Julia pane is not touched by the map: a batch plots there as before.
  Explorer.RunBatch();
  const TPaneLayout& l = Explorer.Layout();
  int plotted = 0;
  for (int y = 1; y <= l.JuliaHeight; ++y)
    for (int x = l.ParamWidth + 2; x <= l.ParamWidth + l.JuliaWidth + 1; ++x) {
      const uint8_t at = IndexAt(*Explorer.Image(), x, y);
      EXPECT_NE(at, Member);
      plotted += at != White;
    }
  EXPECT_GT(plotted, 0);
}

TEST_F(LocusModelTest, TheIdleStepAsksAgainWhileTilesWaitAndRestsOnceTheMapIsComplete) {
  TPictureWatch::Clock::time_point time{};
  Explorer.SetClock([&time] { return time; });
  Explorer.PickParameter(260, 200);  // b = 0.3: the picture comes to rest
  int calls = 0;
  while (Explorer.IdleStep()) {
    time += 10ms;
    ASSERT_LT(++calls, 3000);
  }
  Explorer.ShowLocus(true);
  // At rest, the idle step stops asking as soon as no tile waits: the workers' notice brings
  // the loop back for the next ones, until the map is complete.
  const auto deadline = std::chrono::steady_clock::now() + 20s;
  int notices = Notices.load();
  while (!Explorer.LocusMap()->Complete()) {
    ASSERT_LT(std::chrono::steady_clock::now(), deadline);
    if (Explorer.IdleStep()) continue;
    // Asleep: a notice must come before anything else waits, unless the map is complete.
    while (!Explorer.LocusMap()->NeedsDrain() && !Explorer.LocusMap()->Complete()) {
      ASSERT_LT(std::chrono::steady_clock::now(), deadline) << "no tile comes";
      std::this_thread::sleep_for(100us);
    }
    if (Explorer.LocusMap()->NeedsDrain()) {
      EXPECT_GT(Notices.load(), notices) << "tiles wait and nothing woke the loop";
      notices = Notices.load();
    }
  }
  EXPECT_FALSE(Explorer.IdleStep());
  EXPECT_FALSE(Explorer.LocusMap()->Busy());
  EXPECT_EQ(Mismatches(), 0);

  // During a drag nothing is taken in.
  Explorer.ShowLocus(false);
  Explorer.ShowLocus(true);
  Explorer.BeginSelection(TPoint{10, 10});
  ASSERT_TRUE(WaitForTiles());
  EXPECT_FALSE(Explorer.IdleStep());
  EXPECT_TRUE(Explorer.LocusMap()->NeedsDrain());
  Explorer.MoveSelection(TPoint{12, 12});
  Explorer.EndSelection();
  DrainUntilComplete();
  EXPECT_EQ(Mismatches(), 0);
}

}  // namespace
