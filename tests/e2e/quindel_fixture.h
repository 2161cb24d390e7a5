#pragma once

// The fixture of the program's end-to-end tests: quindel started on the test display, its window
// found by title, and the view's image located on the screen, so that the tests speak in image
// pixels (which are the view's client pixels) as the program itself does.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/plane_view.h"
#include "xharness/xharness.h"

namespace quindel_e2e {

using xharness::Milliseconds;
using xharness::Point;
using xharness::Rect;
using xharness::Rgb;
using xharness::ScreenImage;
using xharness::WindowId;

inline constexpr const char* FrameTitle = "Dozi Rora Vorozode";

inline constexpr Rgb White = 0xffffff;
inline constexpr Rgb Black = 0x000000;
inline constexpr Rgb Red = 0xff0000;
inline constexpr Rgb Green = 0x00ff00;
inline constexpr Rgb Blue = 0x0000ff;

// The pane sizes, as the dialog's four size fields hold them, and the layout they give in image
// pixels: each pane inside its blue frame lines, side by side.
struct Layout {
  int ParamWidth = 400;
  int ParamHeight = 400;
  int JuliaWidth = 500;
  int JuliaHeight = 400;

  constexpr int ImageWidth() const { return ParamWidth + JuliaWidth + 3; }
  constexpr int ImageHeight() const { return std::max(ParamHeight, JuliaHeight) + 2; }
  constexpr Rect ImageArea() const { return {0, 0, ImageWidth(), ImageHeight()}; }
  constexpr Rect ParamPane() const { return {1, 1, ParamWidth, ParamHeight}; }
  constexpr Rect JuliaPane() const { return {ParamWidth + 2, 1, JuliaWidth, JuliaHeight}; }
  // The pixel lies on one of the six frame lines: the top line, the left line and the bottom line
  // of the parameter pane, the middle line between the panes, the bottom line and the right line
  // of the Julia pane.
  bool OnFrameLine(Point p) const;
};

std::ostream& operator<<(std::ostream& out, const Layout& l);

// The default layout: panes of 400 x 400 and 500 x 400 in a 903 x 402 image, the status line below
// it.
inline constexpr Layout DefaultLayout{};
inline constexpr int ParamWidth = DefaultLayout.ParamWidth;
inline constexpr int ParamHeight = DefaultLayout.ParamHeight;
inline constexpr int JuliaWidth = DefaultLayout.JuliaWidth;
inline constexpr int JuliaHeight = DefaultLayout.JuliaHeight;
inline constexpr Rect ImageArea = DefaultLayout.ImageArea();
inline constexpr Rect ParamPane = DefaultLayout.ParamPane();
inline constexpr Rect JuliaPane = DefaultLayout.JuliaPane();
inline constexpr Rect StatusLine{8, 410, 800, 16};

// Why the picture (taken from the image's top-left pixel on, at least one column and row larger
// than the image) does not show the frame lines of the layout; empty when it does. Blue exactly
// on the frame lines, except on the top and left lines of the parameter pane, which the guide
// circles touch (there black is allowed too), and white in the image outside the panes and lines.
std::string FrameMismatch(const ScreenImage& picture, const Layout& l);

inline constexpr TPlaneView DefaultParamView{.XMin = -1, .XMax = 1, .YMax = 1, .YMin = -1};
inline constexpr TPlaneView DefaultJuliaView{.XMin = -2, .XMax = 3, .YMax = 2, .YMin = -2};

struct Complex {
  double Re = 0;
  double Im = 0;
};

// The smallest region of the plane holding the attractor of b (|b| < 1), the set of all sums
// d0 + d1 b + d2 b^2 + ... with digits 0 or 1: along each axis, the sum of the positive (for the
// upper bound) or the negative (for the lower bound) parts of the powers of b.
TPlaneView AttractorBounds(Complex b);

// The Julia pane's pixels (image coordinates) that the renderer gives to the points of the box in
// the view, columns and rows floored as it plots them; the box must lie inside the view.
Rect JuliaPixels(const TPlaneView& view, const TPlaneView& box);

// The b that a pick at a parameter-pane pixel gives in the view (the pixel itself is the offset).
Complex PickedParameter(const TPlaneView& view, Point pixel);

// The view after "Zoom" of a selection from the press pixel (x0, y0) to column x1, for a pane
// whose first column and row are at first (image coordinates), of w x h pixels.
TPlaneView Zoomed(const TPlaneView& view, Point first, int w, int h, Point press, int x1);

// The smallest rectangle holding the pixels of the image for which plotted holds, in the image's
// own coordinates.
std::optional<Rect> BoundsWhere(const ScreenImage& image, const std::function<bool(Rgb)>& plotted);
// Pixels that are not white: the points plotted into a pane.
inline bool NotWhite(Rgb pixel) {
  return pixel != White;
}
// b's attractor lies in the box: every plotted pixel inside it.
bool AllPlottedInside(const ScreenImage& pane, const Rect& paneArea, const Rect& box);
// The plotted pixels reach within slack pixels of every side of the box.
bool ReachesBox(const ScreenImage& pane, const Rect& paneArea, const Rect& box, int slack);

// "N plotted pixels in (x,y wxh)" for a capture of the area (image coordinates), for messages.
std::string DescribePlot(const ScreenImage& pane, const Rect& paneArea);

// The box that the guide circle of radius r gets in the parameter view (left, top, right, bottom
// each truncated toward zero; right and bottom exclusive), as a Rect of the pixels it spans.
Rect CircleBox(const TPlaneView& view, double r);
// Every pixel of the colour in the image lies on the outline of the ellipse inscribed in the box
// (image coordinates), within tolerance pixels; there is at least one.
::testing::AssertionResult AllOnEllipse(const ScreenImage& image, Rgb colour, const Rect& box,
                                        double tolerance = 1.5);

// The colours that an XOR outline leaves on white, red, green and blue pixels.
bool Inverted(Rgb pixel);
// The pixels of the outline of the rectangle with corners a and b (as the selection draws it).
bool OnOutline(Point pixel, Point a, Point b);
// The dotted selection outline with corners a and b is on the screen: each of its four sides is
// partly inverted and partly not, and no pixel off the outline is inverted. area is where the
// image was taken from (image coordinates).
::testing::AssertionResult ShowsOutline(const ScreenImage& image, const Rect& area, Point a,
                                        Point b);
// No inverted pixel anywhere.
bool NoOutline(const ScreenImage& image);

class QuindelTest : public xharness::ScreenTest {
 protected:
  // Starts the program, with the pointer in the screen's bottom-right corner where it picks
  // nothing, and waits until its frame is maximised and the image, with its blue frame lines, is
  // on the screen; sets Program, Frame and Origin. Fails the test fatally otherwise, so
  // call it through ASSERT_NO_FATAL_FAILURE. The arguments go on the program's command line;
  // a launcher (a program and its arguments, e.g. prlimit) runs the program when given.
  void StartProgram(const std::vector<std::string>& args = {},
                    const std::vector<std::string>& launcher = {});

  // --- Image pixels (the view's client pixels) and the screen ---
  Point OnScreen(Point pixel) const { return {Origin.X + pixel.X, Origin.Y + pixel.Y}; }
  Rect OnScreenArea(Rect area) const { return area.Offset(Origin.X, Origin.Y); }
  // What the screen shows over the area of the image; pixel (0, 0) of the result is the area's
  // top-left pixel.
  ScreenImage CaptureImage(Rect area);
  bool WaitForImage(Rect area, const std::function<bool(const ScreenImage&)>& holds,
                    Milliseconds timeout, ScreenImage* last = nullptr);

  // --- Input in image pixels ---
  void MoveTo(Point pixel) { Session.MovePointer(OnScreen(pixel)); }
  void ClickAt(Point pixel, unsigned button = 1) { Session.Click(OnScreen(pixel), button); }

  // Moves the pointer onto the parameter-pane pixel, again and again from a place outside the pane,
  // until picked holds for the Julia pane and the status line as the screen shows them (a pick
  // waits for a painted batch, so one move may be dropped). Only moves onto the pixel itself can
  // pick. False when it does not hold in time.
  bool PickAt(
      Point pixel,
      const std::function<bool(const ScreenImage& julia, const ScreenImage& status)>& picked,
      Milliseconds timeout = Milliseconds{20000});

  // Picks b at the parameter-pane pixel (the status line changes) and waits until its attractor
  // fills the box in the Julia pane, as WaitForAttractor with no slack; the last picture of the
  // pane goes to julia. Fatal failures on the way.
  void PickAndWait(Point pixel, const Rect& box, ScreenImage* julia = nullptr);
  // Picks b = 0.7 + 0.7i, whose attractor covers the whole Julia pane; from then on every batch
  // recolours its pixels, so the pane changes for as long as points are plotted. Leaves the
  // pointer below the status line, where it picks nothing. Fatal failures on the way.
  void CoverJuliaPane();

  // Waits until the Julia pane shows an attractor in two colours filling the box (image
  // coordinates): every plotted pixel red or green and inside the box, and the plotted pixels
  // reaching within slack pixels of each of its sides.
  bool WaitForAttractor(const Rect& box, int slack, Milliseconds timeout = Milliseconds{20000},
                        ScreenImage* last = nullptr);

  // Rendering goes on: what the screen shows of the area changes within the timeout.
  bool KeepsChanging(Rect area, Milliseconds timeout = Milliseconds{5000});
  // The area looks the same for the whole of the time given, outside the part hidden (image
  // coordinates; may be empty).
  bool StaysUnchanged(Rect area, Milliseconds during, Rect hidden = {});
  // Rendering stands still: the area comes to rest (the paint of a batch that ran before may
  // still arrive) within the timeout and then stays unchanged for the time given.
  bool StandsStill(Rect area, Milliseconds during, Rect hidden = {},
                   Milliseconds timeout = Milliseconds{5000});

  // A left drag in image pixels from press to release, moving in steps; returns the popup menu
  // that the release opens, if one appears within the timeout.
  std::optional<WindowId> DragForPopup(Point press, Point release,
                                       Milliseconds timeout = Milliseconds{5000});
  // Chooses the item of an open popup (0 is the first) with the keyboard; true once the popup
  // has gone.
  bool ChooseFromPopup(WindowId popup, int item);

  // --- The program's processor time ---
  // The processor time the program uses over the next `during`, in seconds; -1 when it cannot be
  // read.
  double ProcessorSecondsOver(Milliseconds during);
  // The program comes to rest within the time given, using no processor time over half a
  // second, and then stays at rest for two seconds; `step` names the screenshot of a failure.
  void ExpectAtRestWithin(Milliseconds within, const std::string& step);

  // A top-level window with the window manager's frame around it, in screen coordinates.
  Rect WithFrame(WindowId window);

  // Saves a screenshot named after the test and the step, and returns its path for a message.
  std::string Shot(const std::string& step);

  xharness::ChildProcess* Program = nullptr;
  WindowId Frame = 0;
  Point Origin;  // where image pixel (0, 0) is on the screen
};

}  // namespace quindel_e2e
