#include "application.h"

#include <chrono>

#include "app_peer.h"
#include "backend.h"
#include "frame_window.h"
#include "resources.h"

namespace {

// What the process was started with; process-wide, as the command line is.
TCommandLine& RecordedCommandLine() {
  static TCommandLine commandLine;
  return commandLine;
}

const TResourceSet NoResources;

}  // namespace

void TApplication::SetCommandLine(int argc, char* argv[]) {
  RecordedCommandLine() = TCommandLine{argc, argv};
}

TApplication::TApplication(const char* name)
    : nCmdShow(SW_SHOWNORMAL),
      Name(name ? name : ""),
      Resources(&NoResources),
      Peer(Backend().CreateAppPeer(RecordedCommandLine())) {}

TApplication::~TApplication() {
  MainWindow.reset();
}

TApplication* TApplication::Current() {
  // Every context is an application.
  return static_cast<TApplication*>(TAppContext::Current());
}

void TApplication::SetMainWindow(std::unique_ptr<TFrameWindow> frame) {
  MainWindow = std::move(frame);
}

bool TApplication::IdleAction(long) {
  return false;
}

void TApplication::Wake() {
  WakeAsked.store(true);
  if (Waiting.load()) Peer->Wake();
}

bool TApplication::CanClose() {
  return !MainWindow || MainWindow->CanClose();
}

int TApplication::MessageBox(TWindow* owner, const char* text, const char* caption, unsigned type,
                             const char* detail) {
  return Peer->MessageBox(owner, text ? text : "", caption ? caption : Name, type,
                          detail ? detail : "");
}

int TApplication::Run() {
  using Clock = std::chrono::steady_clock;
  if (!MainWindow) InitMainWindow();
  if (!MainWindow || !MainWindow->Create()) return 1;
  MainWindow->Show(nCmdShow);

  const auto frameInterval = Peer->FrameInterval();
  const auto eventInterval = IdlePollInterval;
  auto nextPaint = Clock::now();
  auto nextEvents = nextPaint;
  long idleCount = 0;
  // The cycle starts with the idle call, so that the first batch has run by the time the
  // window's first paint is delivered.
  while (MainWindow->IsWindow()) {
    Peer->BeforeIdle();
    // While a menu is open or the menu bar holds the keyboard, the menus are modal to the user:
    // no idle work runs.
    WakeAsked.store(false);
    const bool busy = !Peer->MenuOpen() && IdleAction(idleCount++);
    auto now = Clock::now();
    if (!busy) {
      MainWindow->DeliverPaint();
      // A wake since the idle call began is seen here; a later one sees Waiting and posts.
      Waiting.store(true);
      Peer->ProcessEvents(!WakeAsked.load());
      Waiting.store(false);
      now = Clock::now();
      nextEvents = now + eventInterval;
    } else if (now >= nextEvents) {
      Peer->ProcessEvents(false);
      nextEvents = now + eventInterval;
    }
    if (Peer->TakeEvents()) idleCount = 0;
    if (!MainWindow->IsWindow()) break;
    // Paints are paced to the display: between two frames the idle calls keep running.
    if (now >= nextPaint && MainWindow->DeliverPaint()) nextPaint = now + frameInterval;
  }
  return 0;
}
