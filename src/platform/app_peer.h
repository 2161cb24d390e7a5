#pragma once

// What the application's loop asks of the backend: its events, the display's frame rate,
// whether a modal menu holds the user, and message boxes. The backend-neutral half of
// TApplication calls only this.

#include <chrono>
#include <string>

class TWindow;

// The command line the process was started with, for a backend that reads its own options.
struct TCommandLine {
  int Argc = 0;
  char** Argv = nullptr;
};

class TAppPeer {
 public:
  TAppPeer() = default;
  virtual ~TAppPeer() = default;
  TAppPeer(const TAppPeer&) = delete;
  TAppPeer& operator=(const TAppPeer&) = delete;

  // The display's refresh interval; that of 60 Hz when it is unknown.
  virtual std::chrono::nanoseconds FrameInterval() const = 0;
  // Called before each idle call, to undo what the backend's own work leaves behind.
  virtual void BeforeIdle() = 0;
  // True while a menu of the menu bar is open or the menu bar holds the keyboard: it is modal
  // to the user.
  virtual bool MenuOpen() const = 0;
  // Processes every waiting event; with wait, waits for one first if none is waiting.
  virtual void ProcessEvents(bool wait) = 0;
  // True when input (from the mouse, the keyboard or the window manager) has been delivered
  // since the last call.
  virtual bool TakeEvents() = 0;
  // A modal message box with an OK button, owned by owner's top-level window (or by none); a
  // detail that is not empty is shown below the text.
  virtual int MessageBox(TWindow* owner, const std::string& text, const std::string& title,
                         unsigned type, const std::string& detail) = 0;
};
