#include "qt_frame_peer.h"

#include <QGuiApplication>
#include <QMenuBar>
#include <QScreen>

#include "frame_widget.h"
#include "platform/frame_window.h"
#include "resource_loader.h"

namespace {

TFrameWidget* MakeFrame(TFrameWindow& frame, const TResourceSet& resources) {
  auto* widget = new TFrameWidget(frame);
  widget->setWindowTitle(QString::fromUtf8(frame.GetCaption()));
  if (!frame.GetMenuName().empty())
    BuildMenuBar(*widget->menuBar(), resources, frame.GetMenuName(),
                 [&frame](unsigned id) { frame.RouteCommand(id); });
  QIcon icon = LoadIcon(resources, frame.GetIconName());
  if (!icon.isNull()) widget->setWindowIcon(icon);
  return widget;
}

}  // namespace

TQtFramePeer::TQtFramePeer(TFrameWindow& frame, const TResourceSet& resources)
    : TWidgetPeerOf<TFramePeer>(MakeFrame(frame, resources)) {}

TFrameWidget* TQtFramePeer::Frame() const {
  return static_cast<TFrameWidget*>(GetWidget());
}

void TQtFramePeer::SetClient(TWindowPeer& client) {
  // The client's widget becomes the central widget, which Qt keeps filling the client area.
  if (QWidget* widget = PeerWidget(&client); widget && Frame()) Frame()->setCentralWidget(widget);
}

void TQtFramePeer::Show(bool maximized) {
  TFrameWidget* frame = Frame();
  if (!frame) return;
  if (maximized) {
    // Some window managers ignore the maximised state of a window that maps at its default
    // size: start at the whole work area as well.
    if (QScreen* screen = QGuiApplication::primaryScreen())
      frame->setGeometry(screen->availableGeometry());
    frame->showMaximized();
  } else {
    frame->show();
  }
}
