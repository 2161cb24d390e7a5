#include "platform/frame_window.h"

#include <QGuiApplication>
#include <QMenuBar>
#include <QMetaObject>
#include <QScreen>

#include "frame_widget.h"
#include "platform/application.h"
#include "resource_loader.h"
#include "window_peer.h"

namespace {}  // namespace

TFrameWindow::TFrameWindow(TWindow* parent, const char* title, std::unique_ptr<TWindow> client,
                           bool)
    : TWindow(parent, title), ClientWnd(std::move(client)) {
  if (ClientWnd) AddChild(ClientWnd.get());
}

TFrameWindow::~TFrameWindow() {
  // The client's window goes first, while the frame's widget still holds it.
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

std::unique_ptr<TWindowPeer> TFrameWindow::CreatePeer() {
  auto* frame = new TFrameWidget(*this);
  frame->setWindowTitle(QString::fromUtf8(GetCaption()));
  auto peer = std::make_unique<TWindowPeer>(frame);
  if (!MenuName.empty())
    BuildMenuBar(*frame->menuBar(), MenuName, [this](unsigned id) { RouteCommand(id); });
  // One icon serves both sizes: the window manager scales it for the title bar.
  QIcon icon = LoadIcon(IconName.empty() ? SmallIconName : IconName);
  if (!icon.isNull()) frame->setWindowIcon(icon);
  return peer;
}

void TFrameWindow::SetupWindow() {
  // The client's widget becomes the central widget, which Qt keeps filling the client area.
  auto* frame = static_cast<TFrameWidget*>(PeerWidget(GetPeer()));
  if (QWidget* client = ClientWnd ? PeerWidget(ClientWnd->GetPeer()) : nullptr)
    frame->setCentralWidget(client);
}

void TFrameWindow::RouteCommand(unsigned id) {
  const TEvent ev{TEventKind::Command, id, 0, {}};
  if (Dispatch(ev)) return;
  if (ClientWnd && ClientWnd->IsWindow()) ClientWnd->Dispatch(ev);
}

void TFrameWindow::ChildDestroyed(TWindow* child) {
  // A frame whose client is gone closes itself, once the current handler has returned.
  if (child != ClientWnd.get() || !IsWindow()) return;
  QMetaObject::invokeMethod(
      PeerWidget(GetPeer()), [this] { CloseWindow(0); }, Qt::QueuedConnection);
}

void TFrameWindow::Show(int cmdShow) {
  QWidget* frame = PeerWidget(GetPeer());
  if (!frame) return;
  if (cmdShow == SW_SHOWMAXIMIZED) {
    // Some window managers ignore the maximised state of a window that maps at its default
    // size: start at the whole work area as well.
    if (QScreen* screen = QGuiApplication::primaryScreen())
      frame->setGeometry(screen->availableGeometry());
    frame->showMaximized();
  } else {
    frame->show();
  }
}
