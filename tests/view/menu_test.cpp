// The program's menu bar through the real layer: its popups in order, the View popup's check
// items with their shortcut texts, the marks the program owns, and the accelerators Ctrl+L and
// Ctrl+E.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QShortcut>
#include <QTest>
#include <memory>
#include <string>
#include <vector>

#include "platform/frame_window.h"
#include "platform/qt/widget_peer.h"
#include "view/command_ids.h"
#include "view_fixture.h"

namespace {

class MenuTest : public FrameTest {
 protected:
  QMenuBar* Bar() { return Widget->findChild<QMenuBar*>(); }
  // The View popup's items from the end: 1 the last.
  QAction* ViewItemFromTheEnd(int n) {
    for (QAction* top : Bar()->actions())
      if (top->menu() && top->text() == "&View")
        return top->menu()->actions().value(top->menu()->actions().size() - n);
    return nullptr;
  }
  // Below the history's items: the map's, then the exact picture's, the last.
  QAction* LocusItem() { return ViewItemFromTheEnd(2); }
  QAction* ExactItem() { return ViewItemFromTheEnd(1); }
};

TEST_F(MenuTest, ViewComesBetweenParametersAndAideWithItsCheckItems) {
  std::vector<std::string> texts;
  for (QAction* top : Bar()->actions())
    if (!top->isSeparator()) texts.push_back(top->text().toStdString());
  EXPECT_EQ(texts, (std::vector<std::string>{"&File", "&Parameters", "&View", "&Aide  "}));

  QAction* item = LocusItem();
  ASSERT_NE(item, nullptr);
  // Qt menus show the text after the tab at the item's right, as a shortcut's.
  EXPECT_EQ(item->text().toStdString(), "Connectedness &locus\tCtrl+L");
  EXPECT_TRUE(item->isCheckable());
  EXPECT_FALSE(item->isChecked());
  // The key is the accelerator table's, not the action's own (two shortcuts for one key would
  // leave it to neither).
  EXPECT_TRUE(item->shortcut().isEmpty());

  QAction* exact = ExactItem();
  ASSERT_NE(exact, nullptr);
  EXPECT_EQ(exact->text().toStdString(), "&Exact picture\tCtrl+E");
  EXPECT_TRUE(exact->isCheckable());
  EXPECT_FALSE(exact->isChecked());
  EXPECT_TRUE(exact->shortcut().isEmpty());
}

TEST_F(MenuTest, ChoosingExactPictureTogglesItAndTheProgramSetsTheMark) {
  QAction* item = ExactItem();
  ASSERT_NE(item, nullptr);
  item->trigger();
  EXPECT_TRUE(Client->Model().ExactShown());
  EXPECT_TRUE(item->isChecked());
  EXPECT_TRUE(Frame->IsMenuItemChecked(CM_EXACT));
  EXPECT_FALSE(LocusItem()->isChecked());
  item->trigger();
  EXPECT_FALSE(Client->Model().ExactShown());
  EXPECT_FALSE(item->isChecked());
}

TEST_F(MenuTest, ChoosingTheItemTogglesTheMapAndTheProgramSetsTheMark) {
  QAction* item = LocusItem();
  ASSERT_NE(item, nullptr);
  item->trigger();
  EXPECT_TRUE(Client->Model().LocusShown());
  EXPECT_TRUE(item->isChecked());
  EXPECT_TRUE(Frame->IsMenuItemChecked(CM_LOCUS));
  item->trigger();
  EXPECT_FALSE(Client->Model().LocusShown());
  EXPECT_FALSE(item->isChecked());

  // A mark the program sets stays when no handler changes it: the frame's item, unhandled.
  Frame->CheckMenuItem(CM_LOCUS, true);
  EXPECT_TRUE(item->isChecked());
  Frame->CheckMenuItem(CM_LOCUS, false);
  EXPECT_FALSE(item->isChecked());
}

// The application hands its frame to the view, which keeps the frame's items as the model has
// them: the history's greyed at start, the map's mark once it is shown.
TEST(AppMenu, TheApplicationsFrameShowsTheViewsItems) {
  TApp app;
  app.InitMainWindow();
  TFrameWindow* frame = app.GetMainWindow();
  ASSERT_NE(frame, nullptr);
  ASSERT_TRUE(frame->Create());
  EXPECT_FALSE(frame->IsMenuItemEnabled(CM_BACK));
  EXPECT_FALSE(frame->IsMenuItemEnabled(CM_FORWARD));
  frame->RouteCommand(CM_LOCUS);
  EXPECT_TRUE(frame->IsMenuItemChecked(CM_LOCUS));
  frame->RouteCommand(CM_LOCUS);
  EXPECT_FALSE(frame->IsMenuItemChecked(CM_LOCUS));
}

TEST_F(MenuTest, CtrlLReachesTheItemsCommandWhereverTheFocusIs) {
  Widget->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(Widget));
  QWidget* client = PeerWidget(Client->GetPeer());
  ASSERT_NE(client, nullptr);
  QTest::keyClick(client, Qt::Key_L, Qt::ControlModifier);
  EXPECT_TRUE(Client->Model().LocusShown());
  EXPECT_TRUE(LocusItem()->isChecked());
  QTest::keyClick(Widget, Qt::Key_L, Qt::ControlModifier);
  EXPECT_FALSE(Client->Model().LocusShown());
  // L alone is no accelerator.
  QTest::keyClick(client, Qt::Key_L);
  EXPECT_FALSE(Client->Model().LocusShown());
}

TEST_F(MenuTest, CtrlEShowsTheExactPictureAndHidesItAgain) {
  Widget->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(Widget));
  QWidget* client = PeerWidget(Client->GetPeer());
  ASSERT_NE(client, nullptr);
  QTest::keyClick(client, Qt::Key_E, Qt::ControlModifier);
  EXPECT_TRUE(Client->Model().ExactShown());
  EXPECT_TRUE(ExactItem()->isChecked());
  EXPECT_FALSE(Client->Model().LocusShown());
  QTest::keyClick(Widget, Qt::Key_E, Qt::ControlModifier);
  EXPECT_FALSE(Client->Model().ExactShown());
  EXPECT_FALSE(ExactItem()->isChecked());
  QTest::keyClick(client, Qt::Key_E);
  EXPECT_FALSE(Client->Model().ExactShown());
}

}  // namespace
