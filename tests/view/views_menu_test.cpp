// The history of views, Go to, Copy position and the wheel through the real layer: the menu's
// items and keys, the wheel's notches from Qt's deltas, the Go to dialog answered by the test,
// the clipboard's text.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/frame_window.h"
#include "platform/qt/widget_peer.h"
#include "view/command_ids.h"
#include "view_fixture.h"

namespace {

const TPlaneView JuliaStart{.XMin = -2, .XMax = 3, .YMax = 2, .YMin = -2};

class ViewsMenuTest : public FrameTest {
 protected:
  // The items of a popup of the bar: their texts, "-" for a separator.
  std::vector<QAction*> Items(const char* popup) {
    for (QAction* top : Widget->findChild<QMenuBar*>()->actions())
      if (top->menu() && top->text() == popup) {
        const QList<QAction*> items = top->menu()->actions();
        return std::vector<QAction*>(items.begin(), items.end());
      }
    return {};
  }
  std::vector<std::string> Texts(const char* popup) {
    std::vector<std::string> texts;
    for (QAction* item : Items(popup))
      texts.push_back(item->isSeparator() ? "-" : item->text().toStdString());
    return texts;
  }
  QAction* Item(const char* popup, const char* text) {
    for (QAction* item : Items(popup))
      if (item->text() == text) return item;
    return nullptr;
  }
  void Wheel(QPoint at, int angle) {
    QWheelEvent event(at, ClientWidget->mapToGlobal(at), QPoint(), QPoint(0, angle), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(ClientWidget, &event);
  }
  void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyClick(ClientWidget, key, modifiers);
  }
  bool Active() {
    Widget->activateWindow();
    return QTest::qWaitForWindowActive(Widget);
  }
};

TEST_F(ViewsMenuTest, FileAndViewHoldTheNewItemsWithTheOriginalsInTheirPlaces) {
  EXPECT_EQ(Texts("&File"),
            (std::vector<std::string>{"&Save picture...\tCtrl+S", "&Render picture...\tCtrl+R",
                                      "&Copy position\tCtrl+Shift+C", "-", "&Quit"}));
  EXPECT_EQ(Texts("&Parameters"), std::vector<std::string>{"&Parameters"});
  EXPECT_EQ(Texts("&View"), (std::vector<std::string>{"&Back\tAlt+Left", "&Forward\tAlt+Right",
                                                      "&Reset views\tHome", "&Go to...\tCtrl+G",
                                                      "-", "Connectedness &locus\tCtrl+L"}));
  // Nothing to go back or forward to yet.
  EXPECT_FALSE(Item("&View", "&Back\tAlt+Left")->isEnabled());
  EXPECT_FALSE(Item("&View", "&Forward\tAlt+Right")->isEnabled());
  EXPECT_TRUE(Item("&View", "&Reset views\tHome")->isEnabled());
}

// Half notches add up to one; each notch is a step that Alt+Left and Alt+Right walk, and the
// items follow the history.
TEST_F(ViewsMenuTest, WheelNotchesZoomAndTheKeysWalkTheHistory) {
  ASSERT_TRUE(Active());
  Wheel(QPoint(652, 201), 60);
  EXPECT_EQ(Client->Model().JuliaView(), JuliaStart) << "half a notch does nothing yet";
  Wheel(QPoint(652, 201), 60);
  const TPlaneView in = Client->Model().JuliaView();
  EXPECT_EQ(in.XMax - in.XMin, 2.5);
  EXPECT_TRUE(Item("&View", "&Back\tAlt+Left")->isEnabled());
  Wheel(QPoint(652, 201), -2 * 120);  // two notches out: two steps
  EXPECT_EQ(Client->Model().JuliaView().XMax - Client->Model().JuliaView().XMin, 10);

  Key(Qt::Key_Left, Qt::AltModifier);
  EXPECT_EQ(Client->Model().JuliaView(), JuliaStart);
  Key(Qt::Key_Left, Qt::AltModifier);
  EXPECT_EQ(Client->Model().JuliaView(), in);
  EXPECT_TRUE(Item("&View", "&Forward\tAlt+Right")->isEnabled());
  Key(Qt::Key_Right, Qt::AltModifier);
  EXPECT_EQ(Client->Model().JuliaView(), JuliaStart);
  Key(Qt::Key_Home);
  EXPECT_EQ(Client->Model().JuliaView(), JuliaStart) << "already at the start views";
  Key(Qt::Key_Left, Qt::AltModifier);
  Key(Qt::Key_Left, Qt::AltModifier);
  EXPECT_FALSE(Item("&View", "&Back\tAlt+Left")->isEnabled());
  EXPECT_EQ(Client->Model().JuliaView(), JuliaStart);
}

TEST_F(ViewsMenuTest, F1OpensTheAboutBoxWithItsVersionLineAndCtrlQQuits) {
  ASSERT_TRUE(Active());
  Key(Qt::Key_F1);
  ASSERT_EQ(App.Boxes.size(), 1u);
  EXPECT_EQ(App.Boxes[0].Text, "Dessin d'ensembles de Quindel, by the quindel developers");
  EXPECT_EQ(App.Boxes[0].Detail.rfind("Version 1.0\n", 0), 0u) << App.Boxes[0].Detail;
  Key(Qt::Key_Q, Qt::ControlModifier);
  EXPECT_FALSE(Client->IsWindow());
}

TEST_F(ViewsMenuTest, CopyPositionPutsTheRenderCommandOnTheClipboard) {
  ASSERT_TRUE(Active());
  Key(Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(),
            "quindel-render attractor 0,0 --view -2,3,-2,2 --size 2000x1600 --style halves -o "
            "quindel.png");
  Client->SetParameters(TParamValues{400, 400, 300, 200, false, 5000});
  Client->CmCopyPosition();
  EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(),
            "quindel-render attractor 0,0 --view -2,3,-2,2 --size 1200x800 --style plain -o "
            "quindel.png");
}

QLineEdit* Field(QDialog& dialog, int id) {
  return dialog.findChild<QLineEdit*>(QStringLiteral("control%1").arg(id));
}
void ClickOk(QDialog& dialog) {
  QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("control%1").arg(IDOK)),
                    Qt::LeftButton);
}

// Opens Go to with Ctrl+G; `answer` runs once it is open. True when the answer left it open
// (it is then cancelled).
bool AnswerGoTo(QWidget* client, const std::function<void(QDialog&)>& answer) {
  bool leftOpen = false;
  QTimer::singleShot(0, [&] {
    auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    if (!dialog) {
      ADD_FAILURE() << "no modal dialog is open";
      return;
    }
    answer(*dialog);
    if (QApplication::activeModalWidget() == dialog && dialog->isVisible()) {
      leftOpen = true;
      dialog->reject();
    }
  });
  QTest::keyClick(client, Qt::Key_G, Qt::ControlModifier);
  return leftOpen;
}

TEST_F(ViewsMenuTest, GoToOpensWithTheCurrentPlaceRefusesAFaultAndFreezesTheTypedB) {
  ASSERT_TRUE(Active());
  const bool leftOpen = AnswerGoTo(ClientWidget, [&](QDialog& dialog) {
    EXPECT_EQ(dialog.windowTitle(), "Go to");
    std::vector<std::string> texts;
    for (int id : {210, 220, 230, 240, 250, 260})
      texts.push_back(Field(dialog, id)->text().toStdString());
    EXPECT_EQ(texts, (std::vector<std::string>{"0", "0", "-2", "3", "-2", "2"}));
    // The tab order is the fields' order.
    EXPECT_EQ(dialog.focusWidget(), Field(dialog, 210));
    for (int id : {220, 230, 240, 250, 260}) {
      QTest::keyClick(dialog.focusWidget(), Qt::Key_Tab);
      EXPECT_EQ(dialog.focusWidget(), Field(dialog, id));
    }
    Field(dialog, 240)->setText("x");
    ClickOk(dialog);
  });
  EXPECT_TRUE(leftOpen) << "a field at fault keeps the dialog open";
  ASSERT_EQ(App.Boxes.size(), 1u);
  EXPECT_EQ(App.Boxes[0].Text, "XMax: not a number");
  EXPECT_FALSE(Client->Model().Frozen());
  EXPECT_EQ(Client->Model().JuliaView(), JuliaStart);

  ASSERT_TRUE(Active());
  EXPECT_FALSE(AnswerGoTo(ClientWidget, [&](QDialog& dialog) {
    Field(dialog, 210)->setText("0.5");
    Field(dialog, 220)->setText("-0.25");
    Field(dialog, 230)->setText("-1");
    Field(dialog, 240)->setText("1.5");
    QTest::keyClick(Field(dialog, 240), Qt::Key_Return);
  }));
  EXPECT_TRUE(Client->Model().Frozen());
  EXPECT_EQ(Client->Model().BRe(), 0.5);
  EXPECT_EQ(Client->Model().BIm(), -0.25);
  EXPECT_STREQ(Client->Model().StatusText(), "Re(b)=  0.500000 , Im(b)= -0.250000");
  // -1 .. 1.5 by -2 .. 2 fitted to 500 x 400 square pixels: the height keeps its range.
  EXPECT_EQ(Client->Model().JuliaView(),
            (TPlaneView{.XMin = -2.25, .XMax = 2.75, .YMax = 2, .YMin = -2}));
  EXPECT_TRUE(Frame->IsMenuItemEnabled(CM_BACK));
}

}  // namespace
