// The parameter dialog driven from the keyboard, as a user does it: Alt+P, P opens it, Tab walks
// its fields (a field's text is selected when Tab reaches it), Enter is OK and Esc is Cancel. What
// it changed is read from the screen: where the blue pane frames lie and what the Julia pane plots.
#include <X11/keysym.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "quindel_fixture.h"

namespace quindel_e2e {
namespace {

using xharness::KeySymbol;
using xharness::WaitUntil;

// Parameter-pane pixels that pick b: (200, 20) is b = 0.9i, whose attractor overflows the Julia
// pane and whose two coloured halves overlap, so that every batch repaints thousands of its pixels;
// (300, 100) is b = 0.5 + 0.5i, a compact set inside the Julia pane's columns 535..768.
constexpr Point RestlessB{200, 20};
constexpr Point CompactB{300, 100};

// How many pixels of a and b (the same screen area) differ, leaving out those inside ignore.
int DifferingPixels(const ScreenImage& a, const ScreenImage& b, Rect ignore = {}) {
  const Rect area = a.ScreenArea();
  if (b.ScreenArea() != area) return area.Width * area.Height;
  const std::vector<Rgb>& pa = a.Pixels();
  const std::vector<Rgb>& pb = b.Pixels();
  int differing = 0;
  for (int y = 0; y < area.Height; ++y) {
    for (int x = 0; x < area.Width; ++x) {
      const std::size_t i = static_cast<std::size_t>(y) * area.Width + x;
      if (pa[i] != pb[i] && !ignore.Contains({area.X + x, area.Y + y})) ++differing;
    }
  }
  return differing;
}

// Pixels that are neither white nor the colour given.
int CountOther(const ScreenImage& picture, Rgb colour) {
  return picture.CountIf([colour](Rgb c) { return c != White && c != colour; });
}

// One launch of the program, maximised, with the screen position of its image.
class DialogTest : public QuindelTest {
 protected:
  // Starts the program and waits for the default image on the screen, with the focus. Fatal
  // failures on the way.
  void StartProgram(const std::vector<std::string>& launcher = {}) {
    ASSERT_NO_FATAL_FAILURE(QuindelTest::StartProgram({}, launcher));
    ASSERT_TRUE(WaitUntil([&] { return Session.ActiveWindow() == Frame; })) << "no focus";
    ExpectFrames(Layout{});
  }

  // The image of the layout with a margin right and below, enough for every frame check.
  static Rect Framed(const Layout& l) { return {0, 0, l.ImageWidth() + 8, l.ImageHeight() + 4}; }

  void ExpectFrames(const Layout& l) {
    ScreenImage last;
    const bool shown = WaitForImage(
        Framed(l), [&](const ScreenImage& picture) { return FrameMismatch(picture, l).empty(); },
        xharness::DefaultTimeout, &last);
    EXPECT_TRUE(shown) << "frames of " << l << " not on the screen: " << FrameMismatch(last, l);
  }

  // Moves the pointer onto a parameter-pane pixel until the Julia pane shows the attractor of its
  // b.
  void PickB(Point inImage) {
    EXPECT_TRUE(PickAt(inImage, [](const ScreenImage& julia,
                                   const ScreenImage&) { return julia.CountIf(NotWhite) > 2000; }))
        << "the Julia pane shows no attractor for the pixel " << inImage;
  }

  // True once two pictures of the Julia pane, taken a little apart, differ (outside ignore: where
  // a dialog was, the screen shows its last pixels until the main window has repainted there).
  bool JuliaPaneChanges(const Layout& l, Rect ignore = {}) {
    return WaitUntil([&] {
      const ScreenImage first = Session.Capture(OnScreenArea(l.JuliaPane()));
      std::this_thread::sleep_for(Milliseconds{50});
      return DifferingPixels(first, Session.Capture(OnScreenArea(l.JuliaPane())), ignore) > 0;
    });
  }

  // True once the Julia pane (outside ignore) holds still for a while.
  bool JuliaPaneHoldsStill(const Layout& l, Rect ignore = {}) {
    return WaitUntil([&] {
      const ScreenImage first = Session.Capture(OnScreenArea(l.JuliaPane()));
      std::this_thread::sleep_for(Milliseconds{400});
      return DifferingPixels(first, Session.Capture(OnScreenArea(l.JuliaPane())), ignore) == 0;
    });
  }

  // Alt+P, P: the menu "Parameters" and its item "Parameters". Returns the dialog once it is
  // shown with the keyboard focus; fatal failures on the way.
  void OpenDialog(WindowId& dialog) {
    ASSERT_TRUE(WaitUntil([&] { return Session.ActiveWindow() == Frame; }))
        << "the main window has no focus";
    const std::vector<WindowId> before = Session.ClientList();
    Session.PressKeys({XK_Alt_L, XK_p});
    Session.PressKey(XK_p);
    const std::optional<WindowId> opened = Session.WaitForNewClient(before);
    ASSERT_TRUE(opened) << "Alt+P, P opened no window";
    dialog = *opened;
    EXPECT_EQ(Session.Title(dialog), "Parameters");
    EXPECT_EQ(Session.TransientFor(dialog), Frame);
    ASSERT_TRUE(WaitUntil([&] { return Session.ActiveWindow() == dialog; }))
        << "the dialog has no focus";
  }

  bool Closes(WindowId dialog) {
    return WaitUntil([&] { return !Session.Viewable(dialog); });
  }

  // After a key that should leave the dialog open: Tab moves the focus, which shows in the
  // dialog's pixels once every earlier key has been handled. Then the dialog must still be there.
  void ExpectStillOpen(WindowId dialog) {
    const Rect area = Session.Geometry(dialog);
    const ScreenImage before = Session.Capture(area);
    Session.PressKey(XK_Tab);
    EXPECT_TRUE(Session.WaitForPixels(area, [&](const ScreenImage& now) {
      return DifferingPixels(before, now) > 0;
    })) << "Tab changed nothing in the dialog";
    EXPECT_TRUE(Session.Viewable(dialog)) << "the dialog closed";
    EXPECT_EQ(Session.ActiveWindow(), dialog);
  }
};

// The dialog's keyboard stops from the focus it opens with: the edits 110, 120, the check box
// 103, the edits 140, 150, 160.
enum class Field { ParamWidth, ParamHeight, Colors, JuliaWidth, JuliaHeight, Iterations };

// A text typed into a field reached by Tab (which selects the field's old text, so typing
// replaces it); an empty text erases it. For the check box, any text means Space, a toggle.
struct FieldEdit {
  Field Stop;
  std::string Text;
};

// Tabs from the first field to each edit in turn, which must come in tab order.
void TypeEdits(xharness::XSession& session, const std::vector<FieldEdit>& edits) {
  int at = 0;
  for (const FieldEdit& edit : edits) {
    for (; at < static_cast<int>(edit.Stop); ++at) session.PressKey(XK_Tab);
    if (edit.Stop == Field::Colors) {
      session.PressKey(XK_space);
    } else if (edit.Text.empty()) {
      session.PressKey(XK_BackSpace);
    } else {
      session.TypeText(edit.Text);
    }
  }
}

TEST_F(DialogTest, EnterStoresTheJuliaHeightAndBatchSizeTypedWithTheKeyboard) {
  ASSERT_NO_FATAL_FAILURE(StartProgram());
  const Layout defaults;
  PickB(RestlessB);
  ASSERT_TRUE(JuliaPaneChanges(defaults)) << "no plotting before the dialog";

  WindowId dialog = 0;
  ASSERT_NO_FATAL_FAILURE(OpenDialog(dialog));
  const Rect covered = WithFrame(dialog);
  EXPECT_TRUE(JuliaPaneHoldsStill(defaults, covered)) << "points plotted while the dialog is open";

  // Only the Julia pane's height and the batch size; the other fields keep what they show.
  TypeEdits(Session, {{Field::JuliaHeight, "300"}, {Field::Iterations, "20000"}});
  Session.PressKey(XK_Return);
  ASSERT_TRUE(Closes(dialog)) << "Enter left the dialog open";

  // The fields had shown the current sizes: only the Julia pane's bottom line moved, to row 301.
  Layout shorter = defaults;
  shorter.JuliaHeight = 300;
  ExpectFrames(shorter);
  EXPECT_TRUE(JuliaPaneChanges(shorter, covered)) << "no plotting after the dialog";
  // Colours kept: the box had shown the colour mode.
  EXPECT_TRUE(Session.WaitForPixels(OnScreenArea(shorter.JuliaPane()), [](const ScreenImage& pane) {
    return pane.Count(Red) > 0 && pane.Count(Green) > 0;
  })) << "the points are not red and green";

  // The batch field now holds 20000: two more zeros make 2000000, too many (5000 would have made
  // 500000, which is accepted). The dialog stays open, then Esc closes it.
  ASSERT_NO_FATAL_FAILURE(OpenDialog(dialog));
  for (int i = 0; i < static_cast<int>(Field::Iterations); ++i) Session.PressKey(XK_Tab);
  Session.PressKey(XK_End);
  Session.TypeText("00");
  Session.PressKey(XK_Return);
  ExpectStillOpen(dialog);
  Session.PressKey(XK_Escape);
  ASSERT_TRUE(Closes(dialog)) << "Esc left the dialog open";

  // The height field now holds 300: Enter without a change leaves the frames where they are.
  ASSERT_NO_FATAL_FAILURE(OpenDialog(dialog));
  const Rect coveredLast = WithFrame(dialog);
  Session.PressKey(XK_Return);
  ASSERT_TRUE(Closes(dialog)) << "Enter left the dialog open";
  ExpectFrames(shorter);
  EXPECT_TRUE(JuliaPaneChanges(shorter, coveredLast)) << "no plotting after the dialog";

  // A field takes 9 characters: of "0000002501" the last digit is not typed, so the height is
  // 250, not 2501.
  ASSERT_NO_FATAL_FAILURE(OpenDialog(dialog));
  TypeEdits(Session, {{Field::JuliaHeight, "0000002501"}});
  Session.PressKey(XK_Return);
  ASSERT_TRUE(Closes(dialog)) << "Enter left the dialog open";
  Layout limited = defaults;
  limited.JuliaHeight = 250;
  ExpectFrames(limited);
}

// Smaller panes: where the larger image, its circles and its status line were, the screen shows
// white; only the new image and the new status line's text remain.
TEST_F(DialogTest, ShrunkPanesLeaveWhiteWhereTheOldPictureWas) {
  ASSERT_NO_FATAL_FAILURE(StartProgram());
  WindowId dialog = 0;
  ASSERT_NO_FATAL_FAILURE(OpenDialog(dialog));
  TypeEdits(Session, {{Field::ParamHeight, "200"}, {Field::JuliaHeight, "200"}});
  Session.PressKey(XK_Return);
  ASSERT_TRUE(Closes(dialog)) << "Enter left the dialog open";
  Layout shrunk;
  shrunk.ParamHeight = shrunk.JuliaHeight = 200;
  ExpectFrames(shrunk);
  // Below the new image, down past the old status line; the new status text stays at its left.
  const Rect below{0, shrunk.ImageHeight(), DefaultLayout.ImageWidth() + 8, 240};
  const Rect text{8, shrunk.ImageHeight() + 8, 60, 16};
  ScreenImage last;
  EXPECT_TRUE(WaitForImage(
      below,
      [&](const ScreenImage& picture) {
        for (int y = 0; y < picture.Height(); ++y)
          for (int x = 0; x < picture.Width(); ++x)
            if (picture.At(x, y) != White && !text.Contains({x, below.Y + y})) return false;
        return true;
      },
      xharness::DefaultTimeout, &last))
      << "the old picture stays under the new image; " << Shot("shrunk");
}

// Under an address-space limit the image for the largest panes cannot be had: the error shows,
// and the view goes on with its image and sizes: the frames stay, picks show their attractors.
TEST_F(DialogTest, ImageThatCannotBeHadLeavesTheViewAsItWas) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the address sanitizer reserves more address space than the limit allows";
#endif
  ASSERT_NO_FATAL_FAILURE(StartProgram({"prlimit", "--as=300000000", "--"}));
  WindowId dialog = 0;
  ASSERT_NO_FATAL_FAILURE(OpenDialog(dialog));
  TypeEdits(Session, {{Field::ParamWidth, "9999"},
                      {Field::ParamHeight, "9999"},
                      {Field::JuliaWidth, "9999"},
                      {Field::JuliaHeight, "9999"}});
  const std::vector<WindowId> before = Session.ClientList();
  Session.PressKey(XK_Return);
  // The error shows while the dialog stores its values.
  const std::optional<WindowId> box = Session.WaitForNewClient(before);
  ASSERT_TRUE(box) << "no error box; " << Shot("no-error");
  ASSERT_TRUE(WaitUntil([&] { return Session.ActiveWindow() == *box; }));
  Session.PressKey(XK_Return);
  ASSERT_TRUE(WaitUntil([&] { return !Session.Viewable(*box); }));
  ASSERT_TRUE(Closes(dialog)) << "the dialog stays open after the error";
  ExpectFrames(Layout{});
  PickB(RestlessB);
  EXPECT_TRUE(JuliaPaneChanges(Layout{})) << "no plotting after the error";
}

// Each case edits fields, then presses Enter (which must refuse the texts) or Esc. Every Enter
// case has one invalid field among valid changes, so that a store of any value would show.
TEST_F(DialogTest, RefusedAndCancelledEditsStoreNothing) {
  ASSERT_NO_FATAL_FAILURE(StartProgram());
  const Layout defaults;
  // b = 0 plots two fixed points, so the whole image holds still.
  ASSERT_TRUE(JuliaPaneHoldsStill(defaults));
  const ScreenImage reference = CaptureImage(Framed(defaults));

  struct Case {
    const char* Name;
    std::vector<FieldEdit> Edits;
    KeySymbol Key;
  };
  const Case cases[] = {
      {"letters only", {{Field::ParamWidth, "abc"}, {Field::JuliaHeight, "300"}}, XK_Return},
      {"empty", {{Field::ParamHeight, ""}, {Field::JuliaHeight, "300"}}, XK_Return},
      {"zero", {{Field::JuliaWidth, "0"}, {Field::JuliaHeight, "300"}}, XK_Return},
      {"negative", {{Field::JuliaWidth, "450"}, {Field::JuliaHeight, "-3"}}, XK_Return},
      {"size 10000", {{Field::JuliaWidth, "450"}, {Field::JuliaHeight, "10000"}}, XK_Return},
      {"batch 1000000", {{Field::JuliaHeight, "300"}, {Field::Iterations, "1000000"}}, XK_Return},
      {"every field edited, then Esc",
       {{Field::ParamWidth, "300"},
        {Field::ParamHeight, "200"},
        {Field::Colors, "toggle"},
        {Field::JuliaWidth, "450"},
        {Field::JuliaHeight, "300"},
        {Field::Iterations, "100"}},
       XK_Escape},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    WindowId dialog = 0;
    ASSERT_NO_FATAL_FAILURE(OpenDialog(dialog));
    const Rect covered = WithFrame(dialog);
    TypeEdits(Session, c.Edits);
    Session.PressKey(c.Key);
    if (c.Key == XK_Return) {
      ExpectStillOpen(dialog);
      EXPECT_EQ(DifferingPixels(reference, CaptureImage(Framed(defaults)), covered), 0)
          << "the main window changed";
      Session.PressKey(XK_Escape);
    }
    ASSERT_TRUE(Closes(dialog)) << "Esc left the dialog open";
    ScreenImage last;
    EXPECT_TRUE(Session.WaitForPixels(
        reference.ScreenArea(),
        [&](const ScreenImage& now) { return DifferingPixels(reference, now) == 0; },
        xharness::DefaultTimeout, &last))
        << DifferingPixels(reference, last) << " pixels of the image changed";
  }

  // Unchecking Colors is a change that rebuilds the image from the stored sizes: still the
  // defaults. The two points of b = 0 come back in black.
  WindowId dialog = 0;
  ASSERT_NO_FATAL_FAILURE(OpenDialog(dialog));
  TypeEdits(Session, {{Field::Colors, "toggle"}});
  Session.PressKey(XK_Return);
  ASSERT_TRUE(Closes(dialog)) << "Enter left the dialog open";
  ExpectFrames(defaults);
  EXPECT_TRUE(Session.WaitForPixels(OnScreenArea(defaults.JuliaPane()),
                                    [](const ScreenImage& pane) {
                                      return pane.Count(Black) > 0 && CountOther(pane, Black) == 0;
                                    }))
      << "the points of b = 0 are not black alone";
}

// Colors off plots in black; the next opening shows the box unchecked, so Enter keeps black
// points and Space brings the colours back.
TEST_F(DialogTest, ColorsOffPlotsInBlackUntilTheBoxIsCheckedAgain) {
  ASSERT_NO_FATAL_FAILURE(StartProgram());
  const Layout defaults;
  const Rect pane = OnScreenArea(defaults.JuliaPane());
  // Where the attractor of CompactB lies, in the picture of the Julia pane.
  const Rect attractor = Rect{535, 67, 234, 168}.Offset(-defaults.ParamWidth - 2, -1);
  // The attractor on the screen, clear of the dialog: the screen keeps showing a closed dialog's
  // pixels (its icon is red and green) until the main window has repainted there.
  const Rect attractorOnScreen = OnScreenArea({535, 67, 234, 168});
  PickB(CompactB);
  auto inColour = [](const ScreenImage& p) { return p.Count(Red) > 0 && p.Count(Green) > 0; };
  EXPECT_TRUE(Session.WaitForPixels(pane, inColour)) << "the points are not red and green";

  WindowId dialog = 0;
  ASSERT_NO_FATAL_FAILURE(OpenDialog(dialog));
  TypeEdits(Session, {{Field::Colors, "toggle"}});
  Session.PressKey(XK_Return);
  ASSERT_TRUE(Closes(dialog)) << "Enter left the dialog open";
  ScreenImage last;
  EXPECT_TRUE(Session.WaitForPixels(
      pane,
      [&](const ScreenImage& p) {
        const std::optional<Rect> black = p.BoundsOf(Black);
        return p.Count(Black) > 5000 && CountOther(p, Black) == 0 && black &&
               Intersect(*black, attractor) == *black;
      },
      xharness::DefaultTimeout, &last))
      << last.Count(Black) << " black pixels in " << last.BoundsOf(Black).value_or(Rect{}) << ", "
      << CountOther(last, Black) << " of other colours";
  ExpectFrames(defaults);

  // Enter without a change: the box showed the colour mode, so nothing rebuilds in colour.
  ASSERT_NO_FATAL_FAILURE(OpenDialog(dialog));
  ASSERT_TRUE(Intersect(WithFrame(dialog), attractorOnScreen).Empty());
  Session.PressKey(XK_Return);
  ASSERT_TRUE(Closes(dialog)) << "Enter left the dialog open";
  EXPECT_FALSE(Session.WaitForPixels(
      attractorOnScreen, [](const ScreenImage& p) { return CountOther(p, Black) > 0; },
      Milliseconds{500}))
      << "colours came back";

  // Space on the unchecked box checks it: the image is rebuilt and plotted in colour again.
  ASSERT_NO_FATAL_FAILURE(OpenDialog(dialog));
  TypeEdits(Session, {{Field::Colors, "toggle"}});
  Session.PressKey(XK_Return);
  ASSERT_TRUE(Closes(dialog)) << "Enter left the dialog open";
  EXPECT_TRUE(Session.WaitForPixels(pane, [&](const ScreenImage& p) {
    return inColour(p) && p.Count(Black) == 0;
  })) << "the points are not red and green again";
}

}  // namespace
}  // namespace quindel_e2e
