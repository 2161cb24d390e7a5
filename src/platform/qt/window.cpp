// The Qt half of TWindow: its peer, a widget that shows the surface and forwards input.

#include "platform/window.h"

#include "presenter.h"
#include "widget_peer.h"

std::unique_ptr<TWindowPeer> TWindow::CreatePeer() {
  QWidget* parentWidget = Parent ? PeerWidget(Parent->Peer.get()) : nullptr;
  auto* presenter = new TPresenter(*this, parentWidget);
  if (!Title.empty()) presenter->setWindowTitle(QString::fromUtf8(Title));
  return std::make_unique<TWidgetPeer>(presenter);
}
