#pragma once

// The top-level widget of a TFrameWindow: menu bar above, the client's widget in the middle.

#include <QAbstractNativeEventFilter>
#include <QMainWindow>

class TFrameWindow;

class TFrameWidget : public QMainWindow, public QAbstractNativeEventFilter {
  Q_OBJECT
 public:
  explicit TFrameWidget(TFrameWindow& owner);
  ~TFrameWidget() override;

  // Watches the X events for the destruction of this widget's window by another client.
  bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  // Closes the window as its close box does, once the current event is done.
  void CloseLater();

  TFrameWindow& Owner;
};
