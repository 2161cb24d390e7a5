#pragma once

// The progress window on Qt: a modeless dialog with a label, a QProgressBar, the time left and
// a Cancel button, and a timer that wakes the application's loop while it is shown.

#include <QDialog>
#include <QPointer>
#include <QTimer>

#include "platform/progress_peer.h"

class QLabel;
class QProgressBar;

class TProgressDialog : public QDialog {
 public:
  TProgressDialog(QWidget* owner, const QString& title, const QString& text);

  void SetProgress(int permille, const QString& timeLeft);
  bool Cancelled() const { return CancelPressed; }

 protected:
  // Esc and the close box: the dialog stays until the program deletes it.
  void reject() override { CancelPressed = true; }

 private:
  QProgressBar* Bar;
  QLabel* TimeLeft;
  QTimer Wake;
  bool CancelPressed = false;
};

class TQtProgressPeer : public TProgressPeer {
 public:
  explicit TQtProgressPeer(TProgressDialog* dialog) : Dialog(dialog) {}
  ~TQtProgressPeer() override;

  void SetProgress(int permille, const std::string& timeLeft) override {
    if (Dialog) Dialog->SetProgress(permille, QString::fromStdString(timeLeft));
  }
  bool CancelPressed() const override { return Dialog && Dialog->Cancelled(); }

 private:
  // Owned, unless Qt has already deleted it with its owner.
  QPointer<TProgressDialog> Dialog;
};
