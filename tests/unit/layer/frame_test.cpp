// What the neutral TFrameWindow decides about its menu: the accelerator table's lookup and
// its commands' route, and the menu items' check and enable states, which the program owns
// and the frame hands to its peer (also those set before the peer exists).

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fake_backend.h"
#include "platform/application.h"
#include "platform/frame_window.h"
#include "platform/resources.h"
#include "platform/virtual_keys.h"

namespace {

// Checks the menu logic of a frame window against a fake backend that logs what its peer is told.
// The fixture builds a frame around a client that records command ids, and assigns it a menu from
// the test resources. Key presses go through the frame's accelerator table and reach the client as
// commands, unless the item is disabled. Check and enable states are set on the frame, before or
// after Create, and read back from the frame and from the backend's log.
class TCommandClient : public TWindow {
 public:
  bool Dispatch(const TEvent& ev) override {
    if (ev.Kind == TEventKind::Command) Commands.push_back(ev.Id);
    return true;
  }
  std::vector<unsigned> Commands;
};

TResourceSet TestResources() {
  TResourceSet set;
  set.Menus.push_back({"Bar", TMenuTemplate{{{MenuPopup,
                                              0,
                                              "&View",
                                              {{MenuCheckItem, 70, "&Locus\tCtrl+L", {}},
                                               {MenuSeparator, 0, "", {}},
                                               {MenuChecked | MenuEnd, 71, "&Grid", {}}}}}}});
  // 72 has a key but no menu item, so the tests can show that neither routing nor an enable state
  // needs an item in the menu.
  set.Accelerators.push_back({"BAR", TAcceleratorTemplate{{{'L', AccelControl, 70},
                                                           {'L', AccelControl | AccelShift, 71},
                                                           {VK_F1, 0, 72}}}});
  return set;
}

class TTestApp : public TApplication {
 public:
  // Resources is a member with an initializer, so it is already filled when this body hands it
  // over.
  TTestApp() { SetResources(Resources); }
  TResourceSet Resources = TestResources();
};

class FrameTest : public ::testing::Test {
 protected:
  // App is a member, so its resources are set before this runs and AssignMenu can find them. "bar"
  // must match both "Bar" and "BAR": the lookup ignores case.
  void SetUp() override {
    FakeBackend().Reset();
    auto client = std::make_unique<TCommandClient>();
    Client = client.get();
    Frame = std::make_unique<TFrameWindow>(nullptr, "Frame", std::move(client));
    Frame->AssignMenu("bar");
  }
  TTestApp App;
  // Points into the client that Frame owns, so it is valid only as long as Frame lives.
  TCommandClient* Client = nullptr;
  std::unique_ptr<TFrameWindow> Frame;
};

TEST(AcceleratorTableTest, FindsTheKeyWithExactlyItsModifiers) {
  const TAcceleratorTemplate table = TestResources().Accelerators[0].Resource;
  EXPECT_EQ(table.Find('L', AccelControl), 70u);
  EXPECT_EQ(table.Find('L', AccelControl | AccelShift), 71u);
  EXPECT_EQ(table.Find(VK_F1, 0), 72u);
  EXPECT_FALSE(table.Find('L', 0));
  // Modifiers are compared whole: Ctrl+L is in the table, but the added Alt leaves no match.
  EXPECT_FALSE(table.Find('L', AccelAlt | AccelControl));
  EXPECT_FALSE(table.Find(VK_F1, AccelShift));
  EXPECT_FALSE(table.Find('K', AccelControl));
}

TEST_F(FrameTest, TheTableNamedLikeTheMenuRoutesItsKeysToTheClient) {
  ASSERT_TRUE(Frame->Create());
  ASSERT_NE(Frame->GetAccelerators(), nullptr);
  EXPECT_TRUE(Frame->Accelerate('L', AccelControl));
  EXPECT_TRUE(Frame->Accelerate(VK_F1, 0));
  EXPECT_FALSE(Frame->Accelerate('L', 0));
  // The plain L sent nothing, so only Ctrl+L and F1 appear, in the order pressed.
  EXPECT_EQ(Client->Commands, (std::vector<unsigned>{70, 72}));

  // A greyed item's key sends nothing, as choosing the item cannot; enabled again, it does.
  Frame->EnableMenuItem(70, false);
  EXPECT_FALSE(Frame->Accelerate('L', AccelControl));
  Frame->EnableMenuItem(70, true);
  EXPECT_TRUE(Frame->Accelerate('L', AccelControl));
  EXPECT_EQ(Client->Commands, (std::vector<unsigned>{70, 72, 70}));
}

TEST_F(FrameTest, AFrameWithoutAMenuHasNoAccelerators) {
  // Takes back the menu that SetUp assigned, before the window is created.
  Frame->AssignMenu(nullptr);
  ASSERT_TRUE(Frame->Create());
  EXPECT_EQ(Frame->GetAccelerators(), nullptr);
  EXPECT_FALSE(Frame->Accelerate('L', AccelControl));
  EXPECT_TRUE(Client->Commands.empty());
}

TEST_F(FrameTest, CheckStatesStartFromTheTemplateAndReachThePeer) {
  EXPECT_FALSE(Frame->IsMenuItemChecked(70));
  EXPECT_TRUE(Frame->IsMenuItemChecked(71));
  // An id the menu does not have reads as unchecked.
  EXPECT_FALSE(Frame->IsMenuItemChecked(99));
  EXPECT_TRUE(Frame->IsMenuItemEnabled(70));

  // Set before the window exists: kept, and handed to the peer once it does.
  Frame->CheckMenuItem(71, false);
  Frame->EnableMenuItem(72, false);
  EXPECT_FALSE(Frame->IsMenuItemChecked(71));
  ASSERT_TRUE(Frame->Create());
  // Only states that were set are handed over, after the frame and its client exist; 70, never
  // touched, is not in the log.
  const std::vector<std::string> created = {"frame Frame", "client", "check 71 off",
                                            "enable 72 off"};
  EXPECT_EQ(FakeBackend().Log, created);

  FakeBackend().Log.clear();
  Frame->CheckMenuItem(70, true);
  EXPECT_TRUE(Frame->IsMenuItemChecked(70));
  Frame->CheckMenuItem(70, false);
  Frame->EnableMenuItem(72, true);
  const std::vector<std::string> routed = {"check 70 on", "check 70 off", "enable 72 on"};
  EXPECT_EQ(FakeBackend().Log, routed);
  EXPECT_FALSE(Frame->IsMenuItemChecked(70));
  EXPECT_TRUE(Frame->IsMenuItemEnabled(72));
}

}  // namespace
