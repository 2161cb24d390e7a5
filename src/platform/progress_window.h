#pragma once

// A modeless window that follows a piece of work done elsewhere: a text, a progress bar with
// the time left under it, and a Cancel button. It is shown from its making to its deletion, beside
// its owner's top-level window, which keeps taking input. The program asks it whether Cancel was
// pressed and sets its bar; while it is shown, it wakes the application's loop a few times a
// second, so that the idle call can look at the work even while no input comes.

#include <memory>
#include <string>

class TProgressPeer;
class TWindow;

class TProgressWindow {
 public:
  TProgressWindow(TWindow* owner, const std::string& title, const std::string& text);
  ~TProgressWindow();
  TProgressWindow(const TProgressWindow&) = delete;
  TProgressWindow& operator=(const TProgressWindow&) = delete;

  // The share of the work done, 0 to 1, and the time left as it reads ("0:30 left"; empty
  // while there is no guess).
  void SetProgress(double fraction, const std::string& timeLeft = {});
  // Whether the user asked to cancel: the Cancel button, Esc or the close box.
  bool CancelPressed() const;

 private:
  std::unique_ptr<TProgressPeer> Peer;
};
