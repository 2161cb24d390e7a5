#include "widget_peer.h"

#include <QMetaObject>
#include <utility>

template <class TKind>
TRect TWidgetPeerOf<TKind>::GetClientRect() const {
  return Widget ? TRect(0, 0, Widget->width(), Widget->height()) : TRect();
}

template <class TKind>
TPoint TWidgetPeerOf<TKind>::ClientToScreen(TPoint p) const {
  if (!Widget) return p;
  const QPoint g = Widget->mapToGlobal(QPoint(p.x, p.y));
  return TPoint{g.x(), g.y()};
}

template <class TKind>
void TWidgetPeerOf<TKind>::SetCaption(const std::string& title) {
  if (Widget) Widget->setWindowTitle(QString::fromUtf8(title));
}

template <class TKind>
void TWidgetPeerOf<TKind>::SetCapture() {
  if (Widget) Widget->grabMouse();
}

template <class TKind>
void TWidgetPeerOf<TKind>::ReleaseCapture() {
  if (Widget) Widget->releaseMouse();
}

template <class TKind>
void TWidgetPeerOf<TKind>::ShowSurface(const TRect& rect) {
  // The layer paces its paints itself: update() would have Qt schedule this one again, for a
  // later pass of its own event loop. repaint() paints and flushes the backing store to the
  // window system before it returns.
  if (Widget) Widget->repaint(QRect(rect.left, rect.top, rect.Width(), rect.Height()));
}

template <class TKind>
bool TWidgetPeerOf<TKind>::IsIconic() const {
  return Widget && Widget->window()->isMinimized();
}

template <class TKind>
void TWidgetPeerOf<TKind>::Post(std::function<void()> task) {
  // Queued on the widget: Qt drops it if the widget is deleted before it runs.
  if (Widget) QMetaObject::invokeMethod(Widget.data(), std::move(task), Qt::QueuedConnection);
}

template class TWidgetPeerOf<TWindowPeer>;
template class TWidgetPeerOf<TFramePeer>;
template class TWidgetPeerOf<TDialogPeer>;
template class TWidgetPeerOf<TControlPeer>;
