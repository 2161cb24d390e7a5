#pragma once

// A dialog built from a dialog template in the program's resources and run modally.
//
// Execute creates the window and its controls from the template, binds the control objects
// (children made with the dialog as parent) to the controls with their ids, calls
// SetupWindow, and runs the dialog until it ends. The backend reports the dialog's commands to
// Command: the OK button (id 1) and the Enter key (on no other push button) as IDOK, which
// calls CloseWindow(IDOK); the Cancel button (id 2), the Esc key and the close box as
// IDCANCEL, which ends the dialog at once, without calling CloseWindow.

#include <string>

#include "window.h"

class TDialogPeer;

class TDialog : public TWindow {
 public:
  TDialog(TWindow* parent, const char* templateName);
  ~TDialog() override;

  // Runs the dialog modally: its owner is the parent's top-level window, which takes no input
  // meanwhile. Returns how the dialog ended (IDOK, IDCANCEL, ...), or -1 when the template is
  // missing or the dialog is already running.
  int Execute();

  // Called once the dialog window and its controls exist, before the dialog is shown.
  void SetupWindow() override;
  // Ends a running dialog with retValue if CanClose agrees; otherwise does nothing.
  void CloseWindow(int retValue) override;
  bool CanClose() override;

  // The text of the control with the given id.
  void SetDlgItemText(int id, const char* text);
  // Copies at most size - 1 bytes of the control's text into text, followed by a zero, and
  // returns the number of bytes copied (0 when there is no such control).
  int GetDlgItemText(int id, char* text, int size) const;

  // A command of the running dialog, from a button or the keyboard: IDOK asks CloseWindow,
  // IDCANCEL ends the dialog, any other goes to the response table.
  void Command(int id);

  const std::string& GetTemplateName() const { return TemplateName; }

 protected:
  std::unique_ptr<TWindowPeer> CreatePeer() override;

 private:
  std::string TemplateName;
  TDialogPeer* DialogPeer = nullptr;  // the peer while the window exists
};
