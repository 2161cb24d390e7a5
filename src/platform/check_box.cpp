/*
 * Passes the check state straight to the control's peer and keeps no copy of it.
 */
#include "check_box.h"

#include "control_peer.h"

TCheckBox::TCheckBox(TWindow* parent, int id) : TControl(parent, id) {}

TCheckBox::~TCheckBox() = default;

void TCheckBox::SetCheck(int check) {
  if (IsWindow()) GetControlPeer()->SetCheck(check);
}

int TCheckBox::GetCheck() const {
  return IsWindow() ? GetControlPeer()->GetCheck() : BF_UNCHECKED;
}
