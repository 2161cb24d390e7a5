#pragma once

// A radio button of a dialog: a check box whose group shows one checked at a time.

#include "check_box.h"

class TRadioButton : public TCheckBox {
 public:
  TRadioButton(TWindow* parent, int id);
  ~TRadioButton() override;
};
