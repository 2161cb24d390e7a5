// What the neutral TWindow decides: the update region, the paint's clip and its delivery, the
// growth of the surface, posted commands and the popup menu's command.

#include "platform/window.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "fake_backend.h"
#include "platform/dc.h"
#include "platform/popup_menu.h"
#include "platform/response_table.h"

namespace {

// Notes the bounds of each paint's clip and the id of each command. Paint draws nothing, so a
// delivery adds no "show" entry to the log.
class TRecordingWindow : public TWindow {
 public:
  void Paint(TDC& dc) override {
    Clips.push_back(dc.GetClip().Bounds());
    if (InvalidateWhilePainting) InvalidateRect(TRect(5, 5, 6, 6));
  }
  bool Dispatch(const TEvent& ev) override {
    // Events of other kinds are not recorded, yet still count as handled.
    if (ev.Kind == TEventKind::Command) Commands.push_back(ev.Id);
    return true;
  }
  std::vector<TRect> Clips;
  std::vector<unsigned> Commands;
  bool InvalidateWhilePainting = false;
};

class WindowTest : public ::testing::Test {
 protected:
  // Create comes first, since a window without a peer records no invalidation. The size matches
  // the backend's default ClientRect, and DeliverPaint uses up what is pending. Clearing Clips and
  // the log then lets each test see only its own effects.
  void SetUp() override {
    FakeBackend().Reset();
    ASSERT_TRUE(Window.Create());
    Window.ClientResized(100, 80);
    Window.DeliverPaint();
    Window.Clips.clear();
    FakeBackend().Log.clear();
  }
  TRecordingWindow Window;
};

// Uses plain TEST because the fixture would create the window, and so has to call Reset itself.
TEST(WindowWithoutPeer, InvalidatingAWindowThatDoesNotExistRecordsNothing) {
  FakeBackend().Reset();
  TRecordingWindow window;
  window.InvalidateRect(TRect(0, 0, 10, 10));
  EXPECT_TRUE(window.GetUpdateRegion().IsEmpty());
  EXPECT_FALSE(window.DeliverPaint());
}

TEST_F(WindowTest, ThePaintIsClippedToTheUpdateRegionWhichIsEmptyAfterwards) {
  Window.InvalidateRect(TRect(10, 10, 20, 20));
  Window.InvalidateRect(TRect(90, 70, 200, 200));  // clipped to the client area
  // The second rectangle is cut to (90, 70, 100, 80), and the bounds span both it and the first,
  // although the area between them is not part of the region.
  EXPECT_EQ(Window.GetUpdateRegion().Bounds(), TRect(10, 10, 100, 80));
  EXPECT_TRUE(Window.DeliverPaint());
  ASSERT_EQ(Window.Clips.size(), 1u);
  EXPECT_EQ(Window.Clips[0], TRect(10, 10, 100, 80));
  EXPECT_TRUE(Window.GetUpdateRegion().IsEmpty());
  // Paint drew nothing: nothing is shown.
  EXPECT_TRUE(FakeBackend().Log.empty());
  EXPECT_FALSE(Window.DeliverPaint());
}

TEST_F(WindowTest, WhatPaintInvalidatesWaitsForTheNextDelivery) {
  Window.InvalidateWhilePainting = true;
  Window.Invalidate();
  Window.DeliverPaint();
  // The rectangle survives only because the region is emptied before Paint runs; emptying it
  // afterwards would lose what Paint invalidated.
  EXPECT_EQ(Window.GetUpdateRegion().Bounds(), TRect(5, 5, 6, 6));
  Window.InvalidateWhilePainting = false;
  Window.DeliverPaint();
  EXPECT_EQ(Window.Clips.back(), TRect(5, 5, 6, 6));
}

TEST_F(WindowTest, GrowingInvalidatesOnlyTheNewPartAndKeepsTheSurface) {
  const uint32_t before = Window.GetSurface().Pixel(0, 0);
  // The peer's rectangle and the size passed to ClientResized are changed together so that the two
  // agree.
  FakeBackend().ClientRect = TRect(0, 0, 120, 90);
  Window.ClientResized(120, 90);
  // The new part is a strip at the right, x from 100 to 119, and one at the bottom, y from 80 to
  // 89. Their bounds cover the whole client area, so only the Contains checks show that the old
  // part was left out.
  EXPECT_EQ(Window.GetUpdateRegion().Bounds(), TRect(0, 0, 120, 90));
  EXPECT_FALSE(Window.GetUpdateRegion().Contains(TPoint{50, 40}));
  EXPECT_TRUE(Window.GetUpdateRegion().Contains(TPoint{110, 10}));
  EXPECT_TRUE(Window.GetUpdateRegion().Contains(TPoint{10, 85}));
  EXPECT_EQ(Window.GetSurface().Width(), 120);
  EXPECT_EQ(Window.GetSurface().Pixel(0, 0), before);
}

// Memory for a surface can run out: the window keeps the surface it has, and the next size
// that fits is taken as ever.
TEST_F(WindowTest, ASurfaceThatCannotGrowKeepsItsSizeAndPixelsUntilASizeFits) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the address sanitizer ends the process on an allocation of this size";
#endif
  const TPixelTarget target = Window.GetSurface().Target();
  // Marks the pixel at column 5 of row 5, index 505 in rows of 100 pixels, so that later checks
  // can tell whether the contents were kept.
  reinterpret_cast<uint32_t*>(target.Bits)[5 * 100 + 5] = 0xFF000000u;
  // 2^46 pixels of 4 bytes: more than the address space of a process holds.
  constexpr int Huge = 1 << 23;
  FakeBackend().ClientRect = TRect(0, 0, Huge, Huge);
  Window.ClientResized(Huge, Huge);
  EXPECT_EQ(Window.GetSurface().Width(), 100);
  EXPECT_EQ(Window.GetSurface().Height(), 80);
  EXPECT_EQ(Window.GetSurface().Pixel(5, 5), 0xFF000000u);
  EXPECT_TRUE(Window.GetUpdateRegion().IsEmpty()) << "nothing of the surface is new";

  // A smaller size that still contains the mark at (5, 5). Growing again afterwards invalidates
  // what lies beyond 60 x 50, so (110, 10) is pending and (5, 5) is not.
  FakeBackend().ClientRect = TRect(0, 0, 60, 50);
  Window.ClientResized(60, 50);
  EXPECT_EQ(Window.GetSurface().Width(), 60);
  EXPECT_EQ(Window.GetSurface().Pixel(5, 5), 0xFF000000u);
  FakeBackend().ClientRect = TRect(0, 0, 120, 90);
  Window.ClientResized(120, 90);
  EXPECT_EQ(Window.GetSurface().Width(), 120);
  EXPECT_TRUE(Window.GetUpdateRegion().Contains(TPoint{110, 10}));
  EXPECT_FALSE(Window.GetUpdateRegion().Contains(TPoint{5, 5}));
}

TEST_F(WindowTest, ADestroyedWindowHasNoUpdateRegion) {
  // Gives Destroy something to discard; otherwise the region would be empty already.
  Window.Invalidate();
  Window.Destroy();
  EXPECT_FALSE(Window.IsWindow());
  EXPECT_TRUE(Window.GetUpdateRegion().IsEmpty());
}

TEST_F(WindowTest, APostedCommandArrivesOnceTheHandlerHasReturned) {
  Window.PostCommand(40);
  EXPECT_TRUE(Window.Commands.empty());
  // Takes the place of the event loop, which would run the queued command after the handler.
  FakeBackend().RunPosted();
  EXPECT_EQ(Window.Commands, std::vector<unsigned>{40});
}

TEST_F(WindowTest, ThePopupsChoiceArrivesAsACommandAfterTheHandler) {
  TPopupMenu menu;
  menu.AppendMenu(40, "Zoom");
  // A null text reaches the backend as an empty string.
  menu.AppendMenu(50, nullptr);
  FakeBackend().PopupChoice = 50;
  // The fake's offset turns (3, 4) into the logged 1003,2004.
  menu.TrackPopupMenu(Window.ClientToScreen(TPoint{3, 4}), Window);
  ASSERT_EQ(FakeBackend().PopupItems.size(), 2u);
  EXPECT_EQ(FakeBackend().PopupItems[0].Text, "Zoom");
  EXPECT_EQ(FakeBackend().PopupItems[1].Text, "");
  EXPECT_EQ(FakeBackend().Log, std::vector<std::string>{"popup at 1003,2004"});
  EXPECT_TRUE(Window.Commands.empty());
  FakeBackend().RunPosted();
  EXPECT_EQ(Window.Commands, std::vector<unsigned>{50});

  // Without a choice no command is posted, so the list still holds just the 50 from before.
  FakeBackend().PopupChoice.reset();  // dismissed
  menu.TrackPopupMenu(TPoint{0, 0}, Window);
  FakeBackend().RunPosted();
  EXPECT_EQ(Window.Commands, std::vector<unsigned>{50});
}

}  // namespace

namespace {

// A window whose table answers the wheel and a mouse message, noting what each receives.
class TWheelWindow : public TWindow {
 public:
  bool Dispatch(const TEvent& ev) override { return Table.Dispatch(*this, ev); }
  void EvMouseWheel(int zDelta, const TPoint& point) {
    Wheels.push_back({zDelta, point.x, point.y});
  }
  void EvMouseMove(const TPoint& point) { Moves.push_back(point.x); }
  std::vector<std::array<int, 3>> Wheels;
  std::vector<int> Moves;
  static const TResponseTable<TWheelWindow> Table;
};

// Has entries for the move and the wheel only, which is why the button press below goes
// unanswered.
const TResponseTable<TWheelWindow> TWheelWindow::Table = {
    TResponseTable<TWheelWindow>::Mouse(TEventKind::MouseMove, &TWheelWindow::EvMouseMove),
    TResponseTable<TWheelWindow>::MouseWheel(&TWheelWindow::EvMouseWheel),
};

// The window is never created, as the table needs no peer. Two notches backwards, -2 * 120, arrive
// as -240 along with the point, and an event without an entry makes Dispatch return false.
TEST(ResponseTable, TheWheelReachesItsOwnEntryWithItsDeltaAndPoint) {
  TWheelWindow window;
  EXPECT_TRUE(window.Dispatch(TEvent{TEventKind::MouseWheel, 0, TPoint{7, 9}, -2 * WHEEL_DELTA}));
  EXPECT_TRUE(window.Dispatch(TEvent{TEventKind::MouseMove, 0, TPoint{3, 4}}));
  EXPECT_FALSE(window.Dispatch(TEvent{TEventKind::LButtonDown, 0, TPoint{3, 4}}));
  EXPECT_EQ(window.Wheels, (std::vector<std::array<int, 3>>{{-240, 7, 9}}));
  EXPECT_EQ(window.Moves, std::vector<int>{3});
}

}  // namespace
