#include "qt_control_peer.h"

#include <QCheckBox>
#include <QLineEdit>

#include "platform/check_box.h"

void TQtControlPeer::SetTextLimit(int characters) {
  if (auto* edit = qobject_cast<QLineEdit*>(GetWidget())) edit->setMaxLength(characters);
}

void TQtControlPeer::SetCheck(int state) {
  auto* box = qobject_cast<QCheckBox*>(GetWidget());
  if (!box) return;
  if (state == BF_GRAYED) box->setTristate(true);
  box->setCheckState(state == BF_CHECKED  ? Qt::Checked
                     : state == BF_GRAYED ? Qt::PartiallyChecked
                                          : Qt::Unchecked);
}

int TQtControlPeer::GetCheck() const {
  auto* box = qobject_cast<QCheckBox*>(GetWidget());
  if (!box) return BF_UNCHECKED;
  switch (box->checkState()) {
    case Qt::Checked:
      return BF_CHECKED;
    case Qt::PartiallyChecked:
      return BF_GRAYED;
    default:
      return BF_UNCHECKED;
  }
}
