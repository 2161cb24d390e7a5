// The exact picture on the real binary: Ctrl+E, then a pick of the twindragon, and the Julia pane
// on the screen becomes the engine's exact picture of it, pixel for pixel, in its two halves'
// colours with the overlap in yellow; complete, the program takes no processor time. Ctrl+E
// again, and the chaos game draws the pane once more.
#include <X11/keysym.h>

#include <vector>

#include "exact_pixels.h"
#include "quindel_fixture.h"

namespace quindel_e2e {
namespace {

using xharness::WaitUntil;

constexpr Rgb Yellow = 0xffff00;

class ExactTest : public QuindelTest {
 protected:
  void CtrlE() { Session.PressKeys({XK_Control_L, XK_e}); }
};

TEST_F(ExactTest, CtrlEDrawsTheTwindragonsExactPictureAndRests) {
  ASSERT_NO_FATAL_FAILURE(StartProgram());
  ASSERT_TRUE(WaitUntil([&] { return Session.ActiveWindow() == Frame; }));
  CtrlE();

  const Point pixel{300, 100};
  const Complex b = PickedParameter(DefaultParamView, pixel);
  ASSERT_NEAR(b.Re, 0.5, 1e-12);
  ASSERT_NEAR(b.Im, 0.5, 1e-12);
  const std::vector<Rgb> exact = ExactHalvesPixels(
      b.Re, b.Im,
      {DefaultJuliaView.XMin, DefaultJuliaView.XMax, DefaultJuliaView.YMax, DefaultJuliaView.YMin},
      JuliaWidth, JuliaHeight);
  ScreenImage pane;
  ASSERT_TRUE(PickAt(
      pixel, [&](const ScreenImage& julia, const ScreenImage&) { return julia.Pixels() == exact; }))
      << "the pane is not the exact picture; " << Shot("exact");
  pane = CaptureImage(JuliaPane);
  EXPECT_GT(pane.Count(Green), 1000);
  EXPECT_GT(pane.Count(Red), 1000);
  EXPECT_GT(pane.Count(Yellow), 10) << "the halves' overlap";

  MoveTo({StatusLine.X, StatusLine.Bottom() + 20});
  ExpectAtRestWithin(Milliseconds{10000}, "rest");
  EXPECT_EQ(CaptureImage(JuliaPane).Pixels(), exact);

  // Off again: the chaos game's points, in its two colours and nothing else, and growing.
  CtrlE();
  EXPECT_TRUE(WaitForImage(
      JuliaPane,
      [](const ScreenImage& now) {
        return now.Count(Yellow) == 0 && now.CountIf(NotWhite) > 0 &&
               now.CountIf([](Rgb p) { return p != White && p != Red && p != Green; }) == 0;
      },
      Milliseconds{10000}))
      << Shot("chaos");
  EXPECT_TRUE(KeepsChanging(JuliaPane)) << Shot("rendering");
}

}  // namespace
}  // namespace quindel_e2e
