// When rendering rests, on the real program left without input: a sparse picture (a deep zoom
// where a point lands in the pane now and then, more than a second apart) goes on filling in,
// while a finished picture stops using the processor, even one whose boundary pixels flip
// between the two colours for ever.
#include <chrono>
#include <cstdio>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "quindel_fixture.h"

namespace quindel_e2e {
namespace {

using xharness::WaitUntil;

constexpr int ZoomItem = 0;
// b = -0.5+0.5i: a twindragon, which fills its part of the plane evenly.
constexpr Point DragonB{100, 100};
// The presses of three zooms into it, each dragged to the right.
constexpr Point ZoomPresses[] = {{628, 188}, {650, 200}, {620, 170}};

class RestTest : public QuindelTest {
 protected:
  // Picks b = -0.5+0.5i, freezes it with a right click, and zooms the Julia pane three times,
  // each time into a selection dragged from the press so many pixels to the right; then leaves
  // the pointer below the status line, where it picks nothing.
  void ZoomIntoTheDragon(const std::vector<int>& widths) {
    const ScreenImage status = CaptureImage(StatusLine);
    ASSERT_TRUE(PickAt(DragonB, [&](const ScreenImage& julia, const ScreenImage& now) {
      return now.Pixels() != status.Pixels() && julia.CountIf(NotWhite) > 2000;
    })) << Shot("pick");
    ClickAt(DragonB, 3);
    for (std::size_t i = 0; i < widths.size(); ++i) {
      const Point press = ZoomPresses[i];
      const Point release{press.X + widths[i], press.Y};
      std::optional<WindowId> popup = DragForPopup(press, release);
      if (!popup) {
        // Seen once in some forty runs: a drag of six pixels, one more than the popup needs,
        // opened none (and left the view as it was). It is dragged once more.
        std::printf("no popup after the drag from (%d, %d); dragging again\n", press.X, press.Y);
        popup = DragForPopup(press, release);
      }
      ASSERT_TRUE(popup) << "no popup after the drag from " << press << "; " << Shot("popup");
      ASSERT_TRUE(ChooseFromPopup(*popup, ZoomItem)) << "the popup stays; " << Shot("choose");
    }
    MoveTo({StatusLine.X, StatusLine.Bottom() + 20});
  }
};

// Three zooms into six-pixel selections: a point lands in the pane about once a minute. Long
// after a second without a new pixel, the program still renders at full speed.
TEST_F(RestTest, SparseZoomedPaneKeepsRenderingWithoutInput) {
  ASSERT_NO_FATAL_FAILURE(StartProgram());
  ASSERT_NO_FATAL_FAILURE(ZoomIntoTheDragon({6, 6, 6}));
  std::this_thread::sleep_for(Milliseconds{3000});
  const double used = ProcessorSecondsOver(Milliseconds{2000});
  EXPECT_GT(used, 0.5) << "the program used " << used << " s of processor time in 2 s; "
                       << Shot("sparse");
}

// The last zoom into a sixty-pixel selection: a point lands in the pane about once a second,
// often more than a second apart. The pane goes on gaining points: a count of its lit pixels
// taken after several seconds is passed later.
TEST_F(RestTest, SparseZoomedPaneKeepsGainingPointsWithoutInput) {
  ASSERT_NO_FATAL_FAILURE(StartProgram());
  ASSERT_NO_FATAL_FAILURE(ZoomIntoTheDragon({6, 6, 60}));
  std::this_thread::sleep_for(Milliseconds{5000});
  ScreenImage pane = CaptureImage(JuliaPane);
  const int lit = pane.CountIf(NotWhite);
  EXPECT_TRUE(WaitForImage(
      JuliaPane, [&](const ScreenImage& now) { return now.CountIf(NotWhite) > lit; },
      Milliseconds{30000}, &pane))
      << lit << " lit pixels after five seconds, and no more since; " << Shot("sparse");
}

// b = 0.5+0.5i, frozen: the twindragon, whose two halves touch. In colour mode the pixels along
// the boundary between them take either colour, batch after batch, for ever; the picture rests
// all the same once its coverage has stopped growing, complete: the pane shows the whole box of
// the attractor filled, and holds still.
TEST_F(RestTest, TwindragonRestsOnceComplete) {
  ASSERT_NO_FATAL_FAILURE(StartProgram());
  const Point pixel{300, 100};
  const Complex b = PickedParameter(DefaultParamView, pixel);
  ASSERT_NEAR(b.Re, 0.5, 1e-12);
  ASSERT_NEAR(b.Im, 0.5, 1e-12);
  const Rect box = JuliaPixels(DefaultJuliaView, AttractorBounds(b));
  ASSERT_NO_FATAL_FAILURE(PickAndWait(pixel, box));
  ClickAt(pixel, 3);
  MoveTo({StatusLine.X, StatusLine.Bottom() + 20});
  ExpectAtRestWithin(Milliseconds{12000}, "twindragon");
  // Complete: the attractor reaches every side of its box, in its two colours only, and the
  // pane stands still.
  EXPECT_TRUE(WaitForAttractor(box, 0, Milliseconds{1000})) << Shot("incomplete");
  EXPECT_TRUE(StaysUnchanged(JuliaPane, Milliseconds{1000})) << Shot("moving");
}

// b = 0.3: a Cantor set whose halves lie apart, soon finished. After a few seconds the program
// uses no processor time.
TEST_F(RestTest, FinishedPictureStopsUsingTheProcessor) {
  ASSERT_NO_FATAL_FAILURE(StartProgram());
  const Point pixel{260, 200};
  const Complex b = PickedParameter(DefaultParamView, pixel);
  ASSERT_NEAR(b.Re, 0.3, 1e-12);
  ASSERT_NO_FATAL_FAILURE(PickAndWait(pixel, JuliaPixels(DefaultJuliaView, AttractorBounds(b))));
  MoveTo({StatusLine.X, StatusLine.Bottom() + 20});
  ExpectAtRestWithin(Milliseconds{10000}, "finished");
}

}  // namespace
}  // namespace quindel_e2e
