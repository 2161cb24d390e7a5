#include "edit.h"

#include "control_peer.h"

TEdit::TEdit(TWindow* parent, int id, unsigned textLimit)
    : TControl(parent, id), TextLimit(textLimit) {}

TEdit::~TEdit() = default;

void TEdit::SetupWindow() {
  TControl::SetupWindow();
  // The limit counts the terminating zero; the field's counts characters only.
  if (TextLimit > 0 && IsWindow()) GetControlPeer()->SetTextLimit(int(TextLimit - 1));
}
