// The history of views, Go to, the wheel, the new keys and Copy position on the real binary:
// real drags, keys and wheel clicks through the X server, the screen's pixels read back, the
// clipboard read as another program reads it and its command run with the built quindel-render.
#include <X11/keysym.h>
#include <png.h>
#include <stdlib.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "quindel_fixture.h"

namespace quindel_e2e {
namespace {

using xharness::WaitUntil;

constexpr int ZoomItem = 0;
// The parameter pane with its frame lines, where the guide circles are drawn.
constexpr Rect ParamArea{0, 0, ParamWidth + 1, ParamHeight + 2};

class ViewsTest : public QuindelTest {
 protected:
  // A drag from press to column x1 and "Zoom" from its popup.
  void ZoomBy(Point press, int x1) {
    const std::optional<WindowId> popup = DragForPopup(press, {x1, press.Y});
    ASSERT_TRUE(popup) << "no popup after the drag from " << press << "; " << Shot("popup");
    ASSERT_TRUE(ChooseFromPopup(*popup, ZoomItem)) << "the popup stays; " << Shot("choose");
  }
  // Keys go to the frame once it is active again.
  void Keys(std::initializer_list<xharness::KeySymbol> keys) {
    ASSERT_TRUE(WaitUntil([&] { return Session.ActiveWindow() == Frame; })) << Shot("inactive");
    Session.PressKeys(keys);
  }
  // The parameter pane shows the guide circles of the view: the 0.707 circle's pixels all on
  // the ellipse in its box, and those of the unit circle, if it crosses the pane, on its own.
  bool ShowsCircles(const TPlaneView& view, ScreenImage* last = nullptr) {
    const Rect unit = CircleBox(view, 1), inner = CircleBox(view, 0.707);
    return WaitForImage(
        ParamArea,
        [&](const ScreenImage& image) {
          return image.Count(Green) > 50 && AllOnEllipse(image, Green, inner) &&
                 (image.Count(Black) == 0 || AllOnEllipse(image, Black, unit));
        },
        Milliseconds{10000}, last);
  }
};

TEST_F(ViewsTest, BackAndForwardAfterTwoZoomsPutTheGuideCirclesBack) {
  ASSERT_NO_FATAL_FAILURE(StartProgram());
  const Point first{ParamPane.X, ParamPane.Y};
  const TPlaneView one = Zoomed(DefaultParamView, first, ParamWidth, ParamHeight, {101, 101}, 351);
  const TPlaneView two = Zoomed(one, first, ParamWidth, ParamHeight, {21, 21}, 381);
  ASSERT_NO_FATAL_FAILURE(ZoomBy({101, 101}, 351));
  ASSERT_TRUE(ShowsCircles(one)) << Shot("zoom-one");
  ASSERT_NO_FATAL_FAILURE(ZoomBy({21, 21}, 381));
  ASSERT_TRUE(ShowsCircles(two)) << Shot("zoom-two");

  ASSERT_NO_FATAL_FAILURE(Keys({XK_Alt_L, XK_Left}));
  EXPECT_TRUE(ShowsCircles(one)) << Shot("back-one");
  ASSERT_NO_FATAL_FAILURE(Keys({XK_Alt_L, XK_Left}));
  EXPECT_TRUE(ShowsCircles(DefaultParamView)) << Shot("back-start");
  ASSERT_NO_FATAL_FAILURE(Keys({XK_Alt_L, XK_Right}));
  EXPECT_TRUE(ShowsCircles(one)) << Shot("forward-one");
  // Reset views is one more step, back to the start.
  ASSERT_NO_FATAL_FAILURE(Keys({XK_Home}));
  EXPECT_TRUE(ShowsCircles(DefaultParamView)) << Shot("reset");
  ASSERT_NO_FATAL_FAILURE(Keys({XK_Alt_L, XK_Left}));
  EXPECT_TRUE(ShowsCircles(one)) << Shot("back-from-reset");
}

// One wheel notch halves or doubles the view about the pointer: the unit circle's radius in
// pixels halves around the pointer's pixel, and a notch up at another pixel doubles it there.
TEST_F(ViewsTest, AWheelNotchZoomsThePaneUnderThePointerAboutIt) {
  ASSERT_NO_FATAL_FAILURE(StartProgram());
  const TPaneSize pane{ParamWidth, ParamHeight};
  // Client column x of the parameter pane shows its offsets x .. x + 1: the pointer's point is
  // the pixel's centre.
  const TPlaneView out = WheelZoomView(DefaultParamView, pane, 199.5, 199.5, 0.5);
  ASSERT_EQ(CircleBox(out, 1), (Rect{99, 99, 200, 200}));
  MoveTo({199, 199});
  Session.Click(OnScreen({199, 199}), 5);  // down: out
  ScreenImage last;
  EXPECT_TRUE(ShowsCircles(out, &last)) << Shot("wheel-out");
  EXPECT_EQ(BoundsWhere(last, [](Rgb p) { return p == Black; }), (Rect{99, 99, 200, 200}));

  const TPlaneView in = WheelZoomView(out, pane, 149.5, 199.5, 2);
  ASSERT_EQ(CircleBox(in, 1).Width, 400);
  Session.Click(OnScreen({149, 199}), 4);  // up: in
  EXPECT_TRUE(ShowsCircles(in)) << Shot("wheel-in");
}

TEST_F(ViewsTest, GoToShowsTheAttractorOfTheTypedBFrozenInTheTypedView) {
  ASSERT_NO_FATAL_FAILURE(StartProgram());
  const std::vector<WindowId> before = Session.ClientList();
  ASSERT_NO_FATAL_FAILURE(Keys({XK_Control_L, XK_g}));
  const std::optional<WindowId> dialog = Session.WaitForNewClient(before, Milliseconds{10000});
  ASSERT_TRUE(dialog) << "no Go to dialog; " << Shot("go-to");
  EXPECT_EQ(Session.Title(*dialog), "Go to");
  ASSERT_TRUE(WaitUntil([&] { return Session.ActiveWindow() == *dialog; }));
  // Each field's text is selected as the focus reaches it: typing replaces it.
  Session.TypeText("0.5\t0.5\t-1\t2\t-1\t1.5\n");
  ASSERT_TRUE(WaitUntil([&] { return !Session.Viewable(*dialog); })) << Shot("go-to-ok");

  // -1 .. 2 by -1 .. 1.5 fitted to the pane's square pixels.
  const TPlaneView view = FitView(TPaneSize{JuliaWidth, JuliaHeight}, -1, 1.5, 2, -1);
  const Rect box = JuliaPixels(view, AttractorBounds({0.5, 0.5}));
  ScreenImage julia;
  ASSERT_TRUE(WaitForAttractor(box, 1, Milliseconds{20000}, &julia))
      << DescribePlot(julia, JuliaPane) << ", not filling " << box << "; " << Shot("attractor");

  // b is frozen: moving over the parameter pane picks nothing.
  for (const Point p : {Point{50, 50}, Point{300, 300}, Point{200, 120}}) MoveTo(p);
  EXPECT_FALSE(WaitForImage(
      JuliaPane, [&](const ScreenImage& pane) { return !AllPlottedInside(pane, JuliaPane, box); },
      Milliseconds{1000}))
      << "b changed under the moving pointer; " << Shot("moved");
}

TEST_F(ViewsTest, CtrlQQuitsWithExitCodeZero) {
  ASSERT_NO_FATAL_FAILURE(StartProgram());
  ASSERT_NO_FATAL_FAILURE(Keys({XK_Control_L, XK_q}));
  EXPECT_EQ(Program->WaitForExit(Milliseconds{10000}), 0) << Shot("ctrl-q");
}

TEST_F(ViewsTest, F1OpensTheAboutBox) {
  ASSERT_NO_FATAL_FAILURE(StartProgram());
  const std::vector<WindowId> before = Session.ClientList();
  ASSERT_NO_FATAL_FAILURE(Keys({XK_F1}));
  const std::optional<WindowId> box = Session.WaitForNewClient(before, Milliseconds{10000});
  ASSERT_TRUE(box) << "no about box; " << Shot("f1");
  EXPECT_EQ(Session.TransientFor(*box), Frame);
  ASSERT_TRUE(WaitUntil([&] { return Session.ActiveWindow() == *box; }));
  Session.PressKey(XK_Return);
  EXPECT_TRUE(WaitUntil([&] { return !Session.Viewable(*box); })) << Shot("about-closed");
}

// The lit pixels of a PNG file; -1 when it cannot be read. Those outside `inside` are counted
// in `outside`.
int LitPixels(const std::string& path, const Rect& inside, int& outside, int& width, int& height) {
  png_image png{};
  png.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&png, path.c_str())) return -1;
  png.format = PNG_FORMAT_RGB;
  std::vector<unsigned char> rgb(PNG_IMAGE_SIZE(png));
  if (!png_image_finish_read(&png, nullptr, rgb.data(), 0, nullptr)) return -1;
  width = int(png.width);
  height = int(png.height);
  int lit = 0;
  outside = 0;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const unsigned char* p = &rgb[(size_t(y) * width + x) * 3];
      if (p[0] == 255 && p[1] == 255 && p[2] == 255) continue;
      ++lit;
      if (!inside.Contains({x, y})) ++outside;
    }
  return lit;
}

TEST_F(ViewsTest, TheCopiedCommandLineRunDrawsTheSameSet) {
  const char* render = std::getenv("QUINDEL_RENDER_BINARY");
  ASSERT_TRUE(render) << "QUINDEL_RENDER_BINARY names the built quindel-render";
  ASSERT_NO_FATAL_FAILURE(StartProgram());
  const Point pick{300, 100};  // b = 0.5 + 0.5i
  const Complex b = PickedParameter(DefaultParamView, pick);
  ASSERT_NO_FATAL_FAILURE(PickAndWait(pick, JuliaPixels(DefaultJuliaView, AttractorBounds(b))));
  ClickAt(pick, 3);  // frozen, so that b stays while the keys go in
  ASSERT_NO_FATAL_FAILURE(Keys({XK_Control_L, XK_Shift_L, XK_c}));

  std::optional<std::string> line;
  ASSERT_TRUE(WaitUntil([&] {
    return (line = Session.ClipboardText(Milliseconds{500})) && !line->empty();
  })) << "nothing on the clipboard";
  const std::string program = "quindel-render ";
  ASSERT_EQ(line->rfind(program + "attractor ", 0), 0u) << *line;
  EXPECT_NE(line->find(" --size 2000x1600 "), std::string::npos) << *line;
  EXPECT_NE(line->find(" --style halves "), std::string::npos) << *line;

  // Run as a terminal would, with the built binary, in a folder of its own.
  char folder[] = "/tmp/quindel-copy-XXXXXX";
  ASSERT_TRUE(mkdtemp(folder));
  const std::string command =
      std::string("cd '") + folder + "' && exec '" + render + "' " + line->substr(program.size());
  xharness::ChildProcess& run = Launch("/bin/sh", {"-c", command});
  ASSERT_EQ(run.WaitForExit(Milliseconds{60000}), 0) << command;

  // 400 pixels to a unit over the Julia pane's view -2 .. 3 by -2 .. 2: the set's box, with a
  // pixel to spare, holds every lit pixel, and the set reaches its sides.
  const TPlaneView set = AttractorBounds(b);
  const Rect box{int(std::floor((set.XMin + 2) * 400)) - 1,
                 int(std::floor((2 - set.YMax) * 400)) - 1,
                 int(std::ceil((set.XMax - set.XMin) * 400)) + 3,
                 int(std::ceil((set.YMax - set.YMin) * 400)) + 3};
  int outside = 0, width = 0, height = 0;
  const std::string png = std::string(folder) + "/quindel.png";
  const int lit = LitPixels(png, box, outside, width, height);
  EXPECT_EQ(width, 2000);
  EXPECT_EQ(height, 1600);
  EXPECT_GT(lit, box.Width * box.Height / 10) << "lit pixels in " << box;
  EXPECT_EQ(outside, 0) << "lit pixels outside " << box;
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace quindel_e2e
