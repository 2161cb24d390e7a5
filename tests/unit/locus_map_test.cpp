// The map of the locus over the parameter pane, with a fake per-pixel test that counts its
// calls and can hold them at a gate: what the map shows, in which order it arrives, what
// becomes of a computation the map abandons, and its workers.

#include "model/locus_map.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <ostream>
#include <system_error>
#include <thread>
#include <vector>

#include "model/locus_map_depth.h"
#include "placeholder_locus.h"
#include "support/wait_for.h"

namespace {

using V = TLocusVerdict;

// A test of one b by a rule of the test's choosing. While the gate is shut, calls for the b
// that `Held` selects wait at it: until it opens, or (if the fake honours it) until the stop.
class TFakeTest {
 public:
  std::function<V(double, double)> Rule = [](double re, double im) {
    return std::sin(40 * re) * std::cos(30 * im) > 0 ? V::Member : V::Outside;
  };
  std::function<bool(double, double)> Held = [](double, double) { return true; };
  bool HonoursStop = true;

  TLocusPixelTest AsTest() {
    return [this](double re, double im, int depth, double pixel, const std::atomic<bool>& stop) {
      {
        const std::lock_guard lock(Lock);
        Pixels.push_back(pixel);
      }
      return Call(re, im, depth, stop);
    };
  }

  void Shut() {
    const std::lock_guard lock(Lock);
    Open = false;
  }
  void Release() {
    {
      const std::lock_guard lock(Lock);
      Open = true;
    }
    Gate.notify_all();
  }

  std::atomic<int> Entered{0}, Exited{0}, Waiting{0}, HeldCalls{0};
  std::atomic<int> MinDepth{1 << 30}, MaxDepth{-1};
  // The pixel sides the calls were given; read once the workers are done.
  std::vector<double> Pixels;

 private:
  V Call(double re, double im, int depth, const std::atomic<bool>& stop) {
    ++Entered;
    MinDepth = std::min(MinDepth.load(), depth);
    MaxDepth = std::max(MaxDepth.load(), depth);
    V verdict = Rule(re, im);
    if (Held(re, im)) {
      ++HeldCalls;
      std::unique_lock lock(Lock);
      if (!Open) {
        ++Waiting;
        // The stop comes without a notification: it is looked at now and then.
        while (!Open && !(HonoursStop && stop)) Gate.wait_for(lock, std::chrono::milliseconds(1));
        --Waiting;
        if (!Open) verdict = V::Undecided;
      }
    }
    ++Exited;
    return verdict;
  }

  std::mutex Lock;
  std::condition_variable Gate;
  bool Open = true;
};

// Drains until the map is complete; `check` sees the map after every drain that took
// something in. Returns the damaged rectangles.
std::vector<TPaneRect> DrainToCompletion(
    TLocusMap& map, const std::function<void()>& check = [] {}) {
  std::vector<TPaneRect> damaged;
  WaitFor([&] {
    const std::vector<TPaneRect> d = map.Drain();
    if (!d.empty()) {
      damaged.insert(damaged.end(), d.begin(), d.end());
      check();
    }
    return map.Complete();
  });
  return damaged;
}

int KnownPixels(const TLocusMap& map) {
  int known = 0;
  for (int y = 0; y < map.Height(); ++y)
    for (int x = 0; x < map.Width(); ++x) known += map.KnownStep(x, y) != 0;
  return known;
}

// The pixels known exactly, each with the verdict of its own b.
int ExactPixels(const TLocusMap& map, const TPlaneView& view, const TFakeTest& fake) {
  const TPaneSize pane{double(map.Width()), double(map.Height())};
  int exact = 0;
  for (int y = 0; y < map.Height(); ++y)
    for (int x = 0; x < map.Width(); ++x) {
      const TPlanePoint b = PickPoint(view, pane, x, y);
      exact += map.KnownStep(x, y) == 1 && map.Verdict(x, y) == fake.Rule(b.Re, b.Im);
    }
  return exact;
}

int MemberPixels(const TLocusMap& map) {
  int members = 0;
  for (int y = 0; y < map.Height(); ++y)
    for (int x = 0; x < map.Width(); ++x) members += map.Member(x, y);
  return members;
}

TEST(PlaceholderLocusTestTest, TheRingBetweenTheTwoGuideCircles) {
  const std::atomic<bool> stop{false};
  const struct {
    double re, im;
    V verdict;
  } cases[] = {
      {0, 0, V::Outside},    {0.7, 0, V::Outside},          {0.5, 0.5, V::Member},
      {0, -0.71, V::Member}, {0.999, 0, V::Member},         {1, 0, V::Outside},
      {0, 1.5, V::Outside},  {std::nan(""), 0, V::Outside},
  };
  for (const auto& c : cases)
    EXPECT_EQ(PlaceholderLocusTest(c.re, c.im, 24, 0.005, stop), c.verdict) << c.re << " " << c.im;
}

struct CompleteCase {
  TPlaneView view;
  int width, height, threads;
  friend void PrintTo(const CompleteCase& c, std::ostream* os) {
    *os << c.width << "x" << c.height << " pane of " << c.view.XMin << " .. " << c.view.XMax
        << " by " << c.view.YMax << " .. " << c.view.YMin << ", " << c.threads << " threads";
  }
};

class LocusMapCompleteTest : public ::testing::TestWithParam<CompleteCase> {};

// Every pixel is tested once, at the depth for the pane's pixels, and shows the verdict of its
// own b, the one picking it gives; the damaged rectangles lie in the pane and cover it; then
// the workers sleep.
TEST_P(LocusMapCompleteTest, ShowsEveryPixelsOwnVerdict) {
  const CompleteCase& c = GetParam();
  TFakeTest fake;
  TLocusMap map(fake.AsTest(), c.threads);
  ASSERT_TRUE(map.Start(c.view, c.width, c.height));
  const std::vector<TPaneRect> damaged = DrainToCompletion(map);
  EXPECT_FALSE(map.Busy());
  ASSERT_EQ(map.Width(), c.width);
  ASSERT_EQ(map.Height(), c.height);
  const TPaneSize pane{double(c.width), double(c.height)};
  std::vector<int> covered(size_t(c.width) * size_t(c.height), 0);
  for (const TPaneRect& r : damaged) {
    ASSERT_TRUE(0 <= r.Left && r.Left < r.Right && r.Right <= c.width);
    ASSERT_TRUE(0 <= r.Top && r.Top < r.Bottom && r.Bottom <= c.height);
    for (int y = r.Top; y < r.Bottom; ++y)
      for (int x = r.Left; x < r.Right; ++x) ++covered[size_t(y) * size_t(c.width) + size_t(x)];
  }
  int wrong = 0, uncovered = 0;
  for (int y = 0; y < c.height; ++y)
    for (int x = 0; x < c.width; ++x) {
      const TPlanePoint b = PickPoint(c.view, pane, x, y);
      wrong += map.KnownStep(x, y) != 1 || map.Verdict(x, y) != fake.Rule(b.Re, b.Im) ||
               map.VerdictRow(y)[x] != uint8_t(map.Verdict(x, y));
      uncovered += covered[size_t(y) * size_t(c.width) + size_t(x)] == 0;
    }
  EXPECT_EQ(wrong, 0);
  // The rows the overlay paints from: none outside the map.
  EXPECT_EQ(map.VerdictRow(-1), nullptr);
  EXPECT_EQ(map.VerdictRow(c.height), nullptr);
  EXPECT_EQ(uncovered, 0);
  EXPECT_EQ(fake.Entered, c.width * c.height);
  if (c.width * c.height > 0) {
    const double pixel = LocusMapPixel(c.view, pane);
    const int depth = LocusMapDepth(pixel);
    EXPECT_EQ(map.Depth(), depth);
    EXPECT_EQ(fake.MinDepth, depth);
    EXPECT_EQ(fake.MaxDepth, depth);
    EXPECT_EQ(std::count(fake.Pixels.begin(), fake.Pixels.end(), pixel), c.width * c.height);
  }
  // Complete, the workers go back to sleep, and draining finds nothing more.
  WaitFor([&] { return map.RunningWorkers() == 0; });
  EXPECT_TRUE(map.Drain().empty());
  EXPECT_EQ(fake.Entered, c.width * c.height);
}

INSTANTIATE_TEST_SUITE_P(Panes, LocusMapCompleteTest,
                         ::testing::Values(
                             // The default parameter pane.
                             CompleteCase{{-1, 1, 1, -1}, 400, 400, 4},
                             // A reversed view, in a pane of no multiple of a block or a tile.
                             CompleteCase{{0.7, 0.3, -0.1, 0.2}, 37, 23, 3},
                             // One worker; a pane wider than high, zoomed in.
                             CompleteCase{{-0.6, -0.5, 0.6, 0.56}, 129, 52, 1},
                             // A single pixel, and a pane without any.
                             CompleteCase{{-1, 1, 1, -1}, 1, 1, 2},
                             CompleteCase{{-1, 1, 1, -1}, 0, 5, 2}));

// While the workers are held at the first sample of a finer level, every coarser sample is in:
// each pixel shows the sample of its block at that level (the block of a coarser sample keeps
// its coarser step), and only those samples are exact.
TEST(LocusMapTest, CoarseSamplesArriveBeforeFinerOnes) {
  for (const int step : {8, 2}) {
    SCOPED_TRACE(step);
    const TPlaneView view{.XMin = -1, .XMax = 1, .YMax = 0.7, .YMin = -0.7};
    const int width = 100, height = 70;
    const TPaneSize pane{double(width), double(height)};
    // The b of the samples of this level and coarser: PickPoint gives them exactly.
    std::vector<std::pair<double, double>> samples;
    for (int y = 0; y < height; y += step)
      for (int x = 0; x < width; x += step) {
        const TPlanePoint b = PickPoint(view, pane, x, y);
        samples.emplace_back(b.Re, b.Im);
      }
    TFakeTest fake;
    fake.Held = [&samples](double re, double im) {
      return std::find(samples.begin(), samples.end(), std::pair{re, im}) == samples.end();
    };
    fake.Shut();
    const int threads = 2;
    TLocusMap map(fake.AsTest(), threads);
    ASSERT_TRUE(map.Start(view, width, height));
    WaitFor([&] { return fake.Waiting == threads; });
    // Nothing reaches the queue while both are held: a few drains take in all there is.
    for (int i = 0; i < 3; ++i) map.Drain();
    int wrong = 0;
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x) {
        const bool sample = x % step == 0 && y % step == 0;
        const TPlanePoint b = PickPoint(view, pane, x - x % step, y - y % step);
        // The block of an 8-grid sample stays that sample's at the level of 2.
        const int block = x % 8 < step && y % 8 < step ? 8 : step;
        wrong += map.KnownStep(x, y) != (sample ? 1 : block) ||
                 map.Verdict(x, y) != fake.Rule(b.Re, b.Im) ||
                 map.VerdictRow(y)[x] != uint8_t(fake.Rule(b.Re, b.Im));
      }
    EXPECT_EQ(wrong, 0);
    EXPECT_TRUE(map.Busy());
    fake.Release();
    DrainToCompletion(map);
    EXPECT_EQ(ExactPixels(map, view, fake), width * height);
  }
}

// A coarse tile that comes in after the finer tiles around it shows its blocks only where
// nothing finer is known: here, nowhere.
TEST(LocusMapTest, ALateCoarseTileCoversNothingFiner) {
  const TPlaneView view{.XMin = -1, .XMax = 1, .YMax = 0.7, .YMin = -0.7};
  const int width = 100, height = 70;
  const TPaneSize pane{double(width), double(height)};
  const TPlanePoint first = PickPoint(view, pane, 0, 0);
  TFakeTest fake;
  fake.Held = [first](double re, double im) { return re == first.Re && im == first.Im; };
  fake.Shut();
  TLocusMap map(fake.AsTest(), 2);
  ASSERT_TRUE(map.Start(view, width, height));
  // The other worker computes every other tile meanwhile; they are all taken in. Only the 64
  // samples of the held tile, the top-left 64 x 64 pixels' 8-grid, are not known.
  const int held = 64;
  WaitFor([&] { return fake.Exited == width * height - held && map.RunningWorkers() == 1; });
  WaitFor([&] {
    map.Drain();
    return KnownPixels(map) >= width * height - held;
  });
  EXPECT_EQ(map.KnownStep(0, 0), 0);
  EXPECT_EQ(map.KnownStep(56, 56), 0);
  EXPECT_EQ(map.KnownStep(1, 1), 1);
  fake.Release();
  DrainToCompletion(map);
  EXPECT_EQ(ExactPixels(map, view, fake), width * height);
}

// Two views far apart: every b of the first is a member, none of the second.
constexpr TPlaneView Left{.XMin = -3, .XMax = -2, .YMax = 1, .YMin = 0},
    Right{.XMin = 2, .XMax = 3, .YMax = 1, .YMin = 0};
constexpr int Side = 80;

TFakeTest& MembersLeftOfZero(TFakeTest& fake) {
  fake.Rule = [](double re, double) { return re < 0 ? V::Member : V::Outside; };
  return fake;
}

// The first computation is finished but not yet drained when the view changes, or when the
// map is stopped and started anew: none of its tiles reaches the new map.
TEST(LocusMapTest, FinishedTilesOfAnOldViewAreDropped) {
  for (const bool stopFirst : {false, true}) {
    SCOPED_TRACE(stopFirst);
    TFakeTest fake;
    MembersLeftOfZero(fake);
    fake.Held = [](double re, double) { return re > 0; };
    const int threads = 3;
    TLocusMap map(fake.AsTest(), threads);
    ASSERT_TRUE(map.Start(Left, Side, Side));
    WaitFor([&] { return fake.Exited == Side * Side && map.RunningWorkers() == 0; });
    // The new view's samples wait at the gate, so that whatever the drain takes in is old.
    fake.Shut();
    if (stopFirst) map.Stop();
    ASSERT_TRUE(map.Start(Right, Side, Side));
    EXPECT_TRUE(map.Drain().empty());
    EXPECT_EQ(KnownPixels(map), 0);
    fake.Release();
    DrainToCompletion(map, [&] { ASSERT_EQ(MemberPixels(map), 0); });
    EXPECT_EQ(KnownPixels(map), Side * Side);
    EXPECT_EQ(MemberPixels(map), 0);
  }
}

// The view changes while every worker is inside a test of the old one; that test, given no
// heed to the stop, still returns its verdict: the old tiles are abandoned at once (no more
// old b are tested) and never shown.
TEST(LocusMapTest, TilesInFlightOfAnOldViewAreAbandoned) {
  TFakeTest fake;
  MembersLeftOfZero(fake);
  fake.Held = [](double re, double) { return re < 0; };
  fake.HonoursStop = false;
  fake.Shut();
  const int threads = 3;
  TLocusMap map(fake.AsTest(), threads);
  ASSERT_TRUE(map.Start(Left, Side, Side));
  WaitFor([&] { return fake.Waiting == threads; });
  ASSERT_TRUE(map.Start(Right, Side, Side));
  fake.Release();
  DrainToCompletion(map, [&] { ASSERT_EQ(MemberPixels(map), 0); });
  EXPECT_EQ(KnownPixels(map), Side * Side);
  EXPECT_EQ(MemberPixels(map), 0);
  EXPECT_EQ(fake.HeldCalls, threads);
}

// With every worker held inside the test, draining returns at once, with nothing.
TEST(LocusMapTest, DrainDoesNotWaitForTheWorkers) {
  TFakeTest fake;
  fake.Shut();
  const int threads = 2;
  TLocusMap map(fake.AsTest(), threads);
  ASSERT_TRUE(map.Start(Left, Side, Side));
  WaitFor([&] { return fake.Waiting == threads; });
  for (int i = 0; i < 100; ++i) EXPECT_TRUE(map.Drain().empty());
  EXPECT_TRUE(map.Busy());
  EXPECT_FALSE(map.Complete());
  fake.Release();
  DrainToCompletion(map);
  EXPECT_EQ(KnownPixels(map), Side * Side);
}

// Destroyed while every worker is inside the test: the stop ends the tests, the destructor
// joins the workers, and no further b is tested.
TEST(LocusMapTest, DestructorStopsAndJoinsWorkInFlight) {
  TFakeTest fake;
  fake.Shut();
  const int threads = 3;
  auto map = std::make_unique<TLocusMap>(fake.AsTest(), threads);
  ASSERT_TRUE(map->Start(Left, Side, Side));
  WaitFor([&] { return fake.Waiting == threads; });
  map.reset();
  EXPECT_EQ(fake.Entered, threads);
  EXPECT_EQ(fake.Exited, threads);
}

// The same view and size again change nothing; a new size, or a start after a stop, starts
// anew; a stopped map has no pixels.
TEST(LocusMapTest, StartsAnewOnlyForAnotherViewOrSize) {
  TFakeTest fake;
  TLocusMap map(fake.AsTest(), 2);
  EXPECT_FALSE(map.Busy());
  EXPECT_FALSE(map.Complete());
  ASSERT_TRUE(map.Start(Left, 20, 10));
  DrainToCompletion(map);
  EXPECT_FALSE(map.Start(Left, 20, 10));
  EXPECT_TRUE(map.Complete());
  EXPECT_EQ(fake.Entered, 200);

  ASSERT_TRUE(map.Start(Left, 20, 11));
  EXPECT_EQ(KnownPixels(map), 0);
  DrainToCompletion(map);
  EXPECT_EQ(fake.Entered, 200 + 220);

  map.Stop();
  EXPECT_FALSE(map.Busy());
  EXPECT_FALSE(map.Complete());
  EXPECT_EQ(map.Width(), 0);
  EXPECT_EQ(map.KnownStep(0, 0), 0);
  EXPECT_FALSE(map.Member(0, 0));
  EXPECT_TRUE(map.Drain().empty());
  ASSERT_TRUE(map.Start(Left, 20, 11));
  DrainToCompletion(map);
  EXPECT_EQ(fake.Entered, 200 + 220 + 220);
}

// The system starts fewer workers than asked, or none: the map is computed all the same, on
// the workers that started, or on the window's thread, one row of a tile's samples each
// Drain, so that no Drain takes long.
TEST(LocusMapTest, WorkersThatCannotStartLeaveTheMapToTheOthersOrTheWindow) {
  for (const int starts : {0, 1}) {
    SCOPED_TRACE(starts);
    TFakeTest fake;
    const auto tries = std::make_shared<std::atomic<int>>(0);
    const TThreadStarter starter = [starts, tries](std::function<void()> body) {
      if (tries->fetch_add(1) >= starts)
        throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again));
      return std::thread(std::move(body));
    };
    TLocusMap map(fake.AsTest(), 4, {}, starter);
    const TPlaneView view{-1, 1, 0.7, -0.7};
    const int width = 100, height = 70;
    ASSERT_TRUE(map.Start(view, width, height));
    EXPECT_EQ(map.StartedWorkers(), starts);
    int most = 0, drains = 0;
    while (map.Busy() && drains < 100000) {
      // Without workers, the map always has something for the next Drain.
      if (starts == 0) {
        ASSERT_TRUE(map.NeedsDrain());
      }
      const int before = fake.Entered;
      map.Drain();
      most = std::max(most, fake.Entered - before);
      ++drains;
      if (starts > 0) std::this_thread::yield();
    }
    ASSERT_TRUE(map.Complete());
    EXPECT_EQ(ExactPixels(map, view, fake), width * height);
    EXPECT_EQ(fake.Entered, width * height);
    // On the window's thread, a Drain tests at most one row of a finest tile (32 pixels).
    if (starts == 0) {
      EXPECT_LE(most, 32);
    }
    EXPECT_FALSE(map.NeedsDrain());
  }
}

}  // namespace
