/*
 * Translates between the BF_ check values and Qt's check states; without a QCheckBox behind the
 * peer, setting does nothing and reading gives BF_UNCHECKED.
 */
#include "platform/check_box.h"

#include <QCheckBox>

#include "widget_peer.h"

TCheckBox::TCheckBox(TWindow* parent, int id) : TControl(parent, id) {}

TCheckBox::~TCheckBox() = default;

void TCheckBox::SetCheck(int check) {
  auto* box = qobject_cast<QCheckBox*>(PeerWidget(GetPeer()));
  if (!box) return;
  // Nothing here turns the third state off again, so the user's later clicks cycle through it too.
  if (check == BF_GRAYED) box->setTristate(true);
  box->setCheckState(check == BF_CHECKED  ? Qt::Checked
                     : check == BF_GRAYED ? Qt::PartiallyChecked
                                          : Qt::Unchecked);
}

int TCheckBox::GetCheck() const {
  auto* box = qobject_cast<QCheckBox*>(PeerWidget(GetPeer()));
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
