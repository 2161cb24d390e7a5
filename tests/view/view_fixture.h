#pragma once

// Shared pieces of the view tests: an application that answers message boxes itself, a view
// with a window of its own, pixel access to the image and the window's surface, and modal
// dialogs answered by the test.

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/app.h"
#include "platform/application.h"
#include "platform/color.h"
#include "platform/frame_window.h"
#include "platform/qt/widget_peer.h"
#include "resources/resources.h"
#include "view/win.h"

class TTestApp : public TApplication {
 public:
  TTestApp() { SetResources(ProgramResources()); }
  int MessageBox(TWindow*, const char* text, const char* caption, unsigned type,
                 const char* detail) override {
    Boxes.push_back(
        Box{text ? text : "", caption ? caption : GetName(), type, detail ? detail : ""});
    return IDOK;
  }
  struct Box {
    std::string Text;
    std::string Caption;
    unsigned Type;
    std::string Detail;  // the line below the text
  };
  std::vector<Box> Boxes;
};

// The application's idle work on a view that is not in its frame.
struct TAppTestSeam {
  static void SetView(TApp& app, TWin& view) { app.View = &view; }
};

inline uint8_t IndexAt(const SimpleDIB& image, int x, int y) {
  return image.Row(y)[x];
}

constexpr uint8_t Black = SystemIndex::Black, Red = SystemIndex::Red, Green = SystemIndex::Green,
                  Blue = SystemIndex::Blue, White = SystemIndex::White;

// Counts the Julia pane's pixels of the view's image that are not white.
inline int PlottedPixels(const TWin& win) {
  const TPaneLayout& l = win.Model().Layout();
  const SimpleDIB& image = *win.Model().Image();
  int n = 0;
  for (int y = 1; y <= l.JuliaHeight; ++y)
    for (int x = l.ParamWidth + 2; x <= l.ParamWidth + l.JuliaWidth + 1; ++x)
      n += IndexAt(image, x, y) != White;
  return n;
}

// The dialog's push button of the id (IDOK, IDCANCEL, ...).
inline QPushButton* DialogButton(QDialog& dialog, int id) {
  return dialog.findChild<QPushButton*>(QStringLiteral("control%1").arg(id));
}
inline void ClickOk(QDialog& dialog) {
  QTest::mouseClick(DialogButton(dialog, IDOK), Qt::LeftButton);
}

// What a dialog run by AnswerDialog gave.
struct TDialogRun {
  int Result = 0;         // what `open` returned
  bool LeftOpen = false;  // still open after the answer (then cancelled)
};

// Runs `open`, which opens a modal dialog and returns once it has closed; `answer` runs once the
// dialog is open. A dialog the answer leaves open is cancelled afterwards with its Cancel
// button, so that a test never hangs.
inline TDialogRun AnswerDialog(const std::function<int()>& open,
                               const std::function<void(QDialog&)>& answer) {
  TDialogRun run;
  QTimer::singleShot(0, [&] {
    auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    if (!dialog) {
      ADD_FAILURE() << "no modal dialog is open";
      return;
    }
    answer(*dialog);
    if (QApplication::activeModalWidget() == dialog && dialog->isVisible()) {
      run.LeftOpen = true;
      if (QPushButton* cancel = DialogButton(*dialog, IDCANCEL))
        QTest::mouseClick(cancel, Qt::LeftButton);
      else
        dialog->reject();
    }
  });
  run.Result = open();
  return run;
}

// A view whose window exists (a top-level widget on the offscreen platform).
class ViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(Win.Create());
    Widget()->resize(1000, 500);
    Widget()->show();
    Win.ClientResized(1000, 500);
  }
  QWidget* Widget() { return PeerWidget(Win.GetPeer()); }
  uint32_t SurfaceAt(int x, int y) { return Win.GetSurface().Pixel(x, y) & 0xFFFFFF; }
  // Counts the Julia pane's pixels that are not white.
  int PlottedPixels() { return ::PlottedPixels(Win); }

  TTestApp App;
  TWin Win;
};

// A view in a frame with the menu "Menu", shown (a top-level widget on the offscreen platform).
class FrameTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto client = std::make_unique<TWin>();
    Client = client.get();
    Frame = std::make_unique<TFrameWindow>(nullptr, "Frame", std::move(client));
    Frame->AssignMenu("Menu");
    Client->SetMenuFrame(*Frame);
    ASSERT_TRUE(Frame->Create());
    Frame->Show(SW_SHOWNORMAL);
    Widget = PeerWidget(Frame->GetPeer());
    ClientWidget = PeerWidget(Client->GetPeer());
    ASSERT_NE(Widget, nullptr);
    ASSERT_NE(ClientWidget, nullptr);
  }

  TTestApp App;
  TWin* Client = nullptr;
  std::unique_ptr<TFrameWindow> Frame;
  QWidget* Widget = nullptr;
  QWidget* ClientWidget = nullptr;
};
