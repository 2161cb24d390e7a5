#include "platform/application.h"

#include <QApplication>
#include <QEventLoop>
#include <QMessageBox>
#include <QScreen>
#include <chrono>
#include <utility>

#include "platform/frame_window.h"
#include "startup.h"
#include "window_peer.h"

TStartup& StartupRecord() {
  static TStartup record;
  return record;
}

namespace {

TApplication* RunningApplication = nullptr;

char ProgramName[] = "quindel";
char* FallbackArgv[] = {ProgramName, nullptr};
int FallbackArgc = 1;

std::chrono::nanoseconds FrameInterval() {
  double hz = 60.0;
  if (QScreen* screen = QGuiApplication::primaryScreen(); screen && screen->refreshRate() >= 20)
    hz = screen->refreshRate();
  return std::chrono::nanoseconds(static_cast<long long>(1e9 / hz));
}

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

}  // namespace

// Owns the QApplication when the process has none yet.
// Owns the QApplication when the process has none yet, and counts the events delivered, so
// that the loop can tell the idle call how many calls have passed since the last one.
class TAppPeer : public QObject {
 public:
  TAppPeer() {
    if (!QApplication::instance()) {
      TStartup& s = StartupRecord();
      if (!s.Argv) s = TStartup{FallbackArgc, FallbackArgv};
      App = std::make_unique<QApplication>(s.Argc, s.Argv);
    }
    QCoreApplication::instance()->installEventFilter(this);
  }
  ~TAppPeer() override {
    if (QCoreApplication::instance()) QCoreApplication::instance()->removeEventFilter(this);
  }
  // True when an event has been delivered since the last call.
  bool TakeEvents() { return std::exchange(Delivered, false); }

 protected:
  bool eventFilter(QObject*, QEvent*) override {
    Delivered = true;
    return false;
  }

 private:
  std::unique_ptr<QApplication> App;
  bool Delivered = false;
};

TApplication::TApplication(const char* name)
    : nCmdShow(SW_SHOWNORMAL), Name(name ? name : ""), Peer(std::make_unique<TAppPeer>()) {
  RunningApplication = this;
}

TApplication::~TApplication() {
  MainWindow.reset();
  if (RunningApplication == this) RunningApplication = nullptr;
}

TApplication* TApplication::Current() {
  return RunningApplication;
}

void TApplication::SetMainWindow(std::unique_ptr<TFrameWindow> frame) {
  MainWindow = std::move(frame);
}

bool TApplication::IdleAction(long) {
  return false;
}

bool TApplication::CanClose() {
  return !MainWindow || MainWindow->CanClose();
}

int TApplication::MessageBox(TWindow* owner, const char* text, const char* caption, unsigned) {
  QWidget* parent = nullptr;
  if (owner && owner->GetPeer()) parent = owner->GetPeer()->GetWidget()->window();
  QMessageBox box(parent);
  QString title = QString::fromUtf8(caption ? caption : Name.c_str());
  // Qt shows the executable's name in place of an empty title; a blank keeps the bar empty.
  if (title.isEmpty()) title = QStringLiteral(" ");
  box.setWindowTitle(title);
  box.setText(QString::fromUtf8(text ? text : ""));
  box.setIcon(QMessageBox::NoIcon);
  box.setStandardButtons(QMessageBox::Ok);
  if (!parent) box.setWindowModality(Qt::ApplicationModal);
  box.exec();
  return IDOK;
}

int TApplication::Run() {
  using Clock = std::chrono::steady_clock;
  if (!MainWindow) InitMainWindow();
  if (!MainWindow || !MainWindow->Create()) return 1;
  MainWindow->Show(nCmdShow);

  const auto frameInterval = FrameInterval();
  auto nextPaint = Clock::now();
  long idleCount = 0;
  // The cycle starts with the idle call, so that the first batch has run by the time the
  // window's first paint is delivered.
  while (MainWindow->IsWindow()) {
    // While a menu of the menu bar is open, it is modal to the user: no idle work runs.
    ResetVectorState();
    const bool busy = !QApplication::activePopupWidget() && IdleAction(idleCount++);
    if (busy) {
      QCoreApplication::processEvents(QEventLoop::AllEvents);
    } else {
      MainWindow->DeliverPaint();
      QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    if (Peer->TakeEvents()) idleCount = 0;
    if (!MainWindow->IsWindow()) break;
    // Paints are paced to the display: between two frames the idle calls keep running.
    const auto now = Clock::now();
    if (now >= nextPaint && MainWindow->DeliverPaint()) nextPaint = now + frameInterval;
  }
  return 0;
}
