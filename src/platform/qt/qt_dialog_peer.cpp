/*
 * Runs the dialog widget modally and moves text between control ids and Qt widgets. RunModal
 * blocks in exec while events are still handled, and End, called meanwhile, passes the result to
 * the widget. Each call looks the widget up afresh, because Qt may have deleted it with its
 * parent.
 */
#include "qt_dialog_peer.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

#include "dialog_widget.h"

TQtDialogPeer::TQtDialogPeer(TDialogWidget* dialog) : TWidgetPeerOf<TDialogPeer>(dialog) {}

TDialogWidget* TQtDialogPeer::Dialog() const {
  // The cast holds because the constructor accepts only a TDialogWidget.
  return static_cast<TDialogWidget*>(GetWidget());
}

int TQtDialogPeer::RunModal() {
  TDialogWidget* dialog = Dialog();
  if (!dialog) return -1;
  // Must come before exec, which returns only once the dialog has finished.
  dialog->FocusFirstControl();
  // Application-modal: the owner and every other window take no input meanwhile.
  dialog->setWindowModality(Qt::ApplicationModal);
  return dialog->exec();
}

void TQtDialogPeer::End(int result) {
  if (TDialogWidget* dialog = Dialog()) dialog->End(result);
}

bool TQtDialogPeer::SetItemText(int id, const std::string& text) {
  TDialogWidget* dialog = Dialog();
  QWidget* control = dialog ? dialog->Control(id) : nullptr;
  const QString value = QString::fromUtf8(text);
  // A null control fails every cast and ends in false. QAbstractButton covers push buttons, check
  // boxes and radio buttons alike.
  if (auto* edit = qobject_cast<QLineEdit*>(control))
    edit->setText(value);
  else if (auto* button = qobject_cast<QAbstractButton*>(control))
    button->setText(value);
  else if (auto* box = qobject_cast<QGroupBox*>(control))
    box->setTitle(value);
  else if (auto* label = qobject_cast<QLabel*>(control))
    label->setText(value);
  else
    return false;
  return true;
}

bool TQtDialogPeer::GetItemText(int id, std::string& text) const {
  TDialogWidget* dialog = Dialog();
  QWidget* control = dialog ? dialog->Control(id) : nullptr;
  QString value;
  if (auto* edit = qobject_cast<QLineEdit*>(control))
    value = edit->text();
  else if (auto* button = qobject_cast<QAbstractButton*>(control))
    value = button->text();
  else if (auto* box = qobject_cast<QGroupBox*>(control))
    value = box->title();
  else if (auto* label = qobject_cast<QLabel*>(control))
    value = label->text();
  else
    return false;
  // Reached only on success, so a false result leaves the caller's string untouched.
  text = value.toStdString();
  return true;
}
