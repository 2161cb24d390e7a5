// The Qt half of TFrameWindow: a main window with the menu bar and the icon, the client's
// widget in its middle, shown with a show command.

#include "platform/frame_window.h"

#include <QGuiApplication>
#include <QMenuBar>
#include <QScreen>

#include "frame_widget.h"
#include "platform/constants.h"
#include "resource_loader.h"
#include "widget_peer.h"

std::unique_ptr<TWindowPeer> TFrameWindow::CreatePeer() {
  auto* frame = new TFrameWidget(*this);
  frame->setWindowTitle(QString::fromUtf8(GetCaption()));
  auto peer = std::make_unique<TWidgetPeer>(frame);
  const TResourceSet& resources = ResourcesOf(*this);
  if (!MenuName.empty())
    BuildMenuBar(*frame->menuBar(), resources, MenuName, [this](unsigned id) { RouteCommand(id); });
  // One icon serves both sizes: the window manager scales it for the title bar.
  QIcon icon = LoadIcon(resources, IconName.empty() ? SmallIconName : IconName);
  if (!icon.isNull()) frame->setWindowIcon(icon);
  return peer;
}

void TFrameWindow::SetupWindow() {
  // The client's widget becomes the central widget, which Qt keeps filling the client area.
  auto* frame = static_cast<TFrameWidget*>(PeerWidget(GetPeer()));
  if (QWidget* client = ClientWnd ? PeerWidget(ClientWnd->GetPeer()) : nullptr)
    frame->setCentralWidget(client);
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
