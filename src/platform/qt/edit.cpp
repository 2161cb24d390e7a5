#include "platform/edit.h"

#include <QLineEdit>

#include "widget_peer.h"

TEdit::TEdit(TWindow* parent, int id, unsigned textLimit)
    : TControl(parent, id), TextLimit(textLimit) {}

TEdit::~TEdit() = default;

void TEdit::SetupWindow() {
  TControl::SetupWindow();
  // The limit counts the terminating zero; Qt's counts characters only.
  if (auto* edit = qobject_cast<QLineEdit*>(PeerWidget(GetPeer())); edit && TextLimit > 0)
    edit->setMaxLength(int(TextLimit - 1));
}
