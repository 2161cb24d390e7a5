#pragma once

// An edit field of a dialog.

#include "control.h"

class TEdit : public TControl {
 public:
  // The text limit counts the terminating zero: a limit of 10 lets 9 characters be typed.
  // 0 leaves the field's own limit.
  TEdit(TWindow* parent, int id, unsigned textLimit = 0);
  ~TEdit() override;

  // Applies the text limit.
  void SetupWindow() override;

 private:
  unsigned TextLimit;
};
