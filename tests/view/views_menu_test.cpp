// The history of views, Go to, Copy position, the pictures and the wheel through the real
// layer: the menu's items and keys, the wheel's notches from Qt's deltas, the dialogs answered
// by the test, the clipboard's text, the status line after a save, the Render picture item
// while a picture renders.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "dialog/render_control_ids.h"
#include "platform/frame_window.h"
#include "platform/qt/widget_peer.h"
#include "view/command_ids.h"
#include "support/temp_folder.h"
#include "view_fixture.h"

namespace {

const TPlaneView JuliaStart{.XMin = -2, .XMax = 3, .YMax = 2, .YMin = -2};

// Drives the shown frame as a user would: menu texts are read from the live QMenuBar, and wheel
// and key events go to the client's widget. Events are delivered synchronously, so a test can
// check the model on the very next line.
class ViewsMenuTest : public FrameTest {
 protected:
  // The items of a popup of the bar: their texts, "-" for a separator.
  std::vector<QAction*> Items(const char* popup) {
    // Top-level texts keep their ampersand, so a popup is named "&View", not "View". An unknown
    // name gives an empty list.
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
  // The whole text has to match, with ampersand, tab and shortcut; otherwise the result is
  // nullptr.
  QAction* Item(const char* popup, const char* text) {
    for (QAction* item : Items(popup))
      if (item->text() == text) return item;
    return nullptr;
  }
  // The angle is in Qt's units, 120 to a notch and negative for zooming out. The pixel delta stays
  // empty, so only the angle counts.
  void Wheel(QPoint at, int angle) {
    QWheelEvent event(at, ClientWidget->mapToGlobal(at), QPoint(), QPoint(0, angle), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(ClientWidget, &event);
  }
  void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyClick(ClientWidget, key, modifiers);
  }
  // Qt matches menu shortcuts only in the active window, so tests that press keys assert this
  // first. False means that activation timed out.
  bool Active() {
    Widget->activateWindow();
    return QTest::qWaitForWindowActive(Widget);
  }
};

TEST_F(ViewsMenuTest, FileAndViewHoldTheNewItemsWithTheOriginalsInTheirPlaces) {
  EXPECT_EQ(Texts("&File"),
            (std::vector<std::string>{"&Open picture...\tCtrl+O", "&Save picture...\tCtrl+S",
                                      "&Render picture...\tCtrl+R", "&Copy position\tCtrl+Shift+C",
                                      "-", "&Quit"}));
  EXPECT_EQ(Texts("&Parameters"), std::vector<std::string>{"&Parameters"});
  EXPECT_EQ(Texts("&View"),
            (std::vector<std::string>{"&Back\tAlt+Left", "&Forward\tAlt+Right",
                                      "&Reset views\tHome", "&Go to...\tCtrl+G", "-",
                                      "Connectedness &locus\tCtrl+L", "&Exact picture\tCtrl+E"}));
  // Nothing to go back or forward to yet.
  EXPECT_FALSE(Item("&View", "&Back\tAlt+Left")->isEnabled());
  EXPECT_FALSE(Item("&View", "&Forward\tAlt+Right")->isEnabled());
  EXPECT_TRUE(Item("&View", "&Reset views\tHome")->isEnabled());
}

// Half notches add up to one; each notch is a step that Alt+Left and Alt+Right walk, and the
// items follow the history.
TEST_F(ViewsMenuTest, WheelNotchesZoomAndTheKeysWalkTheHistory) {
  ASSERT_TRUE(Active());
  // The Julia pane covers x 402 to 901 and y 1 to 400, so (652, 201) is its centre: 402 + 250, 1 +
  // 200. Zooming there keeps the middle of the view, and one notch in and one out lead back
  // exactly to JuliaStart.
  Wheel(QPoint(652, 201), 60);
  EXPECT_EQ(Client->Model().JuliaView(), JuliaStart) << "half a notch does nothing yet";
  Wheel(QPoint(652, 201), 60);
  const TPlaneView in = Client->Model().JuliaView();
  EXPECT_EQ(in.XMax - in.XMin, 2.5);
  EXPECT_TRUE(Item("&View", "&Back\tAlt+Left")->isEnabled());
  Wheel(QPoint(652, 201), -2 * 120);  // two notches out: two steps
  // The x range goes 5, 2.5, 5, 10, and the single event of two notches leaves two entries in the
  // history, so the first Alt+Left lands on the 5 in between.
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
  // Home added no entry: two steps back from the third view reach the first, where Back is
  // disabled. An extra entry would leave one more step to go.
  Key(Qt::Key_Left, Qt::AltModifier);
  Key(Qt::Key_Left, Qt::AltModifier);
  EXPECT_FALSE(Item("&View", "&Back\tAlt+Left")->isEnabled());
  EXPECT_EQ(Client->Model().JuliaView(), JuliaStart);
}

// The about box holds its one line alone, under an empty title.
TEST_F(ViewsMenuTest, F1OpensTheAboutBoxAndCtrlQQuits) {
  ASSERT_TRUE(Active());
  Key(Qt::Key_F1);
  ASSERT_EQ(App.Boxes.size(), 1u);
  EXPECT_EQ(App.Boxes[0].Text, "Dessin d'ensembles de Quindel, by the quindel developers");
  EXPECT_EQ(App.Boxes[0].Detail, "");
  EXPECT_EQ(App.Boxes[0].Caption, "");
  Key(Qt::Key_Q, Qt::ControlModifier);
  EXPECT_FALSE(Client->IsWindow());
}

TEST_F(ViewsMenuTest, CopyPositionPutsTheRenderCommandOnTheClipboard) {
  ASSERT_TRUE(Active());
  Key(Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(),
            "quindel-render attractor 0,0 --view -2,3,-2,2 --size 2000x1600 --method chaos --style "
            "halves -o "
            "quindel.png");
  Client->SetParameters(TParamValues{400, 400, 300, 200, false, 5000});
  Frame->RouteCommand(CM_COPY_POSITION);
  EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(),
            "quindel-render attractor 0,0 --view -2,3,-2,2 --size 1200x800 --method chaos --style "
            "plain -o "
            "quindel.png");
}

QLineEdit* Field(QDialog& dialog, int id) {
  return dialog.findChild<QLineEdit*>(QStringLiteral("control%1").arg(id));
}

QRadioButton* Radio(QDialog& dialog, int id) {
  return dialog.findChild<QRadioButton*>(QStringLiteral("control%1").arg(id));
}
// Opens Go to with Ctrl+G; `answer` runs once it is open. True when the answer left it open
// (it is then cancelled).
bool AnswerGoTo(QWidget* client, const std::function<void(QDialog&)>& answer) {
  return AnswerDialog(
             [client] {
               QTest::keyClick(client, Qt::Key_G, Qt::ControlModifier);
               return 0;
             },
             answer)
      .LeftOpen;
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
  EXPECT_EQ(App.Boxes[0].Caption, "Go to");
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

// Answers the file dialog that opens next with the path.
void AnswerFileDialog(const std::string& path) {
  QTimer::singleShot(0, [path] {
    auto* files = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    if (!files) {
      ADD_FAILURE() << "no file dialog is open";
      return;
    }
    files->selectFile(QString::fromStdString(path));
    static_cast<QDialog*>(files)->accept();  // QFileDialog::accept, which checks the name
  });
}

// The menu tests' own folder.
struct TFolder : TTempFolder {
  TFolder() : TTempFolder("views_menu") {}
};

// The status line says where the picture went, with the file's name whole when the path is too
// long for it, until the next pick.
TEST_F(ViewsMenuTest, SavePictureSaysWhereInTheStatusLineUntilTheNextPick) {
  Widget->resize(1000, 600);  // the status line inside the client area
  const TFolder folder;
  const std::string deep = folder.Path + "/" + std::string(60, 'f');
  ASSERT_TRUE(std::filesystem::create_directory(deep));
  for (const std::string& path : {folder.Path + "/a.png", deep + "/saved.png"}) {
    SCOPED_TRACE(path);
    ASSERT_TRUE(Active());
    AnswerFileDialog(path);
    Key(Qt::Key_S, Qt::ControlModifier);
    EXPECT_TRUE(std::filesystem::exists(path));
    const std::string status = Client->Model().StatusText();
    if (path.size() + 6 < TExplorer::StatusTextSize) {
      EXPECT_EQ(status, "Saved " + path);
    } else {
      EXPECT_EQ(status.size(), size_t(TExplorer::StatusTextSize - 1));
      EXPECT_TRUE(status.starts_with("Saved ...")) << status;
      EXPECT_TRUE(status.ends_with("ffff/saved.png")) << status;
    }
    const TRect line = Client->Model().StatusRect();
    EXPECT_TRUE(Client->GetUpdateRegion().Contains(TPoint{line.left + 2, line.top + 2}));
  }
  EXPECT_TRUE(App.Boxes.empty());
  Client->RunBatch();
  Client->DeliverPaint();
  Client->Dispatch(TEvent{TEventKind::MouseMove, 0, TPoint{300, 100}});
  EXPECT_STREQ(Client->Model().StatusText(), "Re(b)=  0.500000 , Im(b)=  0.500000");
}

// The render dialog opens with four times the pane and quindel-render's own count; a field at
// fault is named in a box and keeps the dialog open, and nothing renders.
TEST_F(ViewsMenuTest, RenderDialogOpensWithTheLargerPictureAndNamesAFieldAtFault) {
  ASSERT_TRUE(Active());
  const bool leftOpen = AnswerDialog(
                            [this] {
                              QTest::keyClick(ClientWidget, Qt::Key_R, Qt::ControlModifier);
                              return 0;
                            },
                            [](QDialog& dialog) {
                              EXPECT_EQ(Field(dialog, ID_RENDER_WIDTH)->text(), "2000");
                              EXPECT_EQ(Field(dialog, ID_RENDER_HEIGHT)->text(), "1600");
                              EXPECT_EQ(Field(dialog, ID_RENDER_POINTS)->text(), "100");
                              Field(dialog, ID_RENDER_HEIGHT)->setText("0");
                              ClickOk(dialog);
                            })
                            .LeftOpen;
  EXPECT_TRUE(leftOpen) << "a field at fault keeps the dialog open";
  ASSERT_EQ(App.Boxes.size(), 1u);
  EXPECT_EQ(App.Boxes[0].Text, "Height: a whole number from 1 to 32768");
  EXPECT_EQ(App.Boxes[0].Caption, "Render picture");
  EXPECT_FALSE(Client->RenderJobRunning());
}

// The dialog offers the method, exact first and checked, beside the style, which the colour
// mode checks: two groups of their own. The exact picture it renders is written, its text
// naming the method.
TEST_F(ViewsMenuTest, RenderDialogOffersTheMethodExactFirstBesideTheStyle) {
  const TFolder folder;
  const std::string path = folder.Path + "/exact.png";
  ASSERT_TRUE(Active());
  QTimer::singleShot(0, [&] {
    auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr) << "no render dialog";
    EXPECT_TRUE(Radio(*dialog, ID_METHOD_EXACT)->isChecked());
    EXPECT_FALSE(Radio(*dialog, ID_METHOD_CHAOS)->isChecked());
    EXPECT_TRUE(Radio(*dialog, ID_STYLE_HALVES)->isChecked());
    // A style chosen leaves the method as it is, and a method the style.
    Radio(*dialog, ID_STYLE_PLAIN)->click();
    Radio(*dialog, ID_METHOD_CHAOS)->click();
    EXPECT_TRUE(Radio(*dialog, ID_STYLE_PLAIN)->isChecked());
    Radio(*dialog, ID_METHOD_EXACT)->click();
    EXPECT_TRUE(Radio(*dialog, ID_STYLE_PLAIN)->isChecked());
    EXPECT_FALSE(Radio(*dialog, ID_METHOD_CHAOS)->isChecked());
    Field(*dialog, ID_RENDER_WIDTH)->setText("40");
    Field(*dialog, ID_RENDER_HEIGHT)->setText("32");
    AnswerFileDialog(path);
    ClickOk(*dialog);
  });
  Key(Qt::Key_R, Qt::ControlModifier);
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (Client->RenderJobRunning() && std::chrono::steady_clock::now() < until) {
    Client->FollowRenderJob();
    QTest::qWait(5);
  }
  EXPECT_FALSE(Client->RenderJobRunning());
  ASSERT_TRUE(std::filesystem::exists(path));
  std::ifstream in(path, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_NE(bytes.find("method exact, style plain"), std::string::npos);
}

// Ctrl+O opens the file dialog in the pictures' folder; the picture saved before shows again,
// its b frozen, its view, its colour mode and its method (the exact picture's check mark
// follows), and Alt+Left goes back to what was shown. A file
// the window cannot show gives a message box and changes nothing.
TEST_F(ViewsMenuTest, OpenPictureShowsASavedPictureAgainAsAStepOfTheHistory) {
  const TFolder folder;
  const std::string path = folder.Path + "/saved.png";
  ASSERT_TRUE(Active());
  Client->RunBatch();
  Client->DeliverPaint();
  Client->Dispatch(TEvent{TEventKind::MouseMove, 0, TPoint{300, 100}});  // b = 0.5 + 0.5i
  ASSERT_EQ(Client->Model().BRe(), 0.5);
  Wheel(QPoint(652, 201), 120);
  const TPlaneView zoomed = Client->Model().JuliaView();
  AnswerFileDialog(path);
  Key(Qt::Key_S, Qt::ControlModifier);
  ASSERT_TRUE(std::filesystem::exists(path));

  // Elsewhere, in the colour mode off, with the exact picture and b following the pointer.
  ASSERT_TRUE(Active());
  Key(Qt::Key_Home);
  ASSERT_EQ(Client->Model().JuliaView(), JuliaStart);
  Key(Qt::Key_E, Qt::ControlModifier);
  ASSERT_TRUE(Frame->IsMenuItemChecked(CM_EXACT));
  Client->SetParameters(TParamValues{400, 400, 500, 400, false, 5000});
  Client->RunBatch();
  Client->DeliverPaint();
  Client->Dispatch(TEvent{TEventKind::MouseMove, 0, TPoint{100, 300}});
  const double bRe = Client->Model().BRe(), bIm = Client->Model().BIm();
  ASSERT_NE(bRe, 0.5);

  ASSERT_TRUE(Active());
  QTimer::singleShot(0, [&] {
    auto* files = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(files, nullptr) << "no file dialog";
    EXPECT_EQ(files->windowTitle(), "Open picture");
    EXPECT_EQ(files->fileMode(), QFileDialog::ExistingFile);
    EXPECT_EQ(files->directory().absolutePath().toStdString(), folder.Path)
        << "the folder of the last picture";
    files->selectFile(QString::fromStdString(path));
    static_cast<QDialog*>(files)->accept();
  });
  Key(Qt::Key_O, Qt::ControlModifier);
  EXPECT_TRUE(App.Boxes.empty());
  EXPECT_TRUE(Client->Model().Frozen());
  EXPECT_EQ(Client->Model().BRe(), 0.5);
  EXPECT_EQ(Client->Model().BIm(), 0.5);
  EXPECT_EQ(Client->Model().JuliaView(), zoomed);
  EXPECT_TRUE(Client->Model().ColorMode());
  EXPECT_STREQ(Client->Model().StatusText(), "Re(b)=  0.500000 , Im(b)=  0.500000");
  EXPECT_TRUE(Frame->IsMenuItemEnabled(CM_BACK));
  EXPECT_FALSE(Frame->IsMenuItemChecked(CM_EXACT)) << "the picture was drawn by the chaos game";
  Client->Dispatch(TEvent{TEventKind::MouseMove, 0, TPoint{100, 100}});
  EXPECT_EQ(Client->Model().BRe(), 0.5) << "b is frozen";

  ASSERT_TRUE(Active());
  Key(Qt::Key_Left, Qt::AltModifier);
  EXPECT_EQ(Client->Model().JuliaView(), JuliaStart);
  EXPECT_FALSE(Client->Model().Frozen());
  EXPECT_EQ(Client->Model().BRe(), bRe);
  EXPECT_EQ(Client->Model().BIm(), bIm);
  EXPECT_FALSE(Client->Model().ColorMode());
  EXPECT_TRUE(Frame->IsMenuItemChecked(CM_EXACT));

  // A file that is not a picture of the program's.
  const std::string text = folder.Path + "/notes.png";
  std::ofstream(text) << "b = 0.5,0.5\n";
  ASSERT_TRUE(Active());
  AnswerFileDialog(text);
  Key(Qt::Key_O, Qt::ControlModifier);
  ASSERT_EQ(App.Boxes.size(), 1u);
  EXPECT_EQ(App.Boxes[0].Caption, "Open picture");
  EXPECT_EQ(App.Boxes[0].Text, "cannot open '" + text + "': it is not a PNG file");
  EXPECT_EQ(Client->Model().JuliaView(), JuliaStart);
  EXPECT_FALSE(Client->Model().Frozen());
  EXPECT_FALSE(Client->Model().ColorMode());
  EXPECT_TRUE(Frame->IsMenuItemChecked(CM_EXACT));
  EXPECT_TRUE(Frame->IsMenuItemEnabled(CM_FORWARD)) << "the history is as it was";

  // A picture saved with the exact picture shown opens with it, wherever it was turned off.
  const std::string exact = folder.Path + "/exact.png";
  ASSERT_TRUE(Active());
  AnswerFileDialog(exact);
  Key(Qt::Key_S, Qt::ControlModifier);
  ASSERT_TRUE(std::filesystem::exists(exact));
  ASSERT_TRUE(Active());
  Key(Qt::Key_E, Qt::ControlModifier);
  ASSERT_FALSE(Frame->IsMenuItemChecked(CM_EXACT));
  ASSERT_TRUE(Active());
  AnswerFileDialog(exact);
  Key(Qt::Key_O, Qt::ControlModifier);
  EXPECT_EQ(App.Boxes.size(), 1u) << "no box but the one before";
  EXPECT_TRUE(Client->Model().ExactShown());
  EXPECT_TRUE(Frame->IsMenuItemChecked(CM_EXACT));
  EXPECT_TRUE(Client->Model().Frozen());
}

// While a picture renders, Render picture is greyed and Ctrl+R opens nothing; the progress
// window shows the time left once there is a pace; once the job is over, the item is back.
TEST_F(ViewsMenuTest, RenderPictureIsGreyedWhileAPictureRendersAndShowsTheTimeLeft) {
  const TFolder folder;
  const std::string path = folder.Path + "/r.png";
  ASSERT_TRUE(Active());
  QTimer::singleShot(0, [&] {
    auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr) << "no render dialog";
    // 10^11 points: far more than the test waits for, soon a thousandth of them.
    Field(*dialog, ID_RENDER_WIDTH)->setText("100");
    Field(*dialog, ID_RENDER_HEIGHT)->setText("100");
    Field(*dialog, ID_RENDER_POINTS)->setText("10000000");
    Radio(*dialog, ID_METHOD_CHAOS)->click();
    AnswerFileDialog(path);
    ClickOk(*dialog);
  });
  Key(Qt::Key_R, Qt::ControlModifier);
  ASSERT_TRUE(Client->RenderJobRunning());
  EXPECT_FALSE(Frame->IsMenuItemEnabled(CM_RENDER_PICTURE));
  EXPECT_FALSE(Item("&File", "&Render picture...\tCtrl+R")->isEnabled());

  bool opened = false;
  QTimer::singleShot(0, [&] {
    if (QWidget* modal = QApplication::activeModalWidget()) {
      opened = true;
      modal->close();
    }
  });
  ASSERT_TRUE(Active());
  Key(Qt::Key_R, Qt::ControlModifier);
  QApplication::processEvents();
  EXPECT_FALSE(opened) << "Ctrl+R opened a window while a picture renders";
  EXPECT_TRUE(App.Boxes.empty());

  auto* progress = Widget->findChild<QDialog*>(QStringLiteral("progress"));
  ASSERT_NE(progress, nullptr);
  auto* timeLeft = progress->findChild<QLabel*>(QStringLiteral("time-left"));
  ASSERT_NE(timeLeft, nullptr);
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (timeLeft->text().isEmpty() && Client->RenderJobRunning() &&
         std::chrono::steady_clock::now() < until) {
    Client->FollowRenderJob();
    QTest::qWait(20);
  }
  EXPECT_TRUE(timeLeft->text().endsWith(QStringLiteral(" left"))) << timeLeft->text().toStdString();

  QTest::mouseClick(progress->findChild<QPushButton*>(QStringLiteral("cancel")), Qt::LeftButton);
  while (Client->RenderJobRunning() && std::chrono::steady_clock::now() < until) {
    Client->FollowRenderJob();
    QTest::qWait(5);
  }
  EXPECT_FALSE(Client->RenderJobRunning());
  EXPECT_TRUE(Frame->IsMenuItemEnabled(CM_RENDER_PICTURE));
  EXPECT_TRUE(Item("&File", "&Render picture...\tCtrl+R")->isEnabled());
  EXPECT_FALSE(std::filesystem::exists(path));
}

}  // namespace
