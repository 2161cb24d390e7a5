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
  if (Widget) Widget->update(QRect(rect.left, rect.top, rect.Width(), rect.Height()));
}

void TWidgetPeer::Post(std::function<void()> task) {
  // Queued on the widget: Qt drops it if the widget is deleted before it runs.
  if (Widget) QMetaObject::invokeMethod(Widget.data(), std::move(task), Qt::QueuedConnection);
}
