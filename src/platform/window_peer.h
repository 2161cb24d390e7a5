#pragma once

// What a window asks of the backend while it exists: the backend's object standing for the
// window's handle. The backend-neutral half of TWindow calls only this; deleting the peer
// destroys the backend's window.

#include <functional>
#include <string>

#include "geometry.h"

class TWindowPeer {
 public:
  TWindowPeer() = default;
  virtual ~TWindowPeer() = default;
  TWindowPeer(const TWindowPeer&) = delete;
  TWindowPeer& operator=(const TWindowPeer&) = delete;

  // The client area, from (0, 0).
  virtual TRect GetClientRect() const = 0;
  virtual TPoint ClientToScreen(TPoint p) const = 0;
  virtual void SetCaption(const std::string& title) = 0;
  virtual void SetCapture() = 0;
  virtual void ReleaseCapture() = 0;
  // Puts on the screen the part of the window's surface that rect covers, before it returns.
  virtual void ShowSurface(const TRect& rect) = 0;
  // The window's top-level window is minimised.
  virtual bool IsIconic() const = 0;
  // Runs task once the current handler has returned; dropped if the peer is gone by then.
  virtual void Post(std::function<void()> task) = 0;
};
