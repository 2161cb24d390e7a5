// When rendering rests: the idle step asks for no more once a whole second of batches has lit
// no pixel of the background and enough points have landed in the Julia pane; input wakes it. The
// watch's clock is the test's, advanced by each call, so the test does not wait.

#include <gtest/gtest.h>

#include <chrono>
#include <vector>

#include "engine/digit_generator.h"
#include "engine/plane_view.h"
#include "explorer_fixture.h"
#include "model/explorer.h"

namespace {

using namespace std::chrono_literals;

class IdleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Explorer.SetClock([this] { return Time; });
  }
  // One idle step, a hundredth of a second (or BatchTime) after the last one.
  bool Idle() {
    Time += BatchTime;
    return Explorer.IdleStep();
  }
  // Idle steps until one asks for no more; the number of steps, or -1 if none did.
  int CallsUntilRest(int limit) {
    for (int i = 1; i <= limit; ++i)
      if (!Idle()) return i;
    return -1;
  }

  TExplorer Explorer;
  TPictureWatch::Clock::time_point Time{};
  std::chrono::microseconds BatchTime = 10ms;
};

TEST_F(IdleTest, FinishedPictureRestsAfterASecondOfBatchesThatLitNothing) {
  Explorer.PickParameter(260, 200);  // b = 0.3: a Cantor set whose halves lie apart
  ASSERT_NEAR(Explorer.BRe(), 0.3, 1e-12);
  const int calls = CallsUntilRest(3000);
  ASSERT_GT(calls, 100) << "a whole second of batches first";
  const uint64_t state = DigitGenerator().GetState();
  const auto image = Bytes(*Explorer.Image());
  // At rest it stays at rest, and the batches that still run change nothing.
  EXPECT_FALSE(Idle());
  EXPECT_EQ(Bytes(*Explorer.Image()), image);
  EXPECT_NE(DigitGenerator().GetState(), state);
  // Input wakes it for another second, though the picture is the same.
  Explorer.Wake();
  EXPECT_TRUE(Idle());
  const int again = CallsUntilRest(3000);
  EXPECT_GE(again, 100);
  EXPECT_LE(again, 102);
  // A pick: the new picture grows, and rests once it is finished.
  Explorer.PickParameter(270, 200);  // b = 0.35
  EXPECT_TRUE(Idle());
  EXPECT_GT(CallsUntilRest(3000), 100);
}

// The Julia pane zoomed three times into six-pixel selections: a point lands there seldom, far
// more than a second of batches apart, so the picture is not finished when a second has passed
// without a change. Rendering goes on; a finished picture still rests, as soon as before: its
// first batches change pixels, a second of batches follows unwatched, then a quiet second.
TEST_F(IdleTest, SparseZoomedPaneKeepsRenderingPastTheQuietTime) {
  // A finished picture at rest: the points that landed in it do not count for the next one.
  Explorer.PickParameter(260, 200);  // b = 0.3
  ASSERT_GT(CallsUntilRest(3000), 0);
  Explorer.PickParameter(100, 100);  // b = -0.5+0.5i: a twindragon, filled
  ASSERT_NEAR(Explorer.BRe(), -0.5, 1e-12);
  ASSERT_NEAR(Explorer.BIm(), 0.5, 1e-12);
  Explorer.ToggleFreeze(TPoint{100, 100});
  ASSERT_TRUE(Explorer.Frozen());
  for (const TPoint press : {TPoint{628, 188}, TPoint{650, 200}, TPoint{620, 170}}) {
    Select(Explorer, press.x, press.y, press.x + 6);
    Explorer.Zoom();
  }
  ASSERT_LT(Explorer.JuliaView().XMax - Explorer.JuliaView().XMin, 1e-5);
  // Five seconds of batches, in which the pane does not change: rendering goes on all along.
  const auto image = Bytes(*Explorer.Image());
  EXPECT_EQ(CallsUntilRest(500), -1);
  EXPECT_EQ(Bytes(*Explorer.Image()), image);
  EXPECT_FALSE(Explorer.AtRest());

  // Back to the default view and b = 0.3, whose picture is soon finished.
  ASSERT_TRUE(
      Explorer.SetViews(std::nullopt, FitView(Explorer.Layout().JuliaSize(), -2, 2, 3, -2)));
  Explorer.ToggleFreeze(TPoint{260, 200});
  ASSERT_NEAR(Explorer.BRe(), 0.3, 1e-12);
  const int calls = CallsUntilRest(3000);
  EXPECT_GE(calls, 200);
  EXPECT_LE(calls, 202);
}

// b = 0.7+0.7i, |b| near 1: a wide set whose faint parts go on gaining pixels for many seconds.
TEST_F(IdleTest, PictureThatKeepsGrowingKeepsRendering) {
  Explorer.PickParameter(340, 60);
  EXPECT_EQ(CallsUntilRest(2000), -1);
}

// The twindragon (b = 0.5+0.5i) in colour mode: its halves touch, and the pixels along their
// boundary take either colour, batch after batch. The picture rests once its coverage has
// stopped growing, and it is complete then: ten million more steps recolour the boundary but
// light no pixel more, and the picture stays at rest.
TEST_F(IdleTest, TwindragonRestsThoughItsBoundaryFlickers) {
  // A Julia pane of half the size, in batches of 50000 steps a millisecond apart, as fast as
  // the program runs them: the last pixels are seldom reached, millions of steps apart.
  ASSERT_TRUE(Explorer.SetParameters(With(Explorer, [](TParamValues& v) {
    v.JuliaWidth = 250;
    v.JuliaHeight = 200;
    v.Iterations = 50000;
  })));
  BatchTime = 1ms;
  Explorer.PickParameter(300, 100);
  ASSERT_NEAR(Explorer.BRe(), 0.5, 1e-12);
  ASSERT_NEAR(Explorer.BIm(), 0.5, 1e-12);
  ASSERT_TRUE(Explorer.ColorMode());
  ASSERT_GT(CallsUntilRest(20000), 100) << "the twindragon does not rest in 20 s";
  const std::vector<uint8_t> rested = Bytes(*Explorer.Image());
  for (int i = 0; i < 200; ++i) Explorer.RunBatch();
  const std::vector<uint8_t> later = Bytes(*Explorer.Image());
  int recoloured = 0;
  for (size_t i = 0; i < rested.size(); ++i) {
    ASSERT_EQ(rested[i] == White, later[i] == White) << "byte " << i;
    recoloured += rested[i] != later[i];
  }
  EXPECT_GT(recoloured, 20) << "the boundary does not flicker: the case shows nothing";
  EXPECT_TRUE(Explorer.AtRest());
}

}  // namespace

// A Julia view beside the attractor, where no point can ever land: rendering rests after the
// batch that follows the change, as a finished picture does, and goes on once the view or b
// brings the set back into the pane.
TEST_F(IdleTest, PaneThatNoPointCanReachRestsAtOnce) {
  Explorer.PickParameter(260, 200);  // b = 0.3: the set lies in 0 .. 1/0.7 on the real axis
  const TPlaneView beside = FitView(Explorer.Layout().JuliaSize(), 3, 1, 4, -1);
  ASSERT_TRUE(Explorer.SetViews(std::nullopt, beside));
  EXPECT_FALSE(Idle());
  EXPECT_TRUE(Explorer.AtRest());
  // Its edge just inside the box: the set can land there, and the picture grows first.
  const TPlaneView edge = FitView(Explorer.Layout().JuliaSize(), 1.4, 1, 2.4, -1);
  ASSERT_TRUE(Explorer.SetViews(std::nullopt, edge));
  EXPECT_TRUE(Idle());
  // A b whose set reaches the view that missed it.
  ASSERT_TRUE(Explorer.SetViews(std::nullopt, beside));
  EXPECT_FALSE(Idle());
  Explorer.SetParameter(0.8, 0);  // the set spans 0 .. 5
  EXPECT_TRUE(Idle());
}
