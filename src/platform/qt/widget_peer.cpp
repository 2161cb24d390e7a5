#include "widget_peer.h"

#include <QMetaObject>
#include <utility>

TRect TWidgetPeer::GetClientRect() const {
  return Widget ? TRect(0, 0, Widget->width(), Widget->height()) : TRect();
}

TPoint TWidgetPeer::ClientToScreen(TPoint p) const {
  if (!Widget) return p;
  const QPoint g = Widget->mapToGlobal(QPoint(p.x, p.y));
  return TPoint{g.x(), g.y()};
}

void TWidgetPeer::SetCaption(const std::string& title) {
  if (Widget) Widget->setWindowTitle(QString::fromUtf8(title));
}

void TWidgetPeer::SetCapture() {
  if (Widget) Widget->grabMouse();
}

void TWidgetPeer::ReleaseCapture() {
  if (Widget) Widget->releaseMouse();
}

void TWidgetPeer::ShowSurface(const TRect& rect) {
  // The layer paces its paints itself: update() would have Qt schedule this one again, for a
  // later pass of its own event loop. repaint() paints and flushes the backing store to the
  // window system before it returns.
  if (Widget) Widget->repaint(QRect(rect.left, rect.top, rect.Width(), rect.Height()));
}

bool TWidgetPeer::IsIconic() const {
  return Widget && Widget->window()->isMinimized();
}

void TWidgetPeer::Post(std::function<void()> task) {
  // Queued on the widget: Qt drops it if the widget is deleted before it runs.
  if (Widget) QMetaObject::invokeMethod(Widget.data(), std::move(task), Qt::QueuedConnection);
}
