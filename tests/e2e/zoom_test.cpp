// Zoom and unzoom through a real drag and the popup: the Julia pane's attractor lands where the
// new view puts it and returns with the unzoom; the parameter pane's guide circles move to their
// new pixels and picking maps through the new view.
#include <optional>
#include <string>

#include "quindel_fixture.h"

namespace quindel_e2e {
namespace {

constexpr int ZoomItem = 0;
constexpr int UnZoomItem = 1;
constexpr int CancelItem = 2;

double MeanColumn(const ScreenImage& image, Rgb colour) {
  double sum = 0;
  int count = 0;
  for (int y = 0; y < image.Height(); ++y) {
    for (int x = 0; x < image.Width(); ++x) {
      if (image.At(x, y) != colour) continue;
      sum += x;
      ++count;
    }
  }
  return count > 0 ? sum / count : -1;
}

class ZoomTest : public QuindelTest {
 protected:
  // Drags from press to column x1 (the row of the release plays no part) and chooses the item of
  // the popup.
  void Choose(Point press, int x1, int item) {
    const std::optional<WindowId> popup = DragForPopup(press, {x1, press.Y});
    ASSERT_TRUE(popup) << "no popup after the drag from " << press << " to column " << x1 << "; "
                       << Shot("popup");
    ASSERT_TRUE(ChooseFromPopup(*popup, item)) << "the popup stays; " << Shot("choose");
  }
};

TEST_F(ZoomTest, JuliaPaneZoomsToTheSelectionAndUnZoomRestoresItInBothDirections) {
  ASSERT_NO_FATAL_FAILURE(StartProgram());
  const Complex b = PickedParameter(DefaultParamView, {300, 100});  // 0.5 + 0.5i
  const TPlaneView attractor = AttractorBounds(b);
  const Rect home = JuliaPixels(DefaultJuliaView, attractor);
  ASSERT_NO_FATAL_FAILURE(PickAndWait({300, 100}, home));

  struct Case {
    const char* Name;
    Point Press;
    int X1;
    bool Mirrored;
  };
  // Dragged to the right, the press point becomes the view's top-left corner; dragged to the
  // left, the view is turned by a half turn and the attractor lands mirrored.
  const Case cases[] = {{"right", {530, 60}, 780, false}, {"left", {780, 260}, 530, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    const TPlaneView view = Zoomed(DefaultJuliaView, {JuliaPane.X, JuliaPane.Y}, JuliaWidth,
                                  JuliaHeight, c.Press, c.X1);
    const Rect zoomed = JuliaPixels(view, attractor);
    ASSERT_NE(zoomed, home);
    ASSERT_NO_FATAL_FAILURE(Choose(c.Press, c.X1, ZoomItem));
    ScreenImage julia;
    EXPECT_TRUE(WaitForAttractor(zoomed, 1, Milliseconds{20000}, &julia))
        << DescribePlot(julia, JuliaPane) << ", not filling " << zoomed << "; "
        << Shot(std::string("zoom-") + c.Name);
    // b z (green) lies to the left of b z + 1 (red), unless the view is mirrored.
    EXPECT_EQ(MeanColumn(julia, Green) > MeanColumn(julia, Red), c.Mirrored)
        << Shot(std::string("mirror-") + c.Name);

    ASSERT_NO_FATAL_FAILURE(Choose(c.Press, c.X1, UnZoomItem));
    EXPECT_TRUE(WaitForAttractor(home, 0, Milliseconds{20000}, &julia))
        << DescribePlot(julia, JuliaPane) << ", not back in " << home << "; "
        << Shot(std::string("unzoom-") + c.Name);
  }

  // "Cancel" leaves the view: the attractor keeps its box (a zoom would spread it wider).
  ASSERT_NO_FATAL_FAILURE(Choose(cases[0].Press, cases[0].X1, CancelItem));
  EXPECT_TRUE(WaitForImage(JuliaPane, NoOutline, Milliseconds{5000})) << Shot("cancel");
  EXPECT_FALSE(WaitForImage(
      JuliaPane, [&](const ScreenImage& pane) { return !AllPlottedInside(pane, JuliaPane, home); },
      Milliseconds{500}))
      << "the view changed after Cancel; " << Shot("cancelled");
}

TEST_F(ZoomTest, ParameterPaneZoomMovesTheGuideCirclesAndPickingFollowsTheNewView) {
  ASSERT_NO_FATAL_FAILURE(StartProgram());
  // The selection from (151, 21) to column 351 makes the view -0.25 .. 0.75 across and
  // 0.9 .. -0.1 down: 400 pixels per unit, b = 0.5 + 0.5i at client pixel (300, 160).
  const Point press{151, 21};
  const int x1 = 351;
  const TPlaneView view =
      Zoomed(DefaultParamView, {ParamPane.X, ParamPane.Y}, ParamWidth, ParamHeight, press, x1);
  const Rect unit = CircleBox(view, 1);
  const Rect inner = CircleBox(view, 0.707);
  // The circles are cut by the pane; the top and the right of the inner one lie inside it.
  ASSERT_EQ(inner.Y, 77);
  ASSERT_EQ(inner.Right() - 1, 381);

  ASSERT_NO_FATAL_FAILURE(Choose(press, x1, ZoomItem));
  // The parameter pane with its left, top and bottom frame lines. The circles cover a few pixels
  // of the frame lines where they cross them; the inner one touches the top and the right of its
  // box inside the pane and crosses its left and bottom edges; of the unit circle only an arc
  // near the top right corner is inside.
  const Rect param{0, 0, ParamWidth + 1, ParamHeight + 2};
  const auto circlesAt = [param](const Rect& unitBox, const Rect& innerBox,
                                 std::optional<Rect> unitBounds) {
    return [=](const ScreenImage& image) {
      const auto black = BoundsWhere(image, [](Rgb p) { return p == Black; });
      const auto green = BoundsWhere(image, [](Rgb p) { return p == Green; });
      return green == Intersect(innerBox, param) && (!unitBounds || black == unitBounds) &&
             image.Count(Black) > 100 && AllOnEllipse(image, Green, innerBox) &&
             AllOnEllipse(image, Black, unitBox) &&
             image.Count(Blue) > 2 * ParamHeight + ParamWidth - 200;
    };
  };
  ScreenImage pixels;
  EXPECT_TRUE(
      WaitForImage(param, circlesAt(unit, inner, std::nullopt), Milliseconds{10000}, &pixels))
      << "green in " << BoundsWhere(pixels, [](Rgb p) { return p == Green; }).value_or(Rect{})
      << ", expected " << Intersect(inner, param) << "; "
      << AllOnEllipse(pixels, Green, inner).message() << "; "
      << AllOnEllipse(pixels, Black, unit).message() << "; " << Shot("circles");

  // Picking maps through the new view: (300, 160) was b = 0.5 + 0.2i before the zoom.
  const Point pick{300, 160};
  const Rect oldBox =
      JuliaPixels(DefaultJuliaView, AttractorBounds(PickedParameter(DefaultParamView, pick)));
  const Rect box = JuliaPixels(DefaultJuliaView, AttractorBounds(PickedParameter(view, pick)));
  ASSERT_EQ(box, (Rect{535, 67, 234, 168}));
  ASSERT_NE(oldBox, box);
  ASSERT_NO_FATAL_FAILURE(PickAndWait(pick, box));

  // UnZoom with the same drag brings the default view back, with its circles.
  ASSERT_NO_FATAL_FAILURE(Choose(press, x1, UnZoomItem));
  const Rect defaultUnit = CircleBox(DefaultParamView, 1);
  EXPECT_TRUE(WaitForImage(param,
                           circlesAt(defaultUnit, CircleBox(DefaultParamView, 0.707), defaultUnit),
                           Milliseconds{10000}, &pixels))
      << Shot("circles-back");
}

}  // namespace
}  // namespace quindel_e2e
