#pragma once

// A control object: stands for the control with its id in the parent dialog's window. It
// makes no window of its own: when the dialog window is created, it binds to that control.

#include "window.h"

class TControlPeer;

class TControl : public TWindow {
 public:
  TControl(TWindow* parent, int id);
  ~TControl() override;

  int GetId() const { return Id; }

 protected:
  std::unique_ptr<TWindowPeer> CreatePeer() override;
  // The backend's control while the window exists; null otherwise.
  TControlPeer* GetControlPeer() const { return ControlPeer; }

 private:
  int Id;
  TControlPeer* ControlPeer = nullptr;
};
