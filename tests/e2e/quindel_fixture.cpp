/*
 * Drives the program through the X server and judges what it shows by comparing captured pixels
 * with geometry worked out here. StartProgram comes first: it launches the program, waits for the
 * maximised window and stores Program, Frame and Origin, on which the later captures and pointer
 * moves rest. Rectangles and points passed between the helpers count from the image's corner,
 * while the pixels of a capture count from the corner of the captured area, so the checks take
 * that area along and shift by it. The free functions predict where an attractor or outline must
 * lie and test one capture; the fixture's methods repeat such tests until they hold or time runs
 * out.
 */
#include "quindel_fixture.h"

#include <X11/keysym.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <complex>
#include <fstream>
#include <sstream>
#include <thread>

#include "image_origin.h"

namespace quindel_e2e {

using xharness::Scaled;
using xharness::WaitUntil;

// The column between the panes is a frame line over the image's whole height. The left line ends
// at the parameter pane's bottom line and the right one at the Julia pane's, so panes of different
// heights leave a stretch without a line below the shorter one.
bool Layout::OnFrameLine(Point p) const {
  const int right = ImageWidth() - 1, bottom = ImageHeight() - 1;
  const int middle = ParamWidth + 1;
  const bool inImage = p.X >= 0 && p.X <= right && p.Y >= 0 && p.Y <= bottom;
  return inImage &&
         (p.Y == 0 || (p.X == 0 && p.Y <= ParamHeight + 1) ||
          (p.Y == ParamHeight + 1 && p.X <= middle) || p.X == middle ||
          (p.Y == JuliaHeight + 1 && p.X >= middle) || (p.X == right && p.Y <= JuliaHeight + 1));
}

std::ostream& operator<<(std::ostream& out, const Layout& l) {
  return out << "panes " << l.ParamWidth << "x" << l.ParamHeight << " and " << l.JuliaWidth << "x"
             << l.JuliaHeight;
}

// Returns the first misfit in reading order, or an empty string when the picture fits. The image's
// corner must be the picture's (0, 0), and the picture must be at least a column and a row larger,
// so that blue just outside the image is noticed too.
std::string FrameMismatch(const ScreenImage& picture, const Layout& l) {
  if (picture.Width() <= l.ImageWidth() || picture.Height() <= l.ImageHeight()) {
    return "picture too small";
  }
  const Rect image = l.ImageArea();
  const auto inPane = [&](Point p) {
    return l.ParamPane().Contains(p) || l.JuliaPane().Contains(p);
  };
  for (int y = 0; y < picture.Height(); ++y) {
    for (int x = 0; x < picture.Width(); ++x) {
      const Point p{x, y};
      const Rgb pixel = picture.At(x, y);
      const char* wrong = nullptr;
      if (l.OnFrameLine(p)) {
        // Black is accepted beside blue only on the top line as far as the middle column and on
        // the left column; elsewhere a frame line has to be blue.
        const bool touched = (y == 0 && x <= l.ParamWidth + 1) || (x == 0);
        if (pixel != Blue && !(touched && pixel == Black)) wrong = "on a frame line";
      } else if (pixel == Blue) {
        wrong = "off the frame lines";
      } else if (image.Contains(p) && !inPane(p) && pixel != White) {
        wrong = "outside the panes";
      }
      if (wrong != nullptr) {
        std::ostringstream out;
        out << "(" << x << "," << y << ") " << wrong << " is " << xharness::FormatRgb(pixel);
        return out.str();
      }
    }
  }
  return {};
}

// The extent of all sums of distinct powers of b. Each power adds its negative part to the minimum
// and its positive part to the maximum, separately for each axis. For b = 0.5 + 0.5i the real
// parts 1, 0.5, 0, -0.25, -0.25, -0.125 and so on add up to -2/3 .. 5/3.
TPlaneView AttractorBounds(Complex b) {
  const std::complex<double> base{b.Re, b.Im};
  TPlaneView box;
  std::complex<double> power{1.0, 0.0};
  // |b|^k falls below the precision of the sums long before k reaches the limit for |b| < 0.99.
  for (int k = 0; k < 4000 && std::abs(power) > 1e-17; ++k) {
    box.XMin += std::min(0.0, power.real());
    box.XMax += std::max(0.0, power.real());
    box.YMin += std::min(0.0, power.imag());
    box.YMax += std::max(0.0, power.imag());
    power *= base;
  }
  return box;
}

// Maps a box of the plane to the pixels its edges fall in, in image coordinates. Rows grow
// downwards, so the row is measured from YMax.
Rect JuliaPixels(const TPlaneView& view, const TPlaneView& box) {
  const double scaleX = JuliaWidth / (view.XMax - view.XMin);
  const double scaleY = JuliaHeight / (view.YMax - view.YMin);
  const auto column = [&](double re) {
    return static_cast<int>(std::floor((re - view.XMin) * scaleX)) + JuliaPane.X;
  };
  const auto row = [&](double im) {
    return static_cast<int>(std::floor((view.YMax - im) * scaleY)) + JuliaPane.Y;
  };
  // A mirrored view (negative scales) turns the box round.
  const int left = std::min(column(box.XMin), column(box.XMax));
  const int right = std::max(column(box.XMin), column(box.XMax));
  const int top = std::min(row(box.YMax), row(box.YMin));
  const int bottom = std::max(row(box.YMax), row(box.YMin));
  // Both edge pixels belong to the box, hence the added one: columns 535 .. 768 make a width of
  // 234.
  return {left, top, right - left + 1, bottom - top + 1};
}

// The pixel's share of the pane is carried over to the view. With a view of -1 .. 1 on both axes
// and a pane of 400 by 400, pixel (340, 60) gives 0.7 + 0.7i.
Complex PickedParameter(const TPlaneView& view, Point pixel) {
  Complex b{view.XMin + (static_cast<double>(pixel.X) / ParamWidth) * (view.XMax - view.XMin),
            view.YMax + (static_cast<double>(pixel.Y) / ParamHeight) * (view.YMin - view.YMax)};
  // From |b| = 1 on, the powers summed by AttractorBounds would no longer shrink, so such a pixel
  // yields the default b instead.
  if (b.Re * b.Re + b.Im * b.Im >= 1) b = {};
  return b;
}

// Only the press and the column x1 enter the selection, both taken relative to the pane's first
// pixel; the row of the release has no say.
TPlaneView Zoomed(const TPlaneView& view, Point first, int w, int h, Point press, int x1) {
  const TPaneSelection s{double(press.X - first.X), double(x1 - first.X),
                         double(press.Y - first.Y)};
  return ZoomView(view, TPaneSize{double(w), double(h)}, s);
}

std::optional<Rect> BoundsWhere(const ScreenImage& image, const std::function<bool(Rgb)>& plotted) {
  // The limits start beyond the opposite ends, so the first hit sets all four. If right is still
  // -1 at the end, nothing matched. A single hit at (7, 3) gives {7, 3, 1, 1}.
  int left = image.Width(), top = image.Height(), right = -1, bottom = -1;
  for (int y = 0; y < image.Height(); ++y) {
    for (int x = 0; x < image.Width(); ++x) {
      if (!plotted(image.At(x, y))) continue;
      left = std::min(left, x);
      right = std::max(right, x);
      top = std::min(top, y);
      bottom = std::max(bottom, y);
    }
  }
  if (right < 0) return std::nullopt;
  return Rect{left, top, right - left + 1, bottom - top + 1};
}

// A box that equals its own intersection with another lies wholly inside it. A pane with nothing
// plotted passes, so this alone does not show that anything was drawn.
bool AllPlottedInside(const ScreenImage& pane, const Rect& paneArea, const Rect& box) {
  const std::optional<Rect> plotted = BoundsWhere(pane, NotWhite);
  return !plotted || Intersect(plotted->Offset(paneArea.X, paneArea.Y), box) ==
                         plotted->Offset(paneArea.X, paneArea.Y);
}

// Each difference tells how far the plot falls short of that side. A plot that sticks out gives a
// negative difference and passes, which is why WaitForAttractor asks AllPlottedInside as well.
bool ReachesBox(const ScreenImage& pane, const Rect& paneArea, const Rect& box, int slack) {
  const std::optional<Rect> plotted = BoundsWhere(pane, NotWhite);
  if (!plotted) return false;
  const Rect reached = plotted->Offset(paneArea.X, paneArea.Y);
  return reached.X - box.X <= slack && reached.Y - box.Y <= slack &&
         box.Right() - reached.Right() <= slack && box.Bottom() - reached.Bottom() <= slack;
}

std::string DescribePlot(const ScreenImage& pane, const Rect& paneArea) {
  std::ostringstream text;
  text << pane.CountIf(NotWhite) << " plotted pixels";
  if (const std::optional<Rect> plotted = BoundsWhere(pane, NotWhite)) {
    text << " in " << plotted->Offset(paneArea.X, paneArea.Y);
  }
  return text.str();
}

// The box of a circle of radius r about zero, in parameter-pane pixels. For r = 0.5, a view of -1
// .. 1 and 400 columns, left is 100 and right 300; the width is their difference, 200, without the
// added one of JuliaPixels.
Rect CircleBox(const TPlaneView& view, double r) {
  const int left = static_cast<int>((-r - view.XMin) / (view.XMax - view.XMin) * ParamWidth);
  const int top = static_cast<int>((r - view.YMax) / (view.YMin - view.YMax) * ParamHeight);
  const int right = static_cast<int>((r - view.XMin) / (view.XMax - view.XMin) * ParamWidth);
  const int bottom = static_cast<int>((-r - view.YMax) / (view.YMin - view.YMax) * ParamHeight);
  return {left, top, right - left, bottom - top};
}

::testing::AssertionResult AllOnEllipse(const ScreenImage& image, Rgb colour, const Rect& box,
                                        double tolerance) {
  // The outline runs through the centres of the box's outermost pixels.
  const double cx = box.X + (box.Width - 1) / 2.0;
  const double cy = box.Y + (box.Height - 1) / 2.0;
  // The semi-axes divide below, so the box must be more than one pixel wide and high. A width of
  // 201 gives a = 100.
  const double a = (box.Width - 1) / 2.0;
  const double b = (box.Height - 1) / 2.0;
  int count = 0;
  for (int y = 0; y < image.Height(); ++y) {
    for (int x = 0; x < image.Width(); ++x) {
      if (image.At(x, y) != colour) continue;
      ++count;
      // Scaled by the semi-axes, the ellipse becomes the unit circle. With a = 100, a pixel 102 to
      // the right of the centre has radius 1.02 and lies 0.02 * 102 / 1.02 = 2 pixels off.
      const double u = (x - cx) / a, v = (y - cy) / b;
      const double radius = std::sqrt(u * u + v * v);
      // Distance from the outline along the ray from the centre, in pixels.
      const double off = std::abs(radius - 1) * std::hypot(x - cx, y - cy) / std::max(radius, 1e-9);
      if (off > tolerance) {
        return ::testing::AssertionFailure()
               << xharness::FormatRgb(colour) << " pixel at (" << x << "," << y << ") lies " << off
               << " pixels off the ellipse in " << box;
      }
    }
  }
  // Without this an image lacking the colour would pass. Gaps in the ellipse are not looked for:
  // the check only says that the pixels found lie on it.
  if (count == 0) return ::testing::AssertionFailure() << "no " << xharness::FormatRgb(colour);
  return ::testing::AssertionSuccess();
}

// The exclusive or with 0xffffff flips every colour bit, so these are the four plain colours as an
// inverting line leaves them.
bool Inverted(Rgb pixel) {
  return pixel == (White ^ 0xffffff) || pixel == (Red ^ 0xffffff) || pixel == (Green ^ 0xffffff) ||
         pixel == (Blue ^ 0xffffff);
}

// a and b are any two opposite corners, in either order, and the corner pixels count as part of
// the outline.
bool OnOutline(Point pixel, Point a, Point b) {
  const int left = std::min(a.X, b.X), right = std::max(a.X, b.X);
  const int top = std::min(a.Y, b.Y), bottom = std::max(a.Y, b.Y);
  const bool inColumns = pixel.X >= left && pixel.X <= right;
  const bool inRows = pixel.Y >= top && pixel.Y <= bottom;
  return (inColumns && (pixel.Y == top || pixel.Y == bottom)) ||
         (inRows && (pixel.X == left || pixel.X == right));
}

::testing::AssertionResult ShowsOutline(const ScreenImage& image, const Rect& area, Point a,
                                        Point b) {
  // First pass: an inverted pixel anywhere off the outline fails. The captured area has to cover
  // all four sides, because the second pass reads along each of them.
  for (int y = 0; y < image.Height(); ++y) {
    for (int x = 0; x < image.Width(); ++x) {
      const Point pixel{x + area.X, y + area.Y};
      if (Inverted(image.At(x, y)) && !OnOutline(pixel, a, b)) {
        return ::testing::AssertionFailure() << "inverted pixel off the outline at " << pixel;
      }
    }
  }
  // Each side, without its corners: dashes and gaps alternate along it.
  const auto side = [&](Point from, int dx, int dy, int length) {
    int inverted = 0;
    // Starting at 1 and stopping before length leaves out both corners, which belong to two sides.
    // A side from column 500 to 650 is judged by its 149 inner pixels; one too short to have any
    // counts as 0 and fails.
    for (int i = 1; i < length; ++i) {
      inverted += Inverted(image.At(from.X - area.X + dx * i, from.Y - area.Y + dy * i)) ? 1 : 0;
    }
    return length > 1 ? static_cast<double>(inverted) / (length - 1) : 0.0;
  };
  const int left = std::min(a.X, b.X), right = std::max(a.X, b.X);
  const int top = std::min(a.Y, b.Y), bottom = std::max(a.Y, b.Y);
  const double shares[] = {
      side({left, top}, 1, 0, right - left), side({left, bottom}, 1, 0, right - left),
      side({left, top}, 0, 1, bottom - top), side({right, top}, 0, 1, bottom - top)};
  for (double share : shares) {
    // A missing side has a share near 0 and a solid one near 1; dashes with gaps lie between,
    // wherever the pattern happens to start.
    if (share < 0.2 || share > 0.8) {
      return ::testing::AssertionFailure()
             << "a side of the outline from " << a << " to " << b << " has " << share * 100
             << "% inverted pixels, not a dotted line";
    }
  }
  return ::testing::AssertionSuccess();
}

bool NoOutline(const ScreenImage& image) {
  return image.CountIf(Inverted) == 0;
}

namespace {

// The default image as it first shows on the screen.
constexpr ImageFrame OnScreenFrame{ImageArea.Width, ImageArea.Height, ParamWidth + 1};

}  // namespace

// The assertions here return from this method only, so a test has to wrap the call in
// ASSERT_NO_FATAL_FAILURE to stop when the start fails.
void QuindelTest::StartProgram(const std::vector<std::string>& args,
                               const std::vector<std::string>& launcher) {
  const Rect screen = Session.ScreenRect();
  // The pointer is parked in the screen's last corner before the launch, since moving it over the
  // parameter pane is what picks a b.
  Session.MovePointer({screen.Right() - 1, screen.Bottom() - 1});
  const std::string binary = xharness::RequiredEnvironment("QUINDEL_BINARY");
  if (launcher.empty()) {
    Program = &Launch(binary, args);
  } else {
    // The launcher's first word is the program to run; its other words, the binary and the
    // arguments follow. With {"/usr/bin/env", "HOME=/x"} env sets HOME and then starts the binary.
    std::vector<std::string> all(launcher.begin() + 1, launcher.end());
    all.push_back(binary);
    all.insert(all.end(), args.begin(), args.end());
    Program = &Launch(launcher.front(), all);
  }
  const std::optional<WindowId> frame = Session.FindWindow(FrameTitle, Milliseconds{20000});
  ASSERT_TRUE(frame) << "no window titled \"" << FrameTitle << "\"";
  Frame = *frame;
  // Maximised: the frame with the window manager's decoration spans the screen's width.
  Rect geometry;
  ASSERT_TRUE(WaitUntil(
      [&] {
        // The maximised state may be set before the window has its final size, so the width is
        // checked too: the left and right extents and the client area must fill the screen, as 1 +
        // 1918 + 1 does on 1920 columns. The geometry read here serves the capture below.
        if (!Session.IsMaximized(Frame)) return false;
        geometry = Session.Geometry(Frame);
        const std::vector<long> extents = Session.CardinalProperty(Frame, "_NET_FRAME_EXTENTS");
        return extents.size() == 4 &&
               extents[0] + geometry.Width + extents[1] == Session.ScreenRect().Width;
      },
      Milliseconds{10000}))
      << "the frame is not maximised; geometry " << geometry;

  // The image lies below the menu bar, inside the frame's client area.
  std::optional<Point> origin;
  ScreenImage window;
  const bool shown = Session.WaitForPixels(
      geometry,
      [&](const ScreenImage& image) {
        // The predicate stores the origin as it tests for it, so after success it belongs to the
        // last capture.
        return (origin = FindImageOrigin(image, OnScreenFrame)).has_value();
      },
      Milliseconds{10000}, &window);
  ASSERT_TRUE(shown) << "no image with its frame lines in the window " << geometry << "; "
                     << Shot("no-image");
  // From the window's client area to the screen: conversions of image coordinates start from this
  // point.
  Origin = {geometry.X + origin->X, geometry.Y + origin->Y};
  ASSERT_GT(origin->Y, 0) << "the image should lie below the menu bar";
}

ScreenImage QuindelTest::CaptureImage(Rect area) {
  return Session.Capture(OnScreenArea(area));
}

bool QuindelTest::WaitForImage(Rect area, const std::function<bool(const ScreenImage&)>& holds,
                               Milliseconds timeout, ScreenImage* last) {
  return Session.WaitForPixels(OnScreenArea(area), holds, timeout, last);
}

bool QuindelTest::PickAt(
    Point pixel,
    const std::function<bool(const ScreenImage& julia, const ScreenImage& status)>& picked,
    Milliseconds timeout) {
  // Below the status line: in the view, outside both panes.
  const Point away{pixel.X, StatusLine.Bottom() + 20};
  const auto deadline = std::chrono::steady_clock::now() + Scaled(timeout);
  while (true) {
    // Each try leaves the pane and comes back, because a pointer already resting on the pixel
    // would give the program no new motion to pick from.
    MoveTo(away);
    MoveTo(pixel);
    const bool held =
        WaitUntil([&] { return picked(CaptureImage(JuliaPane), CaptureImage(StatusLine)); },
                  Milliseconds{150});
    if (held) return true;
    // The deadline is looked at only after a try, so at least one is made however short the
    // timeout.
    if (std::chrono::steady_clock::now() >= deadline) return false;
  }
}

void QuindelTest::PickAndWait(Point pixel, const Rect& box, ScreenImage* julia) {
  // A changed status line is the proof of a pick, so the pixel must stand for another b than the
  // one shown.
  const ScreenImage before = CaptureImage(StatusLine);
  ASSERT_TRUE(
      PickAt(pixel, [&](const ScreenImage&,
                        const ScreenImage& status) { return status.Pixels() != before.Pixels(); }))
      << "no pick at " << pixel << "; " << Shot("pick");
  ScreenImage last;
  ASSERT_TRUE(WaitForAttractor(box, 0, Milliseconds{20000}, &last))
      << DescribePlot(last, JuliaPane) << ", not filling " << box << "; " << Shot("picked");
  // The caller's image is written only on success; a null pointer means it is not wanted.
  if (julia != nullptr) *julia = last;
}

namespace {

// The processor time the process has used so far, user and system together, in clock ticks:
// fields 14 and 15 of /proc/<pid>/stat, counted after the command name's closing parenthesis.
std::optional<long long> ProcessorTicks(int pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string text;
  if (!std::getline(stat, text)) return std::nullopt;
  // The command name may itself contain spaces and parentheses, so the last closing one marks its
  // end.
  const std::size_t end = text.rfind(')');
  if (end == std::string::npos || end + 2 > text.size()) return std::nullopt;
  // Skipping the parenthesis and the space puts the stream at field 3; the loop then drops eleven
  // fields, 3 to 13, and the next two read are 14 and 15.
  std::istringstream fields(text.substr(end + 2));
  std::string field;
  for (int i = 3; i <= 13; ++i) fields >> field;  // the state .. cmajflt
  long long user = 0, system = 0;
  if (!(fields >> user >> system)) return std::nullopt;
  return user + system;
}

}  // namespace

double QuindelTest::ProcessorSecondsOver(Milliseconds during) {
  const std::optional<long long> before = ProcessorTicks(Program->Pid());
  std::this_thread::sleep_for(during);
  const std::optional<long long> after = ProcessorTicks(Program->Pid());
  // A negative result means that the process could not be read at one of the two moments; callers
  // have to tell it from zero use.
  if (!before || !after) return -1;
  return double(*after - *before) / double(sysconf(_SC_CLK_TCK));
}

// Waits for one quiet half second, then measures two more seconds to see that the rest lasts. At
// 100 ticks a second the limits are 2 ticks and 4 ticks.
void QuindelTest::ExpectAtRestWithin(Milliseconds within, const std::string& step) {
  double used = -1;
  EXPECT_TRUE(WaitUntil(
      [&] {
        used = ProcessorSecondsOver(Milliseconds{500});
        return used >= 0 && used <= 0.02;
      },
      within))
      << "still " << used << " s of processor time in half a second; " << Shot(step);
  used = ProcessorSecondsOver(Milliseconds{2000});
  EXPECT_GE(used, 0);
  EXPECT_LE(used, 0.04) << "at rest, the program used " << used << " s in 2 s";
}

// Brings the Julia pane to a state where it is nearly all plotted and still being drawn, so that a
// later standstill can only come from rendering being held.
void QuindelTest::CoverJuliaPane() {
  const ScreenImage before = CaptureImage(StatusLine);
  ASSERT_TRUE(PickAt({340, 60}, [&](const ScreenImage&, const ScreenImage& status) {
    return status.Pixels() != before.Pixels();
  })) << Shot("pick");
  // Covered means fewer white pixels left than one row of the pane has.
  ASSERT_TRUE(WaitForImage(
      JuliaPane, [](const ScreenImage& pane) { return pane.Count(White) < pane.Width(); },
      Milliseconds{20000}))
      << "the pane is not covered; " << Shot("covered");
  // The pointer leaves the parameter pane so that b stays as picked; the last check confirms that
  // drawing goes on without it.
  MoveTo({StatusLine.X, StatusLine.Bottom() + 20});
  ASSERT_TRUE(KeepsChanging(JuliaPane)) << "no rendering; " << Shot("rendering");
}

bool QuindelTest::WaitForAttractor(const Rect& box, int slack, Milliseconds timeout,
                                   ScreenImage* last) {
  return WaitForImage(
      JuliaPane,
      [&](const ScreenImage& pane) {
        // All three conditions must hold in the same capture. The colour test also rejects a pane
        // with an inverted outline or something else drawn over it.
        return pane.CountIf([](Rgb p) { return p != White && p != Red && p != Green; }) == 0 &&
               AllPlottedInside(pane, JuliaPane, box) && ReachesBox(pane, JuliaPane, box, slack);
      },
      timeout, last);
}

// One difference from the first capture is enough, so true means that the area changed at least
// once within the timeout.
bool QuindelTest::KeepsChanging(Rect area, Milliseconds timeout) {
  const ScreenImage first = CaptureImage(area);
  return WaitForImage(
      area, [&](const ScreenImage& now) { return now.Pixels() != first.Pixels(); }, timeout);
}

bool QuindelTest::StaysUnchanged(Rect area, Milliseconds during, Rect hidden) {
  // Pixels under the hidden rectangle, given in image coordinates, are left out of both sides of
  // the comparison, so a popup lying over the area does not count as a change.
  const auto visible = [&](const ScreenImage& image) {
    std::vector<Rgb> pixels;
    for (int y = 0; y < image.Height(); ++y) {
      for (int x = 0; x < image.Width(); ++x) {
        if (!hidden.Contains({x + area.X, y + area.Y})) pixels.push_back(image.At(x, y));
      }
    }
    return pixels;
  };
  const std::vector<Rgb> first = visible(CaptureImage(area));
  const auto end = std::chrono::steady_clock::now() + Scaled(during);
  // Captures are about 20 ms apart, and at least one is compared even for a duration of zero. A
  // change that is undone between two captures goes unseen.
  do {
    if (visible(CaptureImage(area)) != first) return false;
    std::this_thread::sleep_for(Milliseconds{20});
  } while (std::chrono::steady_clock::now() < end);
  return true;
}

bool QuindelTest::StandsStill(Rect area, Milliseconds during, Rect hidden, Milliseconds timeout) {
  // Frames already under way may still arrive, so a quiet stretch of 150 ms is awaited first. Only
  // then does the full duration count, and a change during it fails without another try.
  return WaitUntil([&] { return StaysUnchanged(area, Milliseconds{150}, hidden); }, timeout) &&
         StaysUnchanged(area, during, hidden);
}

std::optional<WindowId> QuindelTest::DragForPopup(Point press, Point release,
                                                  Milliseconds timeout) {
  // The windows are listed before the drag, so that a popup opening at once still counts as new.
  const std::vector<WindowId> before = Session.TopLevels();
  Session.Drag(OnScreen(press), OnScreen(release));
  return Session.WaitForNewTopLevel(before, timeout);
}

bool QuindelTest::ChooseFromPopup(WindowId popup, int item) {
  // Items count from 0 and the first Down lands on the first entry, so item 2 takes three presses.
  // The result says that the popup closed, not what the choice did.
  for (int i = 0; i <= item; ++i) Session.PressKey(XK_Down);
  Session.PressKey(XK_Return);
  return WaitUntil([&] { return !Session.Viewable(popup); });
}

Rect QuindelTest::WithFrame(WindowId window) {
  const Rect client = Session.Geometry(window);
  const std::vector<long> extents = Session.CardinalProperty(window, "_NET_FRAME_EXTENTS");
  if (extents.size() != 4) return client;
  // The extents come as left, right, top, bottom. A client area at (100, 50) of 800 by 600 with
  // extents 2, 2, 30, 2 becomes (98, 20) of 804 by 632.
  return {client.X - static_cast<int>(extents[0]), client.Y - static_cast<int>(extents[2]),
          client.Width + static_cast<int>(extents[0] + extents[1]),
          client.Height + static_cast<int>(extents[2] + extents[3])};
}

// Needs a running test, whose name goes into the screenshot's. Streamed into an assertion it is
// evaluated only when that assertion fails, so passing checks take no screenshot.
std::string QuindelTest::Shot(const std::string& step) {
  const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
  return Session.SaveScreenshot(std::string("quindel-e2e-") + test->test_suite_name() + "." +
                                test->name() + "-" + step);
}

}  // namespace quindel_e2e
