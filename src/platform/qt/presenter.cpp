#include "presenter.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QWheelEvent>
#include <cmath>

#include "platform/window.h"

namespace {

TPoint ClientPoint(const QSinglePointEvent& e) {
  // Qt gives fractional positions; client pixels are whole.
  return TPoint{int(std::floor(e.position().x())), int(std::floor(e.position().y()))};
}

}  // namespace

TPresenter::TPresenter(TWindow& owner, QWidget* parent) : QWidget(parent), Owner(owner) {
  // The surface covers every pixel: Qt need not clear the background first.
  setAttribute(Qt::WA_OpaquePaintEvent);
  setAttribute(Qt::WA_NoSystemBackground);
  setMouseTracking(true);
  setFocusPolicy(Qt::StrongFocus);
}

void TPresenter::paintEvent(QPaintEvent* event) {
  TSurface& s = Owner.GetSurface();
  QPainter painter(this);
  if (s.Width() == 0 || s.Height() == 0) {
    painter.fillRect(event->rect(), Qt::white);
    return;
  }
  const QImage image(reinterpret_cast<const uchar*>(s.Data()), s.Width(), s.Height(), s.Width() * 4,
                     QImage::Format_RGB32);
  for (const QRect& r : event->region()) painter.drawImage(r.topLeft(), image, r);
  // A surface that could not grow with the widget leaves the rest white.
  const QRegion outside = event->region() - QRect(0, 0, s.Width(), s.Height());
  for (const QRect& r : outside) painter.fillRect(r, Qt::white);
}

void TPresenter::resizeEvent(QResizeEvent*) {
  Owner.ClientResized(width(), height());
}

void TPresenter::mousePressEvent(QMouseEvent* event) {
  TEventKind kind;
  if (event->button() == Qt::LeftButton)
    kind = TEventKind::LButtonDown;
  else if (event->button() == Qt::RightButton)
    kind = TEventKind::RButtonDown;
  else
    return;
  Owner.Dispatch(TEvent{kind, 0, ClientPoint(*event)});
}

void TPresenter::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  Owner.Dispatch(TEvent{TEventKind::LButtonUp, 0, ClientPoint(*event)});
}

void TPresenter::mouseMoveEvent(QMouseEvent* event) {
  Owner.Dispatch(TEvent{TEventKind::MouseMove, 0, ClientPoint(*event)});
}

void TPresenter::wheelEvent(QWheelEvent* event) {
  // Qt reports eighths of a degree, 120 to a notch, and a high-resolution wheel in smaller
  // steps; the window hears of whole notches only, so the steps add up until they make one.
  WheelRest += event->angleDelta().y();
  const int notches = WheelRest / WHEEL_DELTA;
  WheelRest -= notches * WHEEL_DELTA;
  event->accept();
  if (notches == 0) return;
  Owner.Dispatch(TEvent{TEventKind::MouseWheel, 0, ClientPoint(*event), notches * WHEEL_DELTA});
}
