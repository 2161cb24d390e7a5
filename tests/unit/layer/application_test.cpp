// The loop's policy, on the fake backend: the order of idle calls, event processing and paint
// delivery, the idle count, the poll interval, and how the loop ends.

#include "platform/application.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "fake_backend.h"
#include "platform/dc.h"
#include "platform/frame_window.h"

namespace {

// A client that logs its paints and fills what it is asked to paint. Its surface takes the
// client area's size once it exists, as the backend's first resize gives it.
class TLoggingClient : public TWindow {
 public:
  void SetupWindow() override { ClientResized(100, 80); }
  void Paint(TDC& dc) override {
    FakeBackend().Log.push_back("paint");
    dc.PatBlt(0, 0, 100, 80, TRasterOp::Whiteness);
  }
};

// An application whose idle call follows a script: it logs each call, and is busy for the
// first BusyCalls calls. The first call invalidates the client, as a first batch does.
class TScriptedApp : public TApplication {
 public:
  void InitMainWindow() override {
    FakeBackend().Log.push_back("init");
    auto client = std::make_unique<TLoggingClient>();
    Client = client.get();
    SetMainWindow(std::make_unique<TFrameWindow>(nullptr, "Frame", std::move(client)));
  }
  bool IdleAction(long idleCount) override {
    FakeBackend().Log.push_back("idle " + std::to_string(idleCount));
    Counts.push_back(idleCount);
    if (Counts.size() == 1) Client->Invalidate();
    if (OnIdle) OnIdle(Counts.size());
    return long(Counts.size()) <= BusyCalls;
  }
  TLoggingClient* Client = nullptr;
  long BusyCalls = 0;
  std::vector<long> Counts;
  std::function<void(size_t call)> OnIdle;
};

class LoopTest : public ::testing::Test {
 protected:
  void SetUp() override { FakeBackend().Reset(); }
  // Ends the loop at the nth wait for input, as closing the frame does.
  void CloseAtWait(int n) {
    FakeBackend().OnEvents = [this, n](bool wait) {
      if (wait && ++Waits == n) App.GetMainWindow()->CloseWindow(0);
    };
  }
  TScriptedApp App;
  int Waits = 0;
};

TEST_F(LoopTest, TheFirstPaintFollowsTheFirstIdleCallAndTheLoopEndsWithTheWindow) {
  App.nCmdShow = SW_SHOWMAXIMIZED;
  CloseAtWait(1);
  EXPECT_EQ(App.Run(), 0);
  const std::vector<std::string> expected = {
      "init",   "frame Frame", "client",          "show maximized",
      "idle 0", "paint",       "show 0,0,100,80", "events wait"};
  EXPECT_EQ(FakeBackend().Log, expected);
  EXPECT_FALSE(App.GetMainWindow()->IsWindow());
}

TEST_F(LoopTest, RunFailsWhenTheMainWindowCannotBeMade) {
  FakeBackend().FailFrames = true;
  EXPECT_EQ(App.Run(), 1);
  EXPECT_TRUE(App.Counts.empty());
}

TEST_F(LoopTest, TheIdleCountGrowsWhileBusyAndRestartsAfterInput) {
  App.BusyCalls = 6;
  App.OnIdle = [](size_t call) {
    if (call == 3) FakeBackend().InputDelivered = true;
  };
  CloseAtWait(1);
  App.Run();
  EXPECT_EQ(App.Counts, (std::vector<long>{0, 1, 2, 0, 1, 2, 3}));
}

TEST_F(LoopTest, NoIdleCallWhileAMenuHoldsTheUser) {
  FakeBackend().MenuOpen = true;
  FakeBackend().OnEvents = [this](bool wait) {
    if (wait && ++Waits == 3) FakeBackend().MenuOpen = false;
    if (wait && Waits == 4) App.GetMainWindow()->CloseWindow(0);
  };
  App.Run();
  // Three waits with the menu open, then one idle call.
  EXPECT_EQ(App.Counts, (std::vector<long>{0}));
}

TEST_F(LoopTest, WhileBusyEventsWaitForThePollInterval) {
  for (const auto& [interval, looks] :
       {std::pair{std::chrono::microseconds(0), 5},
        std::pair{std::chrono::microseconds(std::chrono::hours(1)), 1}}) {
    FakeBackend().Reset();
    TScriptedApp app;
    app.BusyCalls = 5;
    app.SetIdlePollInterval(interval);
    int waits = 0;
    FakeBackend().OnEvents = [&](bool wait) {
      if (wait && ++waits == 1) app.GetMainWindow()->CloseWindow(0);
    };
    app.Run();
    int seen = 0;
    for (const std::string& line : FakeBackend().Log) seen += line == "events";
    EXPECT_EQ(seen, looks) << interval.count() << " us";
  }
}

TEST_F(LoopTest, GrowthPaintsWaitForTheNextFrameOrTheEndOfTheWork) {
  // A frame of an hour: after the first paint, the next one waits until the idle work rests.
  FakeBackend().FrameInterval = std::chrono::hours(1);
  App.SetIdlePollInterval(std::chrono::hours(1));
  App.BusyCalls = 3;
  App.OnIdle = [this](size_t) { App.Client->InvalidateRect(TRect(0, 0, 10, 10)); };
  CloseAtWait(1);
  App.Run();
  const std::vector<std::string> expected = {
      "init",   "frame Frame", "client",          "show normal", "idle 0",
      "events", "paint",       "show 0,0,100,80", "idle 1",      "idle 2",
      "idle 3", "paint",       "show 0,0,10,10",  "events wait"};
  EXPECT_EQ(FakeBackend().Log, expected);
}

TEST_F(LoopTest, TheMessageBoxCaptionDefaultsToTheApplicationsName) {
  TApplication app("Named");
  app.MessageBox(nullptr, "text", nullptr, MB_OK);
  app.MessageBox(nullptr, "other", "Caption", MB_OK);
  app.MessageBox(nullptr, "third", nullptr, MB_OK, "below");
  const std::vector<std::string> expected = {"box Named: text", "box Caption: other",
                                             "box Named: third / below"};
  EXPECT_EQ(FakeBackend().Log, expected);
}

}  // namespace

namespace {

// Work on another thread wakes a waiting loop through the backend; the wake is not input.
TEST_F(LoopTest, AnotherThreadsWakeReachesAWaitingLoop) {
  FakeBackend().OnEvents = [this](bool wait) {
    if (!wait) return;
    std::thread worker([this] { App.Wake(); });
    worker.join();
    App.GetMainWindow()->CloseWindow(0);
  };
  App.Run();
  EXPECT_EQ(FakeBackend().Wakes.load(), 1);
  EXPECT_FALSE(FakeBackend().InputDelivered);
}

// A wake while the idle call runs (a worker's result just after the idle call looked) posts
// nothing, and the loop does not wait: it calls the idle action once more, which takes the
// result in, and then waits.
TEST_F(LoopTest, AWakeDuringTheIdleCallMakesTheLoopGoRoundInsteadOfWaiting) {
  App.OnIdle = [this](size_t call) {
    if (call == 1) App.Wake();
  };
  CloseAtWait(1);
  App.Run();
  EXPECT_EQ(App.Counts, (std::vector<long>{0, 1}));
  EXPECT_EQ(FakeBackend().Wakes.load(), 0);
}

}  // namespace
