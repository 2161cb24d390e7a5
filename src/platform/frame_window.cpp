#include "frame_window.h"

#include "backend.h"
#include "frame_peer.h"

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

const std::string& TFrameWindow::GetIconName() const {
  // One icon serves both sizes: the window manager scales it for the title bar.
  return IconName.empty() ? SmallIconName : IconName;
}

std::unique_ptr<TWindowPeer> TFrameWindow::CreatePeer() {
  auto peer = Backend().CreateFramePeer(*this, Resources());
  FramePeer = peer.get();
  return peer;
}

void TFrameWindow::SetupWindow() {
  if (FramePeer && ClientWnd && ClientWnd->GetPeer()) FramePeer->SetClient(*ClientWnd->GetPeer());
}

void TFrameWindow::Show(int cmdShow) {
  if (IsWindow()) FramePeer->Show(cmdShow == SW_SHOWMAXIMIZED);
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
