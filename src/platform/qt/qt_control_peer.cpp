/*
 * Carries text limits and check marks between the neutral control calls and the Qt widget. The
 * widget's kind is tested on each call, so a call that does not fit it, or finds it already
 * deleted, changes nothing or reads as BF_UNCHECKED.
 */
#include "qt_control_peer.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QRadioButton>

#include "platform/check_box.h"

void TQtControlPeer::SetTextLimit(int characters) {
  if (auto* edit = qobject_cast<QLineEdit*>(GetWidget())) edit->setMaxLength(characters);
}

void TQtControlPeer::SetCheck(int state) {
  if (auto* radio = qobject_cast<QRadioButton*>(GetWidget())) {
    // BF_GRAYED counts as not checked here.
    radio->setChecked(state == BF_CHECKED);
    return;
  }
  auto* box = qobject_cast<QCheckBox*>(GetWidget());
  if (!box) return;
  // Nothing here turns this off again, so later clicks can reach the grayed state too.
  if (state == BF_GRAYED) box->setTristate(true);
  box->setCheckState(state == BF_CHECKED  ? Qt::Checked
                     : state == BF_GRAYED ? Qt::PartiallyChecked
                                          : Qt::Unchecked);
}

int TQtControlPeer::GetCheck() const {
  if (auto* radio = qobject_cast<QRadioButton*>(GetWidget()))
    return radio->isChecked() ? BF_CHECKED : BF_UNCHECKED;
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
