#pragma once

// The top-level widget of a TFrameWindow: menu bar above, the client's widget in the middle.

#include <QMainWindow>

class TFrameWindow;

class TFrameWidget : public QMainWindow {
  Q_OBJECT
 public:
  explicit TFrameWidget(TFrameWindow& owner);

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  TFrameWindow& Owner;
};
