// When rendering rests: the idle call asks for no more once a whole second of batches has
// changed no pixel, and while the frame is minimised; input wakes it. The watch's clock is
// the test's, advanced by each call, so the test does not wait.

#include <gtest/gtest.h>

#include <QWidget>
#include <chrono>
#include <memory>

#include "app/app.h"
#include "engine/digit_generator.h"
#include "platform/frame_window.h"
#include "view_fixture.h"

namespace {

using namespace std::chrono_literals;

class IdleTest : public ViewTest {
 protected:
  void SetUp() override {
    ViewTest::SetUp();
    TAppTestSeam::SetView(App, Win);
    Win.Model().SetClock([this] { return Time; });
  }
  // One idle call, a hundredth of a second after the last one.
  bool Idle(long idleCount = 1) {
    Time += 10ms;
    return App.IdleAction(idleCount);
  }
  // Idle calls until one asks for no more; the number of calls, or -1 if none did.
  int CallsUntilRest(int limit) {
    for (int i = 1; i <= limit; ++i)
      if (!Idle()) return i;
    return -1;
  }

  TApp App;
  TPictureWatch::Clock::time_point Time{};
};

TEST_F(IdleTest, FinishedPictureRestsAfterASecondOfBatchesThatChangedNothing) {
  Win.Model().PickParameter(260, 200);  // b = 0.3: a Cantor set whose halves lie apart
  ASSERT_NEAR(Win.Model().BRe(), 0.3, 1e-12);
  const int calls = CallsUntilRest(3000);
  ASSERT_GT(calls, 100) << "a whole second of batches first";
  const uint64_t state = DigitGenerator().GetState();
  const SimpleDIB& im = *Win.Model().Image();
  const auto image = std::vector<uint8_t>(im.GetBits(), im.GetBits() + im.Stride() * 402);
  // At rest it stays at rest, and the batches that still run change nothing.
  EXPECT_FALSE(Idle());
  EXPECT_EQ(std::vector<uint8_t>(im.GetBits(), im.GetBits() + im.Stride() * 402), image);
  EXPECT_NE(DigitGenerator().GetState(), state);
  // Input wakes it for another second, though the picture is the same.
  EXPECT_TRUE(Idle(0));
  const int again = CallsUntilRest(3000);
  EXPECT_GE(again, 100);
  EXPECT_LE(again, 102);
  // A pick: the new picture grows, and rests once it is finished.
  Win.Model().PickParameter(270, 200);  // b = 0.35
  EXPECT_TRUE(Idle());
  EXPECT_GT(CallsUntilRest(3000), 100);
}

TEST(IdleRest, NothingRunsWhileTheFrameIsMinimised) {
  TApp app;
  app.InitMainWindow();
  TFrameWindow* frame = app.GetMainWindow();
  ASSERT_TRUE(frame->Create());
  QWidget* widget = PeerWidget(frame->GetPeer());
  widget->show();
  EXPECT_TRUE(app.IdleAction(0));
  widget->showMinimized();
  ASSERT_TRUE(frame->IsIconic());
  const uint64_t state = DigitGenerator().GetState();
  EXPECT_FALSE(app.IdleAction(0));
  EXPECT_FALSE(app.IdleAction(1));
  EXPECT_EQ(DigitGenerator().GetState(), state);
  widget->showNormal();
  EXPECT_TRUE(app.IdleAction(0));
  EXPECT_NE(DigitGenerator().GetState(), state);
}

}  // namespace
