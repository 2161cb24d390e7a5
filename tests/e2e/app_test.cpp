// The program as a user first meets it: the maximised window with its menu bar, the framed panes
// with the guide circles, the two points of b = 0 and the status line; the about box, which holds
// rendering while it is open; and the two ways out, both ending with exit code 0.
#include <X11/keysym.h>

#include <algorithm>
#include <iterator>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "quindel_fixture.h"

namespace quindel_e2e {
namespace {

using xharness::FormatRgb;
using xharness::WaitUntil;

bool Dark(Rgb pixel) {
  const int r = pixel >> 16 & 0xff, g = pixel >> 8 & 0xff, b = pixel & 0xff;
  return r + g + b < 3 * 100;
}

// One of the 16 colours of the standard palette.
bool StandardColour(Rgb colour) {
  constexpr Rgb Standard[] = {0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080,
                              0x008080, 0xc0c0c0, 0x808080, 0xff0000, 0x00ff00, 0xffff00,
                              0x0000ff, 0xff00ff, 0x00ffff, 0xffffff};
  return std::find(std::begin(Standard), std::end(Standard), colour) != std::end(Standard);
}

// Black, white and the greys of smoothed text.
bool Grey(Rgb pixel) {
  return (pixel >> 16 & 0xff) == (pixel & 0xff) && (pixel >> 8 & 0xff) == (pixel & 0xff);
}

// The columns of the strip (image coordinates of the capture) that hold dark pixels, grouped into
// words: runs of such columns with gaps narrower than a blank.
std::vector<std::pair<int, int>> DarkWords(const ScreenImage& strip) {
  std::vector<std::pair<int, int>> words;
  for (int x = 0; x < strip.Width(); ++x) {
    bool dark = false;
    for (int y = 0; y < strip.Height() && !dark; ++y) dark = Dark(strip.At(x, y));
    if (!dark) continue;
    if (!words.empty() && x - words.back().second < 8) {
      words.back().second = x;
    } else {
      words.push_back({x, x});
    }
  }
  return words;
}

class AppTest : public QuindelTest {
 protected:
  // The menu bar: the frame's client area above the image.
  Rect MenuBar() {
    const Rect frame = Session.Geometry(Frame);
    return {frame.X, frame.Y, frame.Width, Origin.Y - frame.Y};
  }

  // "Aide" is a command on the menu bar: one click on its last word opens the about box.
  std::optional<WindowId> OpenAboutBox() {
    const Rect bar = MenuBar();
    const std::vector<std::pair<int, int>> words = DarkWords(Session.Capture(bar));
    if (words.empty()) return std::nullopt;
    const std::vector<WindowId> before = Session.ClientList();
    Session.Click({bar.X + (words.back().first + words.back().second) / 2, bar.Y + bar.Height / 2});
    return Session.WaitForNewClient(before, Milliseconds{10000});
  }

  // What the window manager lets the user do with the window, once it has said so.
  std::vector<std::string> AllowedActions(WindowId window) {
    std::vector<std::string> actions;
    WaitUntil([&] { return !(actions = Session.AllowedActions(window)).empty(); });
    return actions;
  }
};

bool Has(const std::vector<std::string>& names, const std::string& name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

TEST_F(AppTest, OpensMaximisedWithFramedPanesCirclesAndTheTwoPointsOfBZeroAndQuits) {
  ASSERT_NO_FATAL_FAILURE(StartProgram());
  EXPECT_EQ(Session.Title(Frame), FrameTitle);
  EXPECT_EQ(Session.CardinalProperty(Frame, "_NET_WM_PID"), std::vector<long>{Program->Pid()});

  // b = 0: the points 0 and 1, green at (602, 201) and red at (702, 201), and nothing else.
  ScreenImage julia;
  EXPECT_TRUE(WaitForImage(
      JuliaPane,
      [&](const ScreenImage& pane) {
        return pane.CountIf(NotWhite) == 2 &&
               pane.At(602 - JuliaPane.X, 201 - JuliaPane.Y) == Green &&
               pane.At(702 - JuliaPane.X, 201 - JuliaPane.Y) == Red;
      },
      Milliseconds{10000}, &julia))
      << julia.CountIf(NotWhite) << " plotted pixels; " << Shot("b-zero");

  // The whole image and the column and row after it (the frame's left edge may lie on the
  // screen's): blue exactly on the six frame lines, except where the unit circle touches them.
  const Rect around{0, 0, ImageArea.Width + 1, ImageArea.Height + 1};
  const ScreenImage image = CaptureImage(around);
  EXPECT_EQ(FrameMismatch(image, DefaultLayout), "") << Shot("frame-lines");
  int frameBlue = 0, frameLength = 0;
  for (int y = 0; y < image.Height(); ++y) {
    for (int x = 0; x < image.Width(); ++x) {
      if (!DefaultLayout.OnFrameLine({x, y})) continue;
      ++frameLength;
      frameBlue += image.At(x, y) == Blue ? 1 : 0;
    }
  }
  EXPECT_GT(frameBlue, frameLength * 9 / 10);

  // The guide circles touch the sides of their boxes: the unit circle in (0, 0, 400, 400), the
  // circle of radius 0.707 in (58, 58, 341, 341).
  const ScreenImage param = image.Crop({0, 0, ParamWidth + 2, ParamHeight + 2});
  EXPECT_EQ(BoundsWhere(param, [](Rgb p) { return p == Black; }), (Rect{0, 0, 400, 400}));
  EXPECT_EQ(BoundsWhere(param, [](Rgb p) { return p == Green; }), (Rect{58, 58, 283, 283}));
  EXPECT_EQ(CircleBox(DefaultParamView, 1), (Rect{0, 0, 400, 400}));
  EXPECT_EQ(CircleBox(DefaultParamView, 0.707), (Rect{58, 58, 283, 283}));
  EXPECT_TRUE(AllOnEllipse(param, Black, {0, 0, 400, 400}));
  EXPECT_TRUE(AllOnEllipse(param, Green, {58, 58, 283, 283}));

  // The icon: 32 x 32 pixels in the standard 16 colours, more than one of them.
  const std::vector<long> icon = Session.CardinalProperty(Frame, "_NET_WM_ICON");
  ASSERT_GE(icon.size(), 2u) << "no icon";
  EXPECT_EQ(icon[0], 32);
  EXPECT_EQ(icon[1], 32);
  EXPECT_EQ(icon.size(), 2u + 32 * 32) << "more than the one icon image";
  std::vector<Rgb> colours;
  for (std::size_t i = 2; i < icon.size(); ++i) {
    const auto argb = static_cast<unsigned long>(icon[i]);
    if ((argb >> 24) == 0) continue;  // transparent under the mask
    const Rgb colour = argb & 0xffffff;
    EXPECT_TRUE(StandardColour(colour)) << "icon pixel " << i - 2 << " is " << FormatRgb(colour);
    if (std::find(colours.begin(), colours.end(), colour) == colours.end()) {
      colours.push_back(colour);
    }
  }
  EXPECT_GT(colours.size(), 1u);

  // "Hello", dark on white, at the left of the status line rectangle.
  const ScreenImage status = CaptureImage(StatusLine);
  const std::optional<Rect> text = BoundsWhere(status, Dark);
  ASSERT_TRUE(text) << "no status text; " << Shot("status");
  EXPECT_LE(text->X, 3);
  EXPECT_LT(text->Right(), 60) << "the text is longer than \"Hello\"";
  EXPECT_EQ(status.CountIf([](Rgb p) { return !Grey(p); }), 0)
      << "the status text is not black on white";

  // The menu bar: "File", "Parameters" and "View" at its left, "Aide" alone at its right end.
  const std::vector<std::pair<int, int>> words = DarkWords(Session.Capture(MenuBar()));
  ASSERT_GE(words.size(), 3u) << Shot("menu-bar");
  EXPECT_LT(words.front().first, 40);
  EXPECT_GT(words.back().first, MenuBar().Width - 80) << "\"Aide\" is not at the right end";
  EXPECT_LT(words[words.size() - 2].second, MenuBar().Width / 2);

  // File > Quit from the keyboard.
  ASSERT_TRUE(WaitUntil([&] { return Session.ActiveWindow() == Frame; }))
      << "the frame does not have the focus";
  const std::vector<WindowId> menusBefore = Session.TopLevels();
  Session.PressKeys({XK_Alt_L, XK_f});
  ASSERT_TRUE(Session.WaitForNewTopLevel(menusBefore)) << "Alt+F opens no menu; " << Shot("file");
  Session.PressKey(XK_q);
  EXPECT_EQ(Program->WaitForExit(Milliseconds{10000}), 0) << Shot("quit");
  EXPECT_TRUE(WaitUntil([&] { return !Session.Exists(Frame); }));
}

// The program reads nothing from its command line, and neither does the toolkit under it: the
// title stays, the bar stays left to right, the window opens on the display as usual.
TEST_F(AppTest, CommandLineReachesNeitherTheProgramNorTheToolkit) {
  ASSERT_NO_FATAL_FAILURE(StartProgram({"-qwindowtitle", "Other", "-reverse"}));
  EXPECT_EQ(Session.Title(Frame), FrameTitle);
  const std::vector<std::pair<int, int>> words = DarkWords(Session.Capture(MenuBar()));
  ASSERT_GE(words.size(), 3u) << Shot("menu-bar");
  EXPECT_LT(words.front().first, 40) << "\"File\" is not at the left end";
  EXPECT_GT(words.back().first, MenuBar().Width - 80) << "\"Aide\" is not at the right end";
}

// Alt gives the menu bar the keyboard; Right and Left go round File, Parameters, View and Aide,
// and Enter on Aide opens the about box. While the bar holds the keyboard, no point is plotted.
TEST_F(AppTest, AideIsReachedFromTheKeyboardAndTheBarHoldsRendering) {
  ASSERT_NO_FATAL_FAILURE(StartProgram());
  ASSERT_NO_FATAL_FAILURE(CoverJuliaPane());
  ASSERT_TRUE(WaitUntil([&] { return Session.ActiveWindow() == Frame; }));
  const std::vector<WindowId> before = Session.ClientList();
  const std::vector<WindowId> menusBefore = Session.TopLevels();

  // The style marks no item while no menu is open: the bar's hold shows in the rendering.
  Session.PressKey(XK_Alt_L);
  EXPECT_TRUE(StandsStill(JuliaPane, Milliseconds{400}))
      << "points plotted while the menu bar holds the keyboard; " << Shot("bar-held");
  Session.PressKey(XK_Right);
  Session.PressKey(XK_Right);
  Session.PressKey(XK_Right);
  EXPECT_TRUE(StandsStill(JuliaPane, Milliseconds{400})) << Shot("on-aide");
  EXPECT_EQ(Session.TopLevels().size(), menusBefore.size()) << "a menu opened; " << Shot("menu");
  Session.PressKey(XK_Return);
  std::optional<WindowId> box = Session.WaitForNewClient(before, Milliseconds{10000});
  ASSERT_TRUE(box) << "Alt, Right, Right, Right, Enter opens no about box; " << Shot("about");
  EXPECT_EQ(Session.TransientFor(*box), Frame);
  ASSERT_TRUE(WaitUntil([&] { return Session.ActiveWindow() == *box; }));
  Session.PressKey(XK_Return);
  ASSERT_TRUE(WaitUntil([&] { return !Session.Viewable(*box); })) << Shot("about-closed");
  EXPECT_TRUE(KeepsChanging(JuliaPane)) << "rendering did not resume; " << Shot("resumed");

  // Left from File goes round to Aide.
  ASSERT_TRUE(WaitUntil([&] { return Session.ActiveWindow() == Frame; }));
  const std::vector<WindowId> beforeAgain = Session.ClientList();
  Session.PressKey(XK_Alt_L);
  Session.PressKey(XK_Left);
  Session.PressKey(XK_Return);
  box = Session.WaitForNewClient(beforeAgain, Milliseconds{10000});
  ASSERT_TRUE(box) << "Alt, Left, Enter opens no about box; " << Shot("about-left");
  ASSERT_TRUE(WaitUntil([&] { return Session.ActiveWindow() == *box; }));
  Session.PressKey(XK_Return);
  EXPECT_TRUE(WaitUntil([&] { return !Session.Viewable(*box); }));
}

// Another client destroys the frame's window: the program ends as when the frame is closed.
TEST_F(AppTest, WindowDestroyedByAnotherClientEndsTheProgram) {
  ASSERT_NO_FATAL_FAILURE(StartProgram());
  ASSERT_NO_FATAL_FAILURE(CoverJuliaPane());
  xharness::ChildProcess& close = Launch("xdotool", {"windowclose", std::to_string(Frame)});
  EXPECT_EQ(close.WaitForExit(Milliseconds{10000}), 0);
  EXPECT_EQ(Program->WaitForExit(Milliseconds{10000}), 0) << Shot("destroyed");
}

TEST_F(AppTest, AboutBoxHoldsRenderingUntilClosedAndAltF4Ends) {
  ASSERT_NO_FATAL_FAILURE(StartProgram());
  ASSERT_NO_FATAL_FAILURE(CoverJuliaPane());

  const std::optional<WindowId> box = OpenAboutBox();
  ASSERT_TRUE(box) << "no about box; " << Shot("about");
  EXPECT_EQ(Session.TransientFor(*box), Frame);
  const std::string title = Session.Title(*box);
  EXPECT_TRUE(std::all_of(title.begin(), title.end(), [](char c) { return c == ' '; }))
      << "the about box's title is \"" << title << "\", not blank";

  // No point is plotted while it is open. The box may lie over a part of the image.
  const Rect boxArea = WithFrame(*box);
  const Rect hidden = boxArea.Offset(-Origin.X, -Origin.Y);
  EXPECT_TRUE(StandsStill(JuliaPane, Milliseconds{400}, hidden))
      << "points plotted under the about box; " << Shot("about-open");

  // Enter is its OK button; rendering resumes by itself.
  ASSERT_TRUE(WaitUntil([&] { return Session.ActiveWindow() == *box; }));
  Session.PressKey(XK_Return);
  EXPECT_TRUE(WaitUntil([&] { return !Session.Viewable(*box); })) << Shot("about-closed");
  EXPECT_TRUE(KeepsChanging(JuliaPane)) << "rendering did not resume; " << Shot("resumed");

  // Closing the frame ends the program like Quit.
  ASSERT_TRUE(WaitUntil([&] { return Session.ActiveWindow() == Frame; }));
  Session.PressKeys({XK_Alt_L, XK_F4});
  EXPECT_EQ(Program->WaitForExit(Milliseconds{10000}), 0) << Shot("alt-f4");
}

// A frame grown far beyond what the memory limit lets the window's surface have: the surface
// keeps its size, the program goes on, and once the frame is maximised again its window shows
// what it showed before and the attractor of a pick grows as ever.
TEST_F(AppTest, FrameGrownBeyondTheMemoryLimitGoesOnAndIsAsBeforeOnceSmallAgain) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the address sanitizer reserves more address space than the limit allows";
#endif
  ASSERT_NO_FATAL_FAILURE(StartProgram({}, {"prlimit", "--as=360000000", "--"}));
  // b = 0 plots its two points and holds still: the window's picture is a fixed reference.
  const Rect shown{0, 0, ImageArea.Width + 20, StatusLine.Bottom() + 4};
  ASSERT_TRUE(StandsStill(shown, Milliseconds{400}));
  const ScreenImage before = CaptureImage(shown);

  Session.SetMaximized(Frame, false);
  ASSERT_TRUE(WaitUntil([&] { return !Session.IsMaximized(Frame); })) << Shot("maximised");
  // 15000 x 15000 pixels of 4 bytes are 900 MB, far beyond the 360 MB.
  Session.Resize(Frame, 15000, 15000);
  ASSERT_TRUE(WaitUntil([&] { return Session.Geometry(Frame).Width >= 15000; }))
      << "the window manager did not grow the frame: " << Session.Geometry(Frame);
  // Qt hands the program the new size as it comes; the program has a moment to take it.
  std::this_thread::sleep_for(xharness::Scaled(Milliseconds{1000}));
  ASSERT_TRUE(Program->Running()) << "ended with " << Program->ExitCode().value_or(-1);

  Session.SetMaximized(Frame, true);
  ASSERT_TRUE(WaitUntil([&] { return Session.IsMaximized(Frame); })) << Shot("unmaximised");
  ScreenImage last;
  EXPECT_TRUE(WaitForImage(
      shown, [&](const ScreenImage& now) { return now.Pixels() == before.Pixels(); },
      xharness::DefaultTimeout, &last))
      << "the window does not show what it showed before; " << Shot("again");
  ASSERT_TRUE(Program->Running()) << "ended with " << Program->ExitCode().value_or(-1);
  // The picked b's attractor grows: the twindragon reaches far into the Julia pane.
  EXPECT_TRUE(PickAt({300, 100}, [](const ScreenImage& julia, const ScreenImage&) {
    return julia.CountIf(NotWhite) > 2000;
  })) << Shot("pick");
}

// The about box keeps the one size its text gives it: the window manager offers neither to
// maximise nor to resize it, only to move and close it, while the frame can be maximised, resized
// and minimised. (openbox keeps minimise for dialogs whatever the program asks, and so also draws
// the maximise button, which then does nothing, in its place between minimise and close.)
TEST_F(AppTest, AboutBoxCanBeNeitherMaximisedNorResizedButTheFrameCan) {
  ASSERT_NO_FATAL_FAILURE(StartProgram());
  const std::vector<std::string> frame = AllowedActions(Frame);
  for (const char* action : {"_NET_WM_ACTION_MAXIMIZE_HORZ", "_NET_WM_ACTION_MAXIMIZE_VERT",
                             "_NET_WM_ACTION_RESIZE", "_NET_WM_ACTION_MINIMIZE"}) {
    EXPECT_TRUE(Has(frame, action)) << "the frame does not allow " << action;
  }

  const std::optional<WindowId> box = OpenAboutBox();
  ASSERT_TRUE(box) << "no about box; " << Shot("about");
  const std::vector<std::string> actions = AllowedActions(*box);
  for (const char* action : {"_NET_WM_ACTION_MOVE", "_NET_WM_ACTION_CLOSE"}) {
    EXPECT_TRUE(Has(actions, action)) << "the about box does not allow " << action;
  }
  for (const char* action :
       {"_NET_WM_ACTION_MAXIMIZE_HORZ", "_NET_WM_ACTION_MAXIMIZE_VERT", "_NET_WM_ACTION_RESIZE"}) {
    EXPECT_FALSE(Has(actions, action))
        << "the about box allows " << action << "; " << Shot("about");
  }
}

}  // namespace
}  // namespace quindel_e2e
