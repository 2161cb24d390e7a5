// The map of the b-plane on the real binary: View > Connectedness locus (from the keyboard's
// menu mnemonics) and Ctrl+L, wherever the pointer is, show the members of the locus in the
// parameter pane in sky blue, inside the ring 1/2 < |b| < 1 and never for |b| < 1/2; off again,
// the pane is as it was, pixel for pixel. Picking goes on while the map is computed.
#include <X11/keysym.h>

#include <cmath>
#include <vector>

#include "quindel_fixture.h"

namespace quindel_e2e {
namespace {

using xharness::WaitUntil;

constexpr Rgb SkyBlue = 0xa6caf0;  // (166, 202, 240)

class LocusTest : public QuindelTest {
 protected:
  // The parameter pane's pixels in the map's colour, by the |b| that picking them gives.
  struct TCensus {
    int Inside = 0;      // |b| < 1/2, less a pixel: never a member
    int Ring = 0;        // 1/2 <= |b| < 1
    int Beyond = 0;      // |b| >= 1, and a pixel: never a member
    int RingFilled = 0;  // of the ring 0.72 < |b| < 0.98, all members: pixels not white
    int RingPixels = 0;
    std::vector<Point> Wrong;  // the first few pixels inside or beyond, for messages
  };
  static TCensus Census(const ScreenImage& pane) {
    TCensus c;
    const double pixel = 2.0 / ParamWidth;
    for (int y = 0; y < ParamPane.Height; ++y)
      for (int x = 0; x < ParamPane.Width; ++x) {
        // The b that picking the pixel gives, also for |b| >= 1 (which a pick makes 0).
        const double r = std::hypot(-1 + (ParamPane.X + x) * pixel, 1 - (ParamPane.Y + y) * pixel);
        const Rgb p = pane.At(x, y);
        if (r > 0.72 && r < 0.98) {
          ++c.RingPixels;
          c.RingFilled += p != White;
        }
        if (p != SkyBlue) continue;
        const bool inside = r < 0.5 - pixel, beyond = r >= 1 + pixel;
        c.Inside += inside;
        c.Beyond += beyond;
        c.Ring += !inside && !beyond;
        if ((inside || beyond) && c.Wrong.size() < 5)
          c.Wrong.push_back({ParamPane.X + x, ParamPane.Y + y});
      }
    return c;
  }
  // The whole map is on the screen: the ring that lies in the locus is filled, and the coarse
  // blocks that stood for the pixels until they were known have gone from |b| < 1/2 and |b| > 1.
  bool WaitForMap(ScreenImage* last) {
    return WaitForImage(
        ParamPane,
        [](const ScreenImage& pane) {
          const TCensus c = Census(pane);
          return c.RingFilled == c.RingPixels && c.Inside == 0 && c.Beyond == 0;
        },
        Milliseconds{20000}, last);
  }
  void CtrlL() { Session.PressKeys({XK_Control_L, XK_l}); }
};

TEST_F(LocusTest, TheMenuItemAndCtrlLShowTheMapInTheRingAndHideItAgain) {
  ASSERT_NO_FATAL_FAILURE(StartProgram());
  ASSERT_TRUE(WaitUntil([&] { return Session.ActiveWindow() == Frame; }));
  const ScreenImage before = CaptureImage(ParamPane);
  ASSERT_EQ(before.Count(SkyBlue), 0);

  // View > Connectedness locus, from the keyboard.
  const std::vector<WindowId> menusBefore = Session.TopLevels();
  Session.PressKeys({XK_Alt_L, XK_v});
  ASSERT_TRUE(Session.WaitForNewTopLevel(menusBefore)) << "Alt+V opens no menu; " << Shot("view");
  Session.PressKey(XK_l);
  ScreenImage shown;
  ASSERT_TRUE(WaitForMap(&shown)) << Shot("map");
  TCensus c = Census(shown);
  EXPECT_EQ(c.Inside, 0) << "members with |b| < 1/2, e.g. " << c.Wrong[0] << "; " << Shot("inside");
  EXPECT_EQ(c.Beyond, 0) << "members with |b| >= 1; " << Shot("beyond");
  EXPECT_GT(c.Ring, 50000);
  // Every other pixel is as it was: the circles and the white background.
  for (int y = 0; y < ParamPane.Height; ++y)
    for (int x = 0; x < ParamPane.Width; ++x) {
      if (shown.At(x, y) != SkyBlue) {
        ASSERT_EQ(shown.At(x, y), before.At(x, y)) << "at " << x + 1 << "," << y + 1;
      }
    }

  // Ctrl+L with the pointer over the Julia pane: the pane is as before, pixel for pixel.
  MoveTo({ParamWidth + 250, 200});
  CtrlL();
  EXPECT_TRUE(WaitForImage(
      ParamPane, [&](const ScreenImage& pane) { return pane.Pixels() == before.Pixels(); },
      Milliseconds{10000}))
      << Shot("off");

  // And over the parameter pane (the pointer picks b there, which the map does not follow).
  MoveTo({300, 100});
  CtrlL();
  ASSERT_TRUE(WaitForMap(&shown)) << Shot("again");
  c = Census(shown);
  EXPECT_EQ(c.Inside, 0);
  EXPECT_EQ(c.Beyond, 0);
}

TEST_F(LocusTest, APickWhileTheMapIsComputedShowsTheNewAttractor) {
  ASSERT_NO_FATAL_FAILURE(StartProgram());
  ASSERT_TRUE(WaitUntil([&] { return Session.ActiveWindow() == Frame; }));
  CtrlL();
  // b = 0.5 + 0.5i, picked at once.
  const Point first{300, 100};
  const Rect box =
      JuliaPixels(DefaultJuliaView, AttractorBounds(PickedParameter(DefaultParamView, first)));
  ASSERT_NO_FATAL_FAILURE(PickAndWait(first, box));
  ScreenImage shown;
  EXPECT_TRUE(WaitForMap(&shown)) << Shot("map");
  EXPECT_EQ(Census(shown).Inside, 0);
}

// Under a memory limit that leaves no room for the map's workers (a thread's stack is address
// space too), the map is computed all the same, on the workers that start or on the window's
// own thread, and the program goes on.
TEST_F(LocusTest, UnderAMemoryLimitCtrlLShowsTheMapAllTheSame) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the address sanitizer reserves more address space than the limit allows";
#endif
  ASSERT_NO_FATAL_FAILURE(StartProgram({}, {"prlimit", "--as=500000000", "--"}));
  ASSERT_TRUE(WaitUntil([&] { return Session.ActiveWindow() == Frame; }));
  CtrlL();
  ScreenImage shown;
  EXPECT_TRUE(WaitForMap(&shown)) << Shot("map");
  ASSERT_TRUE(Program->Running()) << "ended with " << Program->ExitCode().value_or(-1);
  EXPECT_EQ(Census(shown).Inside, 0);
  // The window still answers: a pick shows its attractor.
  EXPECT_TRUE(PickAt({300, 100}, [](const ScreenImage& julia, const ScreenImage&) {
    return julia.CountIf(NotWhite) > 2000;
  })) << Shot("pick");
}

}  // namespace
}  // namespace quindel_e2e
