/*
 * Passes parent and id on to TCheckBox, adding nothing itself.
 */
#include "radio_button.h"

TRadioButton::TRadioButton(TWindow* parent, int id) : TCheckBox(parent, id) {}

TRadioButton::~TRadioButton() = default;
