/*
 * Runs a dialog built from a named template and moves text in and out of its controls. Execute
 * creates the peer, runs the widget's own event loop and tears the window down when that loop
 * ends. CloseWindow ends the loop from within, and its value becomes Execute's result. The item
 * text methods look the control up by id in the live widget, so without a peer a write does
 * nothing and a read gives an empty text.
 */
#include "platform/dialog.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <algorithm>
#include <cstring>

#include "dialog_widget.h"
#include "platform/resources.h"
#include "resource_loader.h"
#include "widget_peer.h"

namespace {

TDialogWidget* DialogWidget(const TWindowPeer* peer) {
  return qobject_cast<TDialogWidget*>(PeerWidget(peer));
}

}  // namespace

TDialog::TDialog(TWindow* parent, const char* templateName)
    : TWindow(parent, nullptr), TemplateName(templateName ? templateName : "") {}

TDialog::~TDialog() {
  Destroy();
}

std::unique_ptr<TWindowPeer> TDialog::CreatePeer() {
  const TDialogTemplate* dialogTemplate = ResourcesOf(*this).FindDialog(TemplateName);
  if (!dialogTemplate) return nullptr;
  // The owner is the parent's top-level window.
  TWindow* parent = GetParent();
  QWidget* parentWidget = parent ? PeerWidget(parent->GetPeer()) : nullptr;
  QWidget* owner = parentWidget ? parentWidget->window() : nullptr;
  return std::make_unique<TWidgetPeer>(
      new TDialogWidget(*this, *dialogTemplate, QString::fromUtf8(TemplateName), owner));
}

int TDialog::Execute() {
  // Here -1 means that the dialog never ran: its window already existed or could not be created.
  if (IsWindow() || !Create()) return -1;
  QPointer<TDialogWidget> dialog = DialogWidget(GetPeer());
  dialog->FocusFirstControl();
  // Application-modal: the owner and every other window take no input meanwhile. The
  // application's loop is suspended, so its idle call does not run.
  dialog->setWindowModality(Qt::ApplicationModal);
  const int result = dialog->exec();
  // Ending exec only hides the widget, so the window is torn down here; while it exists, another
  // Execute is refused.
  Destroy();
  return result;
}

void TDialog::SetupWindow() {
  TWindow::SetupWindow();
}

void TDialog::CloseWindow(int retValue) {
  TDialogWidget* dialog = DialogWidget(GetPeer());
  // When CanClose refuses, the loop goes on and Execute keeps waiting.
  if (dialog && CanClose()) dialog->End(retValue);
}

bool TDialog::CanClose() {
  return TWindow::CanClose();
}

void TDialog::SetDlgItemText(int id, const char* text) {
  TDialogWidget* dialog = DialogWidget(GetPeer());
  QWidget* control = dialog ? dialog->Control(id) : nullptr;
  const QString value = QString::fromUtf8(text ? text : "");
  // The QAbstractButton branch serves push buttons, check boxes and radio buttons alike. An
  // unknown id leaves control null, which fails each cast.
  if (auto* edit = qobject_cast<QLineEdit*>(control))
    edit->setText(value);
  else if (auto* button = qobject_cast<QAbstractButton*>(control))
    button->setText(value);
  else if (auto* box = qobject_cast<QGroupBox*>(control))
    box->setTitle(value);
  else if (auto* label = qobject_cast<QLabel*>(control))
    label->setText(value);
}

int TDialog::GetDlgItemText(int id, char* text, int size) const {
  if (!text || size <= 0) return 0;
  TDialogWidget* dialog = DialogWidget(GetPeer());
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
  const QByteArray bytes = value.toUtf8();
  // Counts bytes, not characters, and leaves room for the terminating zero. With size 4 and "abé"
  // (61 62 C3 A9) it starts at 3; byte 3 continues a character, so it drops to 2, where C3 starts
  // one, and "ab" is copied.
  int length = std::min<int>(size - 1, int(bytes.size()));
  // A cut never splits a character.
  while (length > 0 && length < bytes.size() && (uchar(bytes[length]) & 0xC0) == 0x80) --length;
  std::memcpy(text, bytes.constData(), size_t(length));
  text[length] = '\0';
  return length;
}
