#include "frame_widget.h"

#include <QCloseEvent>
#include <QMetaObject>

#include "platform/frame_window.h"

TFrameWidget::TFrameWidget(TFrameWindow& owner) : Owner(owner) {}

void TFrameWidget::closeEvent(QCloseEvent* event) {
  // The close box asks the window; the window's own Destroy deletes this widget, which must
  // not happen inside its own event handler, so the close runs once this event is done.
  event->ignore();
  QMetaObject::invokeMethod(
      this, [this] { Owner.CloseWindow(0); }, Qt::QueuedConnection);
}
