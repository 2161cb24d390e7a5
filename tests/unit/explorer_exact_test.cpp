// The exact picture of the Julia pane in the model: shown, the pane is the engine's exact picture
// of b, the Julia view and the pane's size, in halves or plain as the colour mode says, once its
// pieces are drained; a pick, a zoom, the history, Go to and the dialog's colour mode start it
// afresh, and no piece of an abandoned picture reaches the pane; a pick's first paint is the
// chaos game's first batch, and no batch runs after it; complete, the idle step rests; hidden,
// the pane is the chaos game's, byte for byte.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "engine/digit_generator.h"
#include "engine/exact_renderer.h"
#include "explorer_fixture.h"
#include "model/explorer.h"

namespace {

using namespace std::chrono_literals;

constexpr uint8_t Yellow = 251;

class ExactModelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Explorer.SetExactMaker(3, [this] { ++Notices; });
  }
  // Idle steps, as the loop makes them (sleeping while there is nothing to take in), until the
  // picture is complete and the model rests; a few seconds at most.
  void DrainUntilComplete() {
    const auto deadline = std::chrono::steady_clock::now() + 20s;
    while (!Explorer.AtRest()) {
      ASSERT_LT(std::chrono::steady_clock::now(), deadline) << "the picture never completes";
      if (!Explorer.IdleStep()) std::this_thread::sleep_for(1ms);
      Explorer.TakeDamage();
      Explorer.PaintDelivered();
    }
  }
  // The Julia pane's pixels that differ from the engine's exact picture of the same b, view and
  // size, drawn in one go on this thread.
  int Mismatches() {
    const TPaneLayout& l = Explorer.Layout();
    const TExactStyle style = Explorer.ColorMode() ? TExactStyle::Halves : TExactStyle::Plain;
    const TExactRenderer renderer({Explorer.BRe(), Explorer.BIm()}, Explorer.JuliaView(),
                                  l.JuliaWidth, l.JuliaHeight, style);
    TExactPicture picture = renderer.NewPicture();
    renderer.Render(picture);
    const TRect pane = l.JuliaPane();
    int wrong = 0;
    for (int y = 0; y < l.JuliaHeight; ++y)
      for (int x = 0; x < l.JuliaWidth; ++x) {
        const uint8_t marks = picture.MarksAt(x, y);
        const uint8_t want = marks == 0                    ? White
                             : style == TExactStyle::Plain ? Black
                             : marks == FirstHalfMark      ? Green
                             : marks == SecondHalfMark     ? Red
                                                           : Yellow;
        wrong += IndexAt(*Explorer.Image(), pane.left + x, pane.top + y) != want;
      }
    return wrong;
  }
  // How many Julia pane pixels show each colour.
  struct TCounts {
    int White = 0, Black = 0, Green = 0, Red = 0, Yellow = 0;
  };
  TCounts Counts() {
    TCounts c;
    const TRect pane = Explorer.Layout().JuliaPane();
    for (int y = pane.top; y < pane.bottom; ++y)
      for (int x = pane.left; x < pane.right; ++x) switch (IndexAt(*Explorer.Image(), x, y)) {
          case White:
            ++c.White;
            break;
          case Black:
            ++c.Black;
            break;
          case Green:
            ++c.Green;
            break;
          case Red:
            ++c.Red;
            break;
          case Yellow:
            ++c.Yellow;
            break;
          default:
            break;
        }
    return c;
  }

  TExplorer Explorer;
  std::atomic<int> Notices{0};
};

// Picked b across the pane: sets apart (0.3, the Cantor set), touching and overlapping, and one
// whose picture lies mostly outside the default view's centre.
TEST_F(ExactModelTest, ThePaneIsTheEnginesExactPictureInHalvesAndPlain) {
  Explorer.ShowExact(true);
  EXPECT_TRUE(Explorer.ExactShown());
  struct TCase {
    double Re, Im;
  };
  for (const TCase b : {TCase{0.5, 0.5}, TCase{0.3, 0}, TCase{-0.4, 0.55}, TCase{0.45, -0.6}}) {
    SCOPED_TRACE(testing::Message() << "b = " << b.Re << " + " << b.Im << "i");
    Explorer.SetParameter(b.Re, b.Im);
    DrainUntilComplete();
    EXPECT_EQ(Mismatches(), 0);
  }
  EXPECT_GT(Notices.load(), 0) << "the workers never told the window";

  // The twindragon's halves: both colours and their overlap, where the halves touch.
  Explorer.SetParameter(0.5, 0.5);
  DrainUntilComplete();
  const TCounts halves = Counts();
  EXPECT_GT(halves.Green, 1000);
  EXPECT_GT(halves.Red, 1000);
  EXPECT_GT(halves.Yellow, 10);
  EXPECT_EQ(halves.Black, 0);

  // The dialog's colour mode draws it plain, in black.
  ASSERT_TRUE(Explorer.SetParameters(With(Explorer, [](TParamValues& v) { v.ColorMode = false; })));
  EXPECT_FALSE(Explorer.ExactPicture()->Complete());
  DrainUntilComplete();
  EXPECT_EQ(Mismatches(), 0);
  const TCounts plain = Counts();
  EXPECT_EQ(plain.Black, halves.Green + halves.Red + halves.Yellow);
  EXPECT_EQ(plain.Green + plain.Red + plain.Yellow, 0);
}

TEST_F(ExactModelTest, PicksViewsTheHistoryGoToAndSizesStartItAfresh) {
  Explorer.ShowExact(true);
  Explorer.PickParameter(300, 120);
  DrainUntilComplete();
  EXPECT_EQ(Mismatches(), 0);
  uint64_t generation = Explorer.ExactPicture()->Generation();
  const auto restarted = [&] {
    const uint64_t now = Explorer.ExactPicture()->Generation();
    return std::exchange(generation, now) != now;
  };

  // A pick's picture starts once its first batch is drawn.
  Explorer.PickParameter(250, 150);
  DrainUntilComplete();
  EXPECT_TRUE(restarted());
  EXPECT_EQ(Mismatches(), 0);

  // A zoom of the Julia pane onto its middle, and the wheel.
  Select(Explorer, 560, 120, 700);
  ASSERT_TRUE(Explorer.Zoom());
  EXPECT_TRUE(restarted());
  DrainUntilComplete();
  EXPECT_EQ(Mismatches(), 0);
  ASSERT_TRUE(Explorer.WheelZoom(TPoint{650, 200}, true));
  EXPECT_TRUE(restarted());
  DrainUntilComplete();
  EXPECT_EQ(Mismatches(), 0);

  // Back to the zoom's view, and a zoom of the parameter pane, which rebuilds the whole image.
  ASSERT_TRUE(Explorer.Back());
  EXPECT_TRUE(restarted());
  DrainUntilComplete();
  EXPECT_EQ(Mismatches(), 0);
  Select(Explorer, 100, 100, 300);
  ASSERT_TRUE(Explorer.Zoom());
  DrainUntilComplete();
  EXPECT_EQ(Mismatches(), 0) << "the rebuilt image lost the picture";

  const TGoToTarget target{0.35, 0.65,
                           TPlaneView{.XMin = -1, .XMax = 2, .YMax = 1.5, .YMin = -0.9}};
  ASSERT_TRUE(Explorer.GoTo(target));
  EXPECT_TRUE(restarted());
  DrainUntilComplete();
  EXPECT_EQ(Explorer.BRe(), 0.35);
  EXPECT_EQ(Mismatches(), 0);

  ASSERT_TRUE(Explorer.SetParameters(With(Explorer, [](TParamValues& v) {
    v.JuliaWidth = 300;
    v.JuliaHeight = 200;
  })));
  EXPECT_TRUE(restarted());
  DrainUntilComplete();
  EXPECT_EQ(Explorer.ExactPicture()->Request().Width, 300);
  EXPECT_EQ(Mismatches(), 0);

  // The same b again draws nothing anew: the picture it has is shown at once, after the first
  // batch.
  Explorer.SetParameter(0.35, 0.65);
  EXPECT_TRUE(Explorer.IdleStep());
  Explorer.IdleStep();
  EXPECT_FALSE(restarted());
  EXPECT_TRUE(Explorer.AtRest());
  EXPECT_EQ(Mismatches(), 0);
}

// b = 0.6 + 0.6i, whose exact picture takes a while, is abandoned for b = 0.3 at once and again
// after some of its pieces are drawn; the pane is 0.3's, whatever the old workers still finish.
TEST_F(ExactModelTest, NoPieceOfAnAbandonedPictureReachesThePane) {
  Explorer.ShowExact(true);
  for (const auto wait : {0ms, 20ms}) {
    Explorer.SetParameter(0.6, 0.6);
    const auto until = std::chrono::steady_clock::now() + wait;
    while (std::chrono::steady_clock::now() < until) Explorer.IdleStep();
    Explorer.SetParameter(0.3, 0);
    DrainUntilComplete();
    EXPECT_EQ(Mismatches(), 0);
    // The old picture's workers go on until they look at their token; nothing of theirs shows.
    const auto later = std::chrono::steady_clock::now() + 50ms;
    while (std::chrono::steady_clock::now() < later) Explorer.IdleStep();
    EXPECT_EQ(Mismatches(), 0);
  }
}

// A pick's first paint is the chaos game's first batch, as without the exact picture: at the
// first step, with the status line, at once; every pixel it lights is one of the exact
// picture's. The exact picture then replaces it, and no batch runs after the first: once
// complete, the pane is the engine's exact picture and the orbit is where that batch left it.
TEST_F(ExactModelTest, APickShowsTheChaosGamesFirstBatchAtOnceThenTheExactPicture) {
  Explorer.ShowExact(true);
  DrainUntilComplete();
  Explorer.TakeDamage();
  Explorer.PaintDelivered();
  ASSERT_TRUE(Explorer.Handshake().PickReady);

  Explorer.PickParameter(300, 120);
  const double re = Explorer.BRe();
  EXPECT_FALSE(Explorer.Handshake().PickReady);
  EXPECT_FALSE(Explorer.PaintDraws()) << "the old picture stays on the screen until then";
  // Until the first batch is on the screen, a move picks nothing.
  Explorer.MovePointer(TPoint{200, 200});
  EXPECT_EQ(Explorer.BRe(), re);

  EXPECT_TRUE(Explorer.IdleStep());
  const TDamage damage = Explorer.TakeDamage();
  EXPECT_TRUE(damage.IsUrgent());
  EXPECT_TRUE(Explorer.PaintDraws());
  const double zRe = Explorer.Orbit().ZRe, zIm = Explorer.Orbit().ZIm;
  EXPECT_TRUE(zRe != 0 || zIm != 0) << "the first batch ran";
  {
    const TPaneLayout& l = Explorer.Layout();
    const TExactRenderer renderer({Explorer.BRe(), Explorer.BIm()}, Explorer.JuliaView(),
                                  l.JuliaWidth, l.JuliaHeight,
                                  Explorer.ColorMode() ? TExactStyle::Halves : TExactStyle::Plain);
    TExactPicture picture = renderer.NewPicture();
    renderer.Render(picture);
    const TRect pane = l.JuliaPane();
    int points = 0, beyond = 0;
    for (int y = 0; y < l.JuliaHeight; ++y)
      for (int x = 0; x < l.JuliaWidth; ++x) {
        if (IndexAt(*Explorer.Image(), pane.left + x, pane.top + y) == White) continue;
        ++points;
        beyond += picture.MarksAt(x, y) == 0;
      }
    EXPECT_GT(points, 0);
    EXPECT_EQ(beyond, 0);
  }
  Explorer.PaintDelivered();
  EXPECT_TRUE(Explorer.Handshake().PickReady);

  DrainUntilComplete();
  EXPECT_EQ(Mismatches(), 0);
  EXPECT_EQ(Explorer.Orbit().ZRe, zRe);
  EXPECT_EQ(Explorer.Orbit().ZIm, zIm);
}

// Near the unit circle the walk is a million depths deep, so a coarse piece takes seconds:
// the window's thread gives it back to the workers within a few milliseconds and goes back to
// its input (it used to hold the window for the whole walk), and the next pick draws as ever.
TEST_F(ExactModelTest, ACoarsePieceNearTheUnitCircleDoesNotHoldTheWindow) {
  Explorer.ShowExact(true);
  Explorer.SetParameter(0.99999, 0);
  for (int step = 0; step < 20; ++step) {
    const auto before = std::chrono::steady_clock::now();
    Explorer.IdleStep();
    EXPECT_LT(std::chrono::steady_clock::now() - before, 2s) << "idle step " << step;
  }
  EXPECT_FALSE(Explorer.ExactPicture()->Complete());
  Explorer.SetParameter(0.5, 0.5);
  DrainUntilComplete();
  EXPECT_EQ(Mismatches(), 0);
}

TEST_F(ExactModelTest, CompleteItRestsAndItsWorkersSleep) {
  Explorer.ShowExact(true);
  Explorer.SetParameter(0.5, 0.5);
  DrainUntilComplete();
  EXPECT_TRUE(Explorer.AtRest());
  EXPECT_FALSE(Explorer.IdleStep());
  const std::vector<uint8_t> image = Bytes(*Explorer.Image());
  const int notices = Notices.load();
  const auto deadline = std::chrono::steady_clock::now() + 20s;
  while (Explorer.ExactPicture()->RunningWorkers() > 0) {
    ASSERT_LT(std::chrono::steady_clock::now(), deadline) << "the workers never sleep";
    std::this_thread::sleep_for(1ms);
  }
  for (int i = 0; i < 10; ++i) EXPECT_FALSE(Explorer.IdleStep());
  EXPECT_EQ(Bytes(*Explorer.Image()), image);
  EXPECT_EQ(Notices.load(), notices);
}

// The same picks and batches from the same digits, with the exact picture shown and hidden in
// between or never: the same bytes.
TEST_F(ExactModelTest, HiddenThePaneIsTheChaosGamesByteForByte) {
  TExplorer plain;
  const auto run = [](TExplorer& e) {
    DigitGenerator().Seed(20270103);
    e.PickParameter(300, 120);
    for (int i = 0; i < 40; ++i) e.RunBatch();
    return Bytes(*e.Image());
  };
  Explorer.PickParameter(250, 150);
  Explorer.ShowExact(true);
  DrainUntilComplete();
  Explorer.ShowExact(false);
  EXPECT_FALSE(Explorer.ExactShown());
  EXPECT_EQ(run(Explorer), run(plain));
  // Hidden, the idle step runs batches again.
  const TOrbit before = Explorer.Orbit();
  Explorer.IdleStep();
  EXPECT_NE(Explorer.Orbit().ZRe, before.ZRe);
}

}  // namespace
