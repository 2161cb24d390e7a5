/*
 * Wraps the widget that the parent dialog already built for this id, so the dialog's peer must
 * exist first; otherwise CreatePeer returns null.
 */
#include "platform/control.h"

#include "dialog_widget.h"
#include "widget_peer.h"

TControl::TControl(TWindow* parent, int id) : TWindow(parent, nullptr), Id(id) {}

TControl::~TControl() {
  Destroy();
}

std::unique_ptr<TWindowPeer> TControl::CreatePeer() {
  TWindow* parent = GetParent();
  auto* dialog = parent ? qobject_cast<TDialogWidget*>(PeerWidget(parent->GetPeer())) : nullptr;
  QWidget* control = dialog ? dialog->Control(Id) : nullptr;
  if (!control) return nullptr;
  return std::make_unique<TWidgetPeer>(control);
}
