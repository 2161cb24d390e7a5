// The harness proven on plain X clients, without the program: processes, windows found by title,
// pixels read back, and pointer and keyboard input reaching the window.
#include <X11/keysym.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <stdexcept>
#include <string>

#include "demo_window.h"
#include "xharness/xharness.h"

namespace {

using xharness::ChildProcess;
using xharness::Milliseconds;
using xharness::Point;
using xharness::Rect;
using xharness::ScreenImage;
using xharness::WaitUntil;
using xharness::WindowId;

// The process id keeps titles apart when several test processes share a screen, so a search by
// title cannot find another run's window.
std::string UniqueTitle(const std::string& what) {
  return "xharness " + what + " " + std::to_string(getpid());
}

// The red rectangle is exactly where the demo window draws it, on white.
bool ShowsRedArea(const ScreenImage& window) {
  // The bounds alone would also fit scattered red pixels; the count of 100 * 60 = 6000 shows that
  // the rectangle is filled. A picture without red has no bounds and fails at the first
  // comparison.
  return window.BoundsOf(DemoWindow::Red) == DemoWindow::RedArea &&
         window.Count(DemoWindow::Red) == DemoWindow::RedArea.Width * DemoWindow::RedArea.Height &&
         window.At(DemoWindow::RedArea.X - 1, DemoWindow::RedArea.Y) == DemoWindow::White &&
         window.At(DemoWindow::RedArea.Right(), DemoWindow::RedArea.Bottom()) == DemoWindow::White;
}

TEST(ChildProcessTest, ReportsExitCodes) {
  struct Case {
    const char* Script;
    ChildProcess::Environment Environment;
    int ExitCode;
  };
  // The last script makes the shell kill itself: death by a signal is expected as 128 plus its
  // number, here 137.
  const Case cases[] = {
      {"exit 0", {}, 0},
      {"exit 5", {}, 5},
      {"exit $XHARNESS_CODE", {{"XHARNESS_CODE", "9"}}, 9},
      {"kill -KILL $$", {}, 128 + 9},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Script);
    ChildProcess process("sh", {"-c", c.Script}, c.Environment);
    EXPECT_EQ(process.WaitForExit(), c.ExitCode);
    EXPECT_FALSE(process.Running());
  }
}

// True once the process has ended: gone, or a zombie waiting for its parent.
bool Ended(int pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string text;
  if (!std::getline(stat, text)) return true;
  // The process name stands in parentheses and may itself hold spaces or a ')', so the search is
  // for the last one. The state letter follows after one space: in "42 (a) b) Z 1" that gives Z.
  const std::size_t state = text.rfind(')') + 2;
  return state < text.size() && (text[state] == 'Z' || text[state] == 'X');
}

TEST(ChildProcessTest, WaitTimesOutAndStopEndsTheProcessGroup) {
  const std::string pidFile =
      xharness::ArtifactDirectory() + "/xharness-sleeper-" + std::to_string(getpid());
  // The argument after the script becomes $0, the file that receives the pid of the background
  // sleep. That sleep is a second process in the group, and would live on if Stop ended the shell
  // alone.
  ChildProcess process("sh", {"-c", "sleep 60 & echo $! > \"$0\"; wait", pidFile});
  int sleeper = 0;
  // Reading fails while the file is absent or still empty, so the wait repeats until a pid can be
  // read.
  ASSERT_TRUE(WaitUntil([&] { return static_cast<bool>(std::ifstream(pidFile) >> sleeper); }));
  std::remove(pidFile.c_str());

  // A timeout must return no exit code and leave the process alone, which the next check confirms
  // before Stop ends it with SIGTERM, 128 + 15 = 143.
  EXPECT_EQ(process.WaitForExit(Milliseconds{50}), std::nullopt);
  EXPECT_TRUE(process.Running());
  EXPECT_EQ(process.Stop(), 128 + 15);
  EXPECT_FALSE(process.Running());
  EXPECT_TRUE(WaitUntil([&] { return Ended(sleeper); })) << "the shell's sleep still runs";
}

TEST(ChildProcessTest, MissingProgramThrows) {
  // A program that cannot be started must show as an exception from the constructor, not as an
  // exit code later.
  EXPECT_THROW(ChildProcess("/nonexistent/program"), std::runtime_error);
}

// A window of this test process, pumped by the test between its checks.
class OwnWindowTest : public xharness::ScreenTest {
 protected:
  // Waits, handling the window's events meanwhile.
  bool PumpUntil(const std::function<bool()>& condition) {
    // The window lives in the test's own thread, so without Pump it would neither paint nor log
    // input, and a condition on either would just time out.
    return WaitUntil([&] {
      Window.Pump();
      return condition();
    });
  }

  // Must stay declared before Window: members are initialised in this order, and Window's
  // initialiser reads Title.
  const std::string Title = UniqueTitle("own window");
  DemoWindow Window{Title, 300, 200};
};

TEST_F(OwnWindowTest, IsFoundByTitleAndItsPixelsReadBack) {
  // No pumping is needed here, as the title is a property kept by the X server, set and flushed by
  // the constructor. An empty result fails the assertion, which the later uses of *found rely on.
  const std::optional<WindowId> found = Session.FindWindow(Title);
  ASSERT_EQ(found, Window.Id());
  EXPECT_EQ(Session.Title(*found), Title);
  // The window manager lists it once it has taken it on, which a loaded machine may delay.
  EXPECT_TRUE(PumpUntil([&] {
    const std::vector<WindowId> clients = Session.ClientList();
    return std::find(clients.begin(), clients.end(), *found) != clients.end();
  }));

  const Rect geometry = Session.Geometry(*found);
  EXPECT_EQ(geometry.Width, 300);
  EXPECT_EQ(geometry.Height, 200);
  EXPECT_TRUE(Session.ScreenRect().Contains({geometry.X, geometry.Y}));

  ScreenImage pixels;
  // The capture is assigned to the outer variable so that the failure message describes the last
  // picture tried.
  EXPECT_TRUE(PumpUntil([&] { return ShowsRedArea(pixels = Session.CaptureWindow(*found)); }))
      << "red at " << pixels.BoundsOf(DemoWindow::Red).value_or(Rect{}) << ", "
      << pixels.Count(DemoWindow::Red) << " red pixels";
  // The same pixels through the root window's coordinates.
  const Point redOnScreen{geometry.X + DemoWindow::RedArea.X, geometry.Y + DemoWindow::RedArea.Y};
  EXPECT_EQ(Session.PixelAt(redOnScreen.X, redOnScreen.Y), DemoWindow::Red);
  EXPECT_EQ(Session.PixelAt(redOnScreen.X - 1, redOnScreen.Y - 1), DemoWindow::White);
}

TEST_F(OwnWindowTest, PointerAndKeysReachIt) {
  ASSERT_TRUE(Session.FindWindow(Title));
  const Rect geometry = Session.Geometry(Window.Id());
  const Point inRed = DemoWindow::RedArea.Center();

  Session.Click({geometry.X + inRed.X, geometry.Y + inRed.Y});
  Session.Click({geometry.X + 250, geometry.Y + 150}, 3);
  ASSERT_TRUE(PumpUntil([&] { return Window.Presses().size() == 2; }));
  EXPECT_EQ(Window.Presses()[0].Button, 1u);
  EXPECT_EQ(Window.Presses()[0].At, inRed);
  EXPECT_EQ(Window.Presses()[1].Button, 3u);
  EXPECT_EQ(Window.Presses()[1].At, (Point{250, 150}));
  // Checked before the drag, which moves the pointer on.
  EXPECT_EQ(Session.PointerPosition(), (Point{geometry.X + 250, geometry.Y + 150}));

  Session.Drag({geometry.X + 10, geometry.Y + 10}, {geometry.X + 200, geometry.Y + 120});
  // Two clicks and the drag make three releases. The drag's release comes after its press, so
  // Presses()[2] exists once this holds.
  ASSERT_TRUE(PumpUntil([&] { return Window.Releases().size() == 3; }));
  EXPECT_EQ(Window.Presses()[2].At, (Point{10, 10}));
  EXPECT_EQ(Window.Releases()[2].At, (Point{200, 120}));

  // The clicks gave it the focus.
  EXPECT_TRUE(WaitUntil([&] { return Session.ActiveWindow() == Window.Id(); }));
  Session.TypeText("Hi, X!");
  Session.PressKeys({XK_Alt_L, XK_f});
  // The exact text also shows that the f pressed with Alt was kept out of it.
  EXPECT_TRUE(PumpUntil([&] { return Window.SawAltF() && Window.Typed() == "Hi, X!"; }))
      << "typed: " << Window.Typed();
}

// The demo window as a separate program, as the real program will be tested.
class DemoProcessTest : public xharness::ScreenTest {
 protected:
  // The title has to come first and the flag second, since main looks for the flag in argv[2]
  // only.
  ChildProcess& Start(const std::string& title, bool maximized) {
    std::vector<std::string> args{title};
    if (maximized) args.push_back("--maximized");
    return Launch(XHARNESS_DEMO_WINDOW, args);
  }
};

TEST_F(DemoProcessTest, MaximisedWindowTakesClicksAndClosesWithAltF4) {
  const std::string title = UniqueTitle("maximised");
  ChildProcess& demo = Start(title, true);
  const std::optional<WindowId> window = Session.FindWindow(title);
  ASSERT_TRUE(window);
  // Ties the window to the process just launched, as DemoWindow stores its own pid there; a
  // missing property fails the comparison too.
  EXPECT_EQ(Session.CardinalProperty(*window, "_NET_WM_PID"), std::vector<long>{demo.Pid()});
  EXPECT_TRUE(WaitUntil([&] { return Session.IsMaximized(*window); }));

  // Maximised: the window and its frame fill the screen's width.
  Rect geometry;
  std::vector<long> frame;
  EXPECT_TRUE(WaitUntil([&] {
    geometry = Session.Geometry(*window);
    frame = Session.CardinalProperty(*window, "_NET_FRAME_EXTENTS");
    // The extents come as left, right, top, bottom, so the first two are the side borders: on a
    // screen 1280 wide with borders of 2, the window must be 1276 wide. The size test guards the
    // indexing until the property is set.
    return frame.size() == 4 && frame[0] + geometry.Width + frame[1] == Session.ScreenRect().Width;
  })) << "geometry "
      << geometry;
  EXPECT_GT(geometry.Height, Session.ScreenRect().Height / 2);

  ScreenImage pixels;
  EXPECT_TRUE(Session.WaitForPixels(geometry, ShowsRedArea, xharness::DefaultTimeout, &pixels));
  EXPECT_EQ(pixels.ScreenArea(), geometry);

  const std::string shot = Session.SaveScreenshot("quindel-e2e-harness-maximised");
  std::ifstream png(shot, std::ios::binary);
  // Filled with zero bytes, so a missing or short file cannot match the PNG signature.
  std::string signature(8, '\0');
  png.read(signature.data(), 8);
  EXPECT_EQ(signature, "\x89PNG\r\n\x1a\n");

  Session.Click({geometry.X + 30, geometry.Y + 40});
  // The title is how a separate process reports its input, so the click's window coordinates are
  // read from there.
  EXPECT_TRUE(WaitUntil([&] { return Session.Title(*window) == title + " press=1@30,40"; }))
      << Session.Title(*window);

  Session.PressKeys({XK_Alt_L, XK_F4});
  // Exit code 0 shows that the close request reached Handle and ended Run as Closed; Escape would
  // have given 3.
  EXPECT_EQ(demo.WaitForExit(), 0);
  EXPECT_TRUE(WaitUntil([&] { return !Session.Exists(*window); }));
}

TEST_F(DemoProcessTest, TypedTextShowsAndEscapeGivesItsExitCode) {
  const std::string title = UniqueTitle("typing");
  // Taken before the start, so that the new window can be told from those already listed.
  const std::vector<WindowId> before = Session.ClientList();
  ChildProcess& demo = Start(title, false);
  const std::optional<WindowId> window = Session.WaitForNewClient(before);
  ASSERT_TRUE(window);
  EXPECT_TRUE(WaitUntil([&] { return Session.Title(*window) == title; }));
  EXPECT_FALSE(Session.IsMaximized(*window));

  const Rect geometry = Session.Geometry(*window);
  Session.Click({geometry.X + 5, geometry.Y + 5});
  Session.TypeText("ok 1.5\n");
  EXPECT_TRUE(WaitUntil([&] {
    // The typed newline is the Return key, which XLookupString reports as a carriage return, hence
    // \r at the end.
    return Session.Title(*window) == title + " press=1@5,5 typed=ok 1.5\r";
  })) << Session.Title(*window);
  // Sent only after the title has been checked, because it ends the program and its window goes
  // with it.
  Session.PressKey(XK_Escape);
  EXPECT_EQ(demo.WaitForExit(), 3);
}

}  // namespace
