#pragma once

// The Qt side of a control object: the control's widget in its dialog.

#include "widget_peer.h"

class TQtControlPeer : public TWidgetPeerOf<TControlPeer> {
 public:
  using TWidgetPeerOf<TControlPeer>::TWidgetPeerOf;

  void SetTextLimit(int characters) override;
  void SetCheck(int state) override;
  int GetCheck() const override;
};
