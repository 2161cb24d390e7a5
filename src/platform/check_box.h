#pragma once

// A check box of a dialog.

#include "control.h"

// Check states.
constexpr int BF_UNCHECKED = 0;
constexpr int BF_CHECKED = 1;
constexpr int BF_GRAYED = 2;

class TCheckBox : public TControl {
 public:
  TCheckBox(TWindow* parent, int id);
  ~TCheckBox() override;

  // BF_CHECKED, BF_UNCHECKED or BF_GRAYED; nothing while the control does not exist.
  void SetCheck(int check);
  // The check state; BF_UNCHECKED while the control does not exist.
  int GetCheck() const;
  void Check() { SetCheck(BF_CHECKED); }
  void Uncheck() { SetCheck(BF_UNCHECKED); }
};
