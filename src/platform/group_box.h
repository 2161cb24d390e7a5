#pragma once

// A group box of a dialog: a frame with a caption around other controls.

#include "control.h"

class TGroupBox : public TControl {
 public:
  TGroupBox(TWindow* parent, int id);
  ~TGroupBox() override;
};
