// The Qt half of TApplication: the QApplication, its event processing and message boxes, and
// the text renderer installed as the drawing floor's text hook.

#include "platform/app_peer.h"

#include <QApplication>
#include <QEventLoop>
#include <QMenuBar>
#include <QMessageBox>
#include <QScreen>
#include <utility>

#include "platform/constants.h"
#include "platform/window.h"
#include "qt_backend.h"
#include "qt_text_renderer.h"
#include "widget_peer.h"

namespace {

char ProgramName[] = "quindel";
char* FallbackArgv[] = {ProgramName, nullptr};

#if defined(__x86_64__) || defined(__i386__)
// Some of the drawing code that Qt runs leaves the upper halves of the AVX registers in use;
// until they are cleared, every plain SSE instruction of the idle work pays for merging them
// (the render batch runs at half speed). Clearing them costs next to nothing.
__attribute__((target("avx"))) void ClearUpperVectorState() {
  __builtin_ia32_vzeroupper();
}
void ResetVectorState() {
  static const bool hasAvx = __builtin_cpu_supports("avx");
  if (hasAvx) ClearUpperVectorState();
}
#else
void ResetVectorState() {}
#endif

// Owns the QApplication when the process has none yet, and notes the input delivered, so that
// the loop can tell the idle call how many calls have passed since the last input.
class TQtAppPeer : public QObject, public TAppPeer {
 public:
  explicit TQtAppPeer(TCommandLine& commandLine) : PreviousRenderer(GetTextRenderer()) {
    if (!QApplication::instance()) {
      // QApplication keeps the argument count and vector for its whole life.
      if (!commandLine.Argv) commandLine = TCommandLine{1, FallbackArgv};
      App = std::make_unique<QApplication>(commandLine.Argc, commandLine.Argv);
    }
    QGuiApplication::setDesktopFileName("io.github.quindel.Quindel");  // the Wayland app id
    QCoreApplication::instance()->installEventFilter(this);
    SetTextRenderer(&Renderer);
  }
  ~TQtAppPeer() override {
    SetTextRenderer(PreviousRenderer);
    if (QCoreApplication::instance()) QCoreApplication::instance()->removeEventFilter(this);
    // Qt's Wayland client can hang for ever while it closes its display connection (its event
    // thread waits in wl_display_read_events for a read that the main thread had prepared):
    // there the QApplication is left for the end of the process, which closes the connection.
    if (App && QGuiApplication::platformName().startsWith(QLatin1String("wayland")))
      static_cast<void>(App.release());
  }

  std::chrono::nanoseconds FrameInterval() const override {
    double hz = 60.0;
    if (QScreen* screen = QGuiApplication::primaryScreen(); screen && screen->refreshRate() >= 20)
      hz = screen->refreshRate();
    return std::chrono::nanoseconds(static_cast<long long>(1e9 / hz));
  }

  void BeforeIdle() override { ResetVectorState(); }

  // A menu is open, or the menu bar holds the keyboard (Alt pressed: an item highlighted and
  // the focus on the bar).
  bool MenuOpen() const override {
    if (QApplication::activePopupWidget() != nullptr) return true;
    const auto* bar = qobject_cast<QMenuBar*>(QApplication::focusWidget());
    return bar != nullptr && bar->activeAction() != nullptr;
  }

  void ProcessEvents(bool wait) override {
    QCoreApplication::processEvents(wait ? QEventLoop::WaitForMoreEvents : QEventLoop::AllEvents);
  }

  bool TakeEvents() override { return std::exchange(Delivered, false); }

  int MessageBox(TWindow* owner, const std::string& text, const std::string& title, unsigned,
                 const std::string& detail) override {
    QWidget* parent = nullptr;
    if (QWidget* w = owner ? PeerWidget(owner->GetPeer()) : nullptr) parent = w->window();
    QMessageBox box(parent);
    // Qt shows the executable's name in place of an empty title; a blank keeps the bar empty.
    box.setWindowTitle(title.empty() ? QStringLiteral(" ") : QString::fromUtf8(title));
    box.setText(QString::fromUtf8(text));
    if (!detail.empty()) box.setInformativeText(QString::fromUtf8(detail));
    box.setIcon(QMessageBox::NoIcon);
    box.setStandardButtons(QMessageBox::Ok);
    if (!parent) box.setWindowModality(Qt::ApplicationModal);
    box.exec();
    return IDOK;
  }

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (IsInput(*event)) Delivered = true;
    return false;
  }

  // What the user does: the loop's idle count restarts at 0 after it. Qt's own traffic (the
  // paint and update events, timers, posted calls) does not count, or a paint would restart
  // it after every batch.
  static bool IsInput(const QEvent& event) {
    switch (event.type()) {
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonRelease:
      case QEvent::MouseButtonDblClick:
      case QEvent::MouseMove:
      case QEvent::Wheel:
      case QEvent::KeyPress:
      case QEvent::KeyRelease:
      case QEvent::ShortcutOverride:
      case QEvent::WindowStateChange:
      case QEvent::Close:
        return true;
      default:
        return false;
    }
  }

 private:
  std::unique_ptr<QApplication> App;
  TQtTextRenderer Renderer;
  TTextRenderer* PreviousRenderer;
  bool Delivered = false;
};

}  // namespace

std::unique_ptr<TAppPeer> CreateAppPeer(TCommandLine& commandLine) {
  return std::make_unique<TQtAppPeer>(commandLine);
}
