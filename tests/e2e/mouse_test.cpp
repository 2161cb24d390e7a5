// The mouse, moved and clicked through the X server: picking b over the parameter pane, the
// freeze of a right click and its release, and the selection drag with its dotted outline and
// popup.
#include <X11/keysym.h>

#include <chrono>
#include <cstdlib>
#include <optional>
#include <thread>
#include <vector>

#include "quindel_fixture.h"

namespace quindel_e2e {
namespace {

using xharness::Scaled;
using xharness::WaitUntil;

class MouseTest : public QuindelTest {
 protected:
  // A place in the view below the status line: in neither pane.
  static constexpr Point Away{300, StatusLine.Y + StatusLine.Height + 20};
};

TEST_F(MouseTest, PickShowsTheAttractorInItsBoxRightClickFreezesAndReleasesAtTheClick) {
  ASSERT_NO_FATAL_FAILURE(StartProgram());

  // Client pixel (300, 100) is b = 0.5 + 0.5i: its attractor spans real parts -2/3 .. 5/3 and
  // imaginary parts -1/3 .. 4/3, that is columns 535 .. 768 and rows 67 .. 234.
  const Point first{300, 100};
  const Rect box =
      JuliaPixels(DefaultJuliaView, AttractorBounds(PickedParameter(DefaultParamView, first)));
  ASSERT_EQ(box, (Rect{535, 67, 234, 168}));
  ScreenImage julia;
  ASSERT_NO_FATAL_FAILURE(PickAndWait(first, box, &julia));
  // The box is reached by its extreme points first; the set fills in after them (on a loaded
  // machine, some frames later).
  EXPECT_TRUE(WaitForImage(
      JuliaPane,
      [](const ScreenImage& pane) {
        return pane.CountIf(NotWhite) > 10000 && pane.Count(Red) > 1000 &&
               pane.Count(Green) > 1000;
      },
      Milliseconds{5000}, &julia))
      << DescribePlot(julia, JuliaPane) << "; " << Shot("filled");

  // A right click freezes b: the pointer goes elsewhere in the parameter pane, and neither the
  // status line nor the attractor follows.
  const ScreenImage frozenStatus = CaptureImage(StatusLine);
  ClickAt(first, 3);
  for (Point elsewhere : {Point{100, 300}, Point{200, 200}, Point{380, 140}, Point{60, 340}}) {
    MoveTo(Away);
    MoveTo(elsewhere);
    const auto end = std::chrono::steady_clock::now() + Scaled(Milliseconds{250});
    do {
      const ScreenImage pane = CaptureImage(JuliaPane);
      ASSERT_TRUE(AllPlottedInside(pane, JuliaPane, box))
          << "frozen b followed the pointer to " << elsewhere << ": "
          << DescribePlot(pane, JuliaPane) << "; " << Shot("frozen");
      ASSERT_EQ(CaptureImage(StatusLine).Pixels(), frozenStatus.Pixels())
          << "the status line changed while frozen, at " << elsewhere << "; " << Shot("frozen");
      std::this_thread::sleep_for(Milliseconds{20});
    } while (std::chrono::steady_clock::now() < end);
  }

  // A second right click releases b and picks at once where it is: (100, 300) is
  // b = -0.5 - 0.5i, whose attractor lies elsewhere.
  const Point second{100, 300};
  const Rect secondBox =
      JuliaPixels(DefaultJuliaView, AttractorBounds(PickedParameter(DefaultParamView, second)));
  ASSERT_NE(secondBox, box);
  ClickAt(second, 3);
  EXPECT_TRUE(WaitForAttractor(secondBox, 0, Milliseconds{20000}, &julia))
      << DescribePlot(julia, JuliaPane) << ", not filling " << secondBox << "; "
      << Shot("released");
  EXPECT_NE(CaptureImage(StatusLine).Pixels(), frozenStatus.Pixels());
}

TEST_F(MouseTest, DragShowsADottedOutlineHoldsRenderingAndOpensThePopupAtTheRelease) {
  ASSERT_NO_FATAL_FAILURE(StartProgram());
  ASSERT_NO_FATAL_FAILURE(CoverJuliaPane());
  const ScreenImage status = CaptureImage(StatusLine);
  const Point press{500, 100};

  // A drag 5 pixels wide opens no popup: rendering resumes at once (a popup would hold it).
  std::vector<WindowId> before = Session.TopLevels();
  Session.Drag(OnScreen(press), OnScreen({press.X + 5, press.Y}));
  EXPECT_TRUE(KeepsChanging(JuliaPane)) << "rendering did not resume; " << Shot("short-drag");
  EXPECT_EQ(Session.WaitForNewTopLevel(before, Milliseconds{300}), std::nullopt)
      << "a popup after a drag of 5 pixels";

  // While the button is held: the dotted outline, locked to the pane's aspect ratio (the
  // pointer's row plays no part), and no point plotted.
  MoveTo(press);
  Session.ButtonDown();
  MoveTo({560, 300});
  MoveTo({650, 30});
  const Point corner{650, press.Y + (650 - press.X) * JuliaHeight / JuliaWidth};
  ScreenImage pane;
  EXPECT_TRUE(WaitForImage(
      JuliaPane,
      [&](const ScreenImage& now) { return ShowsOutline(now, JuliaPane, press, corner); },
      Milliseconds{5000}, &pane))
      << ShowsOutline(pane, JuliaPane, press, corner).message() << "; " << Shot("outline");
  EXPECT_TRUE(StandsStill(JuliaPane, Milliseconds{400}))
      << "points plotted during the drag; " << Shot("drag-held");

  // The outline follows the pointer beyond the window, clamped to the pane: its right side on
  // the pane's last column, its bottom side on the frame line under the pane.
  Session.MovePointer({Session.ScreenRect().Width - 1, OnScreen(press).Y});
  const Rect framed{JuliaPane.X - 1, 0, JuliaPane.Width + 2, JuliaPane.Height + 2};
  const Point clamped{JuliaPane.Right() - 1, JuliaPane.Bottom()};
  EXPECT_TRUE(WaitForImage(
      framed, [&](const ScreenImage& now) { return ShowsOutline(now, framed, press, clamped); },
      Milliseconds{5000}, &pane))
      << ShowsOutline(pane, framed, press, clamped).message() << "; " << Shot("clamped");
  MoveTo({650, 30});
  EXPECT_TRUE(WaitForImage(
      framed, [&](const ScreenImage& now) { return ShowsOutline(now, framed, press, corner); },
      Milliseconds{5000}, &pane))
      << ShowsOutline(pane, framed, press, corner).message() << "; " << Shot("back");

  // The release opens the popup with its top-left corner at the release point; rendering
  // stays held while it is open.
  before = Session.TopLevels();
  Session.ButtonUp();
  const std::optional<WindowId> popup = Session.WaitForNewTopLevel(before);
  ASSERT_TRUE(popup) << "no popup; " << Shot("popup");
  const Rect popupArea = Session.Geometry(*popup);
  const Point release = OnScreen({650, 30});
  EXPECT_LE(std::abs(popupArea.X - release.X), 2) << popupArea;
  EXPECT_LE(std::abs(popupArea.Y - release.Y), 2) << popupArea;
  EXPECT_TRUE(StandsStill(JuliaPane, Milliseconds{300}, popupArea.Offset(-Origin.X, -Origin.Y)))
      << "points plotted while the popup is open; " << Shot("popup-open");

  // Escape dismisses it: the outline goes, rendering resumes, b stays.
  Session.PressKey(XK_Escape);
  EXPECT_TRUE(WaitUntil([&] { return !Session.Viewable(*popup); })) << Shot("escape");
  EXPECT_TRUE(WaitForImage(JuliaPane, NoOutline, Milliseconds{5000})) << Shot("outline-left");
  EXPECT_TRUE(KeepsChanging(JuliaPane)) << "rendering did not resume; " << Shot("resumed");
  EXPECT_EQ(CaptureImage(StatusLine).Pixels(), status.Pixels());
}

}  // namespace
}  // namespace quindel_e2e
