#pragma once

// What a frame window asks of the backend beyond what every window does.

#include "window_peer.h"

class TFramePeer : public TWindowPeer {
 public:
  // Makes the client's window the frame's client area, which it keeps filling.
  virtual void SetClient(TWindowPeer& client) = 0;
  // Shows the frame at its default size, or maximised.
  virtual void Show(bool maximized) = 0;
  // The menu bar's item with the command id shows a check mark, or none.
  virtual void CheckMenuItem(unsigned id, bool checked) = 0;
  // The menu bar's item with the command id can be chosen, or is greyed.
  virtual void EnableMenuItem(unsigned id, bool enabled) = 0;
};
