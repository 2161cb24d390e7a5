#pragma once

// What a dialog asks of the backend: its window, built from the template with its controls,
// run modally. The backend reports the dialog's commands (its buttons, Enter, Esc, the close
// box) to TDialog::Command, which decides what each one does.

#include <string>

#include "window_peer.h"

class TDialogPeer : public TWindowPeer {
 public:
  // Shows the dialog, with the focus on its first control that takes it, and runs it modally
  // (no other window of the application takes input) until End; returns End's result.
  virtual int RunModal() = 0;
  // Ends the modal run with result.
  virtual void End(int result) = 0;
  // The text of the first control with the id; false when there is no such control.
  virtual bool SetItemText(int id, const std::string& text) = 0;
  virtual bool GetItemText(int id, std::string& text) const = 0;
};
