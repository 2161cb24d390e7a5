// The history of views: Back and Forward walk the steps, a step after Back drops what Forward
// would have given, and a step back to the start views (as Reset views takes) is one more step.

#include "model/view_history.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Step n: both views told apart by n.
TViewStep Step(int n) {
  const double d = n;
  return TViewStep{TPlaneView{.XMin = -1 - d, .XMax = 1 + d, .YMax = 1, .YMin = -1},
                   TPlaneView{.XMin = -2, .XMax = 3, .YMax = 2 + d, .YMin = -2 - d}};
}

// A walk: each letter an operation, P<n> push step n, B back, F forward.
struct WalkCase {
  std::string name;
  std::string ops;
  int current;  // the current step's n after the walk
  bool canGoBack;
  bool canGoForward;
};

class ViewHistoryWalkTest : public ::testing::TestWithParam<WalkCase> {};

TEST_P(ViewHistoryWalkTest, EndsAtTheStepExpected) {
  const WalkCase& c = GetParam();
  TViewHistory history(Step(0));
  for (size_t i = 0; i < c.ops.size(); ++i) {
    const TViewStep before = history.Current();
    switch (c.ops[i]) {
      case 'P':
        history.Push(Step(c.ops[++i] - '0'));
        break;
      case 'B':
      case 'F': {
        const bool back = c.ops[i] == 'B';
        const bool could = back ? history.CanGoBack() : history.CanGoForward();
        EXPECT_EQ(back ? history.Back() : history.Forward(), could);
        // Back or Forward with nowhere to go changes nothing.
        if (!could) {
          EXPECT_EQ(history.Current(), before);
        }
        break;
      }
    }
  }
  EXPECT_EQ(history.Current(), Step(c.current));
  EXPECT_EQ(history.CanGoBack(), c.canGoBack);
  EXPECT_EQ(history.CanGoForward(), c.canGoForward);
}

INSTANTIATE_TEST_SUITE_P(
    Walks, ViewHistoryWalkTest,
    ::testing::Values(WalkCase{"Fresh", "", 0, false, false},
                      WalkCase{"BackAtStartDoesNothing", "BB", 0, false, false},
                      WalkCase{"ForwardAtEndDoesNothing", "P1F", 1, true, false},
                      WalkCase{"Push", "P1P2", 2, true, false},
                      WalkCase{"BackOnce", "P1P2B", 1, true, true},
                      WalkCase{"BackToStart", "P1P2BB", 0, false, true},
                      WalkCase{"BackPastStart", "P1P2BBB", 0, false, true},
                      WalkCase{"BackAndForward", "P1P2BBFF", 2, true, false},
                      WalkCase{"ForwardPastEnd", "P1P2BFF", 2, true, false},
                      // A step after Back drops what Forward would have given.
                      WalkCase{"PushAfterBackDrops", "P1P2P3BBP4", 4, true, false},
                      WalkCase{"DroppedStepsAreGone", "P1P2P3BBP4BF", 4, true, false},
                      WalkCase{"BackAfterDropSkipsThem", "P1P2P3BBP4B", 1, true, true},
                      // The start views again are one more step, and Back undoes it.
                      WalkCase{"StartViewsAgain", "P1P2P0", 0, true, false},
                      WalkCase{"BackFromTheStartViews", "P1P2P0B", 2, true, true},
                      WalkCase{"StartViewsAfterBackDrop", "P1P2BP0", 0, true, false},
                      WalkCase{"StartViewsThenBackTwice", "P1P2BP0BB", 0, false, true},
                      // A step equal to the current one is no step.
                      WalkCase{"StartViewsAtStartAreNoStep", "P0", 0, false, false},
                      WalkCase{"RepeatedPushIsOneStep", "P1P1B", 0, false, true},
                      WalkCase{"SamePushKeepsForward", "P1P2BP1", 1, true, true}),
    [](const ::testing::TestParamInfo<WalkCase>& info) { return info.param.name; });

TEST(ViewHistoryTest, ForgetsTheOldestStepsBeyondItsBound) {
  TViewHistory history(Step(0));
  const size_t pushes = TViewHistory::MaxSteps + 5;
  for (size_t i = 1; i <= pushes; ++i)
    history.Push(TViewStep{TPlaneView{.XMin = 0, .XMax = double(i), .YMax = 1, .YMin = 0},
                           Step(0).JuliaView});
  size_t backs = 0;
  while (history.Back()) ++backs;
  EXPECT_EQ(backs, TViewHistory::MaxSteps - 1);
  // The oldest step kept; the start views can still be pushed.
  EXPECT_EQ(history.Current().ParamView.XMax, double(pushes - backs));
  history.Push(Step(0));
  EXPECT_EQ(history.Current(), Step(0));
}

}  // namespace
