#pragma once

// What a control object asks of the backend's control: each kind of control answers the
// calls of its kind and ignores the others.

#include "window_peer.h"

class TControlPeer : public TWindowPeer {
 public:
  // Edit fields: at most this many characters can be typed.
  virtual void SetTextLimit(int characters) = 0;
  // Check boxes: BF_UNCHECKED, BF_CHECKED or BF_GRAYED.
  virtual void SetCheck(int state) = 0;
  virtual int GetCheck() const = 0;
};
