#pragma once

// The widget that shows a window's retained surface and forwards mouse input to the
// window's response table.

#include <QWidget>

class TWindow;

class TPresenter : public QWidget {
  Q_OBJECT
 public:
  TPresenter(TWindow& owner, QWidget* parent);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;

 private:
  TWindow& Owner;
  // The part of a notch that high-resolution wheels have turned so far.
  int WheelRest = 0;
};
