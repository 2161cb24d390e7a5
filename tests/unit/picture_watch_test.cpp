// The rest rule of the picture watch on its own: batches reported to it as the kernel reports
// them, on the test's clock, with a pane of given lit pixels and area.

#include "model/picture_watch.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>

namespace {

using namespace std::chrono_literals;

class PictureWatchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Watch.Now = [this] { return Time; };
  }
  // One batch a hundredth of a second after the last, as the watch asks for it: watched or not,
  // reporting growth (a pixel of the background lit) or not and the points landed (when
  // watched). Whether it was watched.
  bool Batch(bool grew, uint64_t landed) {
    Time += 10ms;
    const bool watched = Watch.WatchNext();
    Watch.BatchEnded(watched, TPlotWatch{watched && grew, watched ? landed : 0}, [this] {
      ++Counts;
      return Pane;
    });
    return watched;
  }
  // Quiet batches landing `landed` points each until the watch rests: the number of batches, or
  // -1 if it has not rested after `limit` of them.
  int QuietBatchesUntilRest(uint64_t landed, int limit) {
    for (int i = 1; i <= limit; ++i) {
      Batch(false, landed);
      if (Watch.AtRest()) return i;
    }
    return -1;
  }

  TPictureWatch Watch;
  TPictureWatch::Clock::time_point Time{};
  TPictureWatch::TPaneCount Pane{50, 200000};
  int Counts = 0;
};

// A second of quiet batches comes first; then as many landings as the pane needs: its area, or a
// thousand for each lit pixel where that is more. The landings of the whole quiet spell count.
TEST_F(PictureWatchTest, RestsAfterAQuietSecondOnceEnoughPointsHaveLanded) {
  struct Case {
    const char* Name;
    TPictureWatch::TPaneCount Pane;
    uint64_t LandedPerBatch;
    int Batches;  // until rest, counted from the first quiet batch
  };
  const Case cases[] = {
      // Cantor dust: few lit pixels, many landings; the second is what it waits for.
      {"finished", {50, 200000}, 10000, 101},
      // Few lit pixels and few landings: the pane's area is what it waits for.
      {"sparse", {5, 200000}, 1000, 200},
      // Many lit pixels: a thousand landings each.
      {"dense", {30000, 200000}, 10000, 3000},
      // The area decides where the lit pixels would ask for fewer.
      {"area", {100, 200000}, 500, 400},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    Watch.PaneCleared();
    Pane = c.Pane;
    Counts = 0;
    Batch(true, c.LandedPerBatch);
    // Growth starts a second of unwatched batches, which count nothing.
    for (int i = 0; i < 99; ++i) {
      EXPECT_FALSE(Watch.WatchNext());
      Batch(false, c.LandedPerBatch);
    }
    EXPECT_FALSE(Watch.AtRest());
    EXPECT_EQ(QuietBatchesUntilRest(c.LandedPerBatch, 10000), c.Batches);
    // The pane was counted once, when the quiet second had passed.
    EXPECT_EQ(Counts, 1);
  }
}

// A deep zoom where a point lands now and then: however long the quiet spells, the watch does
// not rest while the landings since the last growth are fewer than the pane's area; and a new
// pixel starts the count again.
TEST_F(PictureWatchTest, SparsePaneKeepsRenderingWhileItGainsPoints) {
  Pane = {3, 200000};
  for (int spell = 0; spell < 5; ++spell) {
    // Ten seconds of watched batches that light nothing, a point in every batch.
    EXPECT_EQ(QuietBatchesUntilRest(1, 1000), -1);
    Batch(true, 1);  // a new pixel lit
    EXPECT_FALSE(Watch.AtRest());
  }
  // Watched all the while the spell lasts: every batch is watched until one lights a pixel.
  EXPECT_FALSE(Watch.WatchNext());
  EXPECT_EQ(QuietBatchesUntilRest(1, 99), -1);
  Batch(false, 1);
  EXPECT_TRUE(Watch.WatchNext());
  // One pane count in each spell that outlasted its second.
  EXPECT_EQ(Counts, 5);
  // Once a whole pane's worth of points has landed without lighting a pixel, it rests.
  EXPECT_GT(QuietBatchesUntilRest(1000, 1000), 0);
}

// A pane where no point lands at all is not known to be finished: it never rests.
TEST_F(PictureWatchTest, PaneWhereNothingLandsNeverRests) {
  Pane = {0, 200000};
  EXPECT_EQ(QuietBatchesUntilRest(0, 3000), -1);
}

// Input wakes the watch for a second afresh; the points landed since the last growth still
// count, since the picture is the one they landed in. Clearing the pane drops them.
TEST_F(PictureWatchTest, WakeKeepsTheLandingsAndClearingDropsThem) {
  Pane = {50, 200000};
  ASSERT_GT(QuietBatchesUntilRest(10000, 1000), 0);
  Watch.Wake();
  EXPECT_FALSE(Watch.AtRest());
  EXPECT_TRUE(Watch.WatchNext());
  EXPECT_EQ(QuietBatchesUntilRest(0, 1000), 101);

  Watch.PaneCleared();
  EXPECT_FALSE(Watch.AtRest());
  EXPECT_TRUE(Watch.WatchNext());
  EXPECT_EQ(QuietBatchesUntilRest(0, 1000), -1);
  EXPECT_EQ(QuietBatchesUntilRest(2000, 1000), 100);
}

// A picture that keeps growing: one batch in a second is watched, and it never rests.
TEST_F(PictureWatchTest, PictureThatKeepsGrowingIsWatchedOnceASecond) {
  int watched = 0;
  for (int i = 0; i < 1000; ++i) {
    watched += Batch(true, 10000);
    EXPECT_FALSE(Watch.AtRest());
  }
  EXPECT_EQ(watched, 10);
  EXPECT_EQ(Counts, 0);
}

}  // namespace
