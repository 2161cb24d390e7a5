#pragma once

// The application: builds its main window and runs the event loop with its idle call. The
// program hands it the resources that its windows look up by name, and the loop's interval.

#include <atomic>
#include <chrono>
#include <memory>
#include <string>

#include "app_context.h"
#include "constants.h"

class TAppPeer;
class TFrameWindow;
class TWindow;
struct TResourceSet;

class TApplication : public TAppContext {
 public:
  // A null name gives the empty name.
  explicit TApplication(const char* name = nullptr);
  ~TApplication() override;

  // Calls InitMainWindow once, creates and shows the main window with nCmdShow, then loops:
  // call IdleAction; process every waiting event, or wait for one if IdleAction returned
  // false; deliver pending paints (at most once per display frame). While IdleAction keeps
  // returning true, the waiting events are looked at once per idle poll interval. Ends, with
  // 0, when the main window is destroyed.
  int Run();

  virtual void InitMainWindow() {}
  // Called by the loop whenever no input waits; never re-entered, never from a modal loop.
  // idleCount counts the calls since input was last processed, from 0.
  virtual bool IdleAction(long idleCount);
  virtual bool CanClose();
  // The application's message box: a null caption gives the application's name.
  int MessageBox(TWindow* owner, const char* text, const char* caption, unsigned type,
                 const char* detail = nullptr) override;

  // The resources that menus, icons and dialogs are looked up in; not owned, and they must
  // outlive the application. An empty set until the program hands its own.
  void SetResources(const TResourceSet& resources) { Resources = &resources; }
  const TResourceSet& GetResources() const override { return *Resources; }

  // How long the loop lets events wait while IdleAction keeps returning true (0 until the
  // program sets it: every waiting event is processed after each idle call).
  void SetIdlePollInterval(std::chrono::microseconds interval) { IdlePollInterval = interval; }
  std::chrono::microseconds GetIdlePollInterval() const { return IdlePollInterval; }

  // Wakes the loop if it waits for events: it calls IdleAction again. Safe to call from any
  // thread while the application exists (work on other threads calls it when it has something
  // for the idle call). It is not input: the idle count goes on. A loop that is not waiting
  // is left alone, as the idle call it is about to make sees the work; one that is about to
  // wait sees the wake and goes round once more instead.
  void Wake();

  // Records the command line for the backend; the process's entry calls it before it makes
  // its application.
  static void SetCommandLine(int argc, char* argv[]);

  const std::string& GetName() const { return Name; }
  TFrameWindow* GetMainWindow() const { return MainWindow.get(); }
  void SetMainWindow(std::unique_ptr<TFrameWindow> frame);

  // The running application, for windows and message boxes.
  static TApplication* Current();

  int nCmdShow;

 private:
  std::string Name;
  const TResourceSet* Resources;
  std::chrono::microseconds IdlePollInterval{0};
  // Set while the loop waits for events, and by every Wake; both sides look at the other's.
  std::atomic<bool> Waiting{false};
  std::atomic<bool> WakeAsked{false};
  std::unique_ptr<TAppPeer> Peer;
  std::unique_ptr<TFrameWindow> MainWindow;
};
