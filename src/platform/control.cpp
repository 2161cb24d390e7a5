/*
 * Binds a control object to the control with its id; the parent's peer must exist first, otherwise
 * no peer is made.
 */
#include "control.h"

#include "backend.h"
#include "control_peer.h"

TControl::TControl(TWindow* parent, int id) : TWindow(parent, nullptr), Id(id) {}

TControl::~TControl() {
  Destroy();
}

std::unique_ptr<TWindowPeer> TControl::CreatePeer() {
  TWindow* parent = GetParent();
  if (!parent || !parent->GetPeer()) return nullptr;
  auto peer = Backend().CreateControlPeer(*parent->GetPeer(), Id);
  ControlPeer = peer.get();
  return peer;
}
