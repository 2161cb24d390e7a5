#include "frame_widget.h"

#include <xcb/xcb.h>

#include <QCloseEvent>
#include <QCoreApplication>
#include <QMetaObject>

#include "platform/frame_window.h"

TFrameWidget::TFrameWidget(TFrameWindow& owner) : Owner(owner) {
  QCoreApplication::instance()->installNativeEventFilter(this);
}

TFrameWidget::~TFrameWidget() {
  if (QCoreApplication::instance()) QCoreApplication::instance()->removeNativeEventFilter(this);
}

void TFrameWidget::closeEvent(QCloseEvent* event) {
  // The close box asks the window; the window's own Destroy deletes this widget, which must
  // not happen inside its own event handler, so the close runs once this event is done.
  event->ignore();
  CloseLater();
}

void TFrameWidget::CloseLater() {
  QMetaObject::invokeMethod(
      this, [this] { Owner.CloseWindow(0); }, Qt::QueuedConnection);
}

// Qt does not tell a widget that another client destroyed its X window: the program would go
// on without a window. Such a window ends as when its frame is closed.
bool TFrameWidget::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) {
  if (eventType != "xcb_generic_event_t") return false;
  const auto* event = static_cast<const xcb_generic_event_t*>(message);
  if ((event->response_type & ~0x80) != XCB_DESTROY_NOTIFY) return false;
  const auto* destroyed = static_cast<const xcb_destroy_notify_event_t*>(message);
  const WId own = internalWinId();
  if (own != 0 && destroyed->window == own) CloseLater();
  return false;
}
