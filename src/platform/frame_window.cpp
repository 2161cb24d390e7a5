#include "frame_window.h"

#include "window_peer.h"

TFrameWindow::TFrameWindow(TWindow* parent, const char* title, std::unique_ptr<TWindow> client)
    : TWindow(parent, title), ClientWnd(std::move(client)) {
  if (ClientWnd) AddChild(ClientWnd.get());
}

TFrameWindow::~TFrameWindow() {
  // The client's window goes first, while the frame's window still holds it.
  Destroy();
  ClientWnd.reset();
}

void TFrameWindow::AssignMenu(const char* menuName) {
  MenuName = menuName ? menuName : "";
}
void TFrameWindow::SetIcon(const char* iconName) {
  IconName = iconName ? iconName : "";
}
void TFrameWindow::SetIconSm(const char* iconName) {
  SmallIconName = iconName ? iconName : "";
}

void TFrameWindow::RouteCommand(unsigned id) {
  const TEvent ev{TEventKind::Command, id, {}};
  if (Dispatch(ev)) return;
  if (ClientWnd && ClientWnd->IsWindow()) ClientWnd->Dispatch(ev);
}

void TFrameWindow::ChildDestroyed(TWindow* child) {
  // A frame whose client is gone closes itself, once the current handler has returned.
  if (child != ClientWnd.get() || !IsWindow()) return;
  GetPeer()->Post([this] { CloseWindow(0); });
}
