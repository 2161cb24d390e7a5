#pragma once

// A window: its handle (the backend's peer, while it exists), its retained client surface and
// update region, paint delivery, response-table dispatch, mouse capture.

#include <memory>
#include <string>
#include <vector>

#include "constants.h"
#include "event.h"
#include "geometry.h"
#include "region.h"
#include "surface.h"

class TDC;
struct TResourceSet;
class TWindowPeer;

class TWindow {
 public:
  explicit TWindow(TWindow* parent = nullptr, const char* title = nullptr);
  virtual ~TWindow();
  TWindow(const TWindow&) = delete;
  TWindow& operator=(const TWindow&) = delete;

  // Creates the window (and those of its children), then calls SetupWindow. The window is
  // not shown; a child is shown with its parent.
  bool Create();
  // Destroys the window and its children's windows; the objects stay.
  void Destroy();
  bool IsWindow() const { return Peer != nullptr; }

  virtual void SetupWindow() {}
  // True when every child agrees.
  virtual bool CanClose();
  // Destroys the window if CanClose agrees; a dialog ends with retVal instead.
  virtual void CloseWindow(int retVal = 0);

  // Called with a paint DC clipped to the update region; the region is empty afterwards.
  virtual void Paint(TDC& dc);
  // Called after Paint, once what it drew is on the screen.
  virtual void Painted() {}
  // The response-table lookup: a derived class searches its own table, then its base's.
  virtual bool Dispatch(const TEvent& ev);

  // Adds to the update region (nothing while the window does not exist). Nothing is erased:
  // the retained surface keeps what it showed until Paint draws over it.
  void InvalidateRect(const TRect& rect);
  void Invalidate();
  const TRegion& GetUpdateRegion() const { return UpdateRegion; }
  // Delivers the pending paints of this window and its children now; true if any was
  // delivered. The event loop calls it at most once per display frame.
  bool DeliverPaint();
  // Delivers the pending paints now, for a paint the user is waiting for.
  void UpdateWindow() { DeliverPaint(); }
  // The window (or the top-level window it lies in) is minimised.
  bool IsIconic() const;

  void SetCapture();
  void ReleaseCapture();
  TPoint ClientToScreen(TPoint p) const;
  TRect GetClientRect() const;

  TWindow* GetParent() const { return Parent; }
  const std::string& GetCaption() const { return Title; }
  void SetCaption(const char* title);
  // The running application's message box, owned by this window; 0 without an application.
  // A detail, if any, is shown as a line of its own below the text.
  int MessageBox(const char* text, const char* caption = nullptr, unsigned type = MB_OK,
                 const char* detail = nullptr);

  TSurface& GetSurface() { return Surface; }
  // The layer's link to the backend; null while the window does not exist.
  TWindowPeer* GetPeer() const { return Peer.get(); }
  // Shows on the screen what a DC drew into the surface.
  void SurfaceChanged(const TRect& rect);
  // The client area changed size: the surface follows, the new part is invalidated.
  void ClientResized(int width, int height);
  // Posts a command to this window, to be dispatched once the current handler has returned.
  void PostCommand(unsigned id);

 protected:
  // Makes the backend's peer; each kind of window has its own. Null when it cannot be made.
  virtual std::unique_ptr<TWindowPeer> CreatePeer();
  // The running application's resources; an empty set without an application.
  static const TResourceSet& Resources();
  virtual void ChildDestroyed(TWindow*) {}
  void AddChild(TWindow* child);

 private:
  TWindow* Parent;
  std::vector<TWindow*> Children;  // not owned
  std::string Title;
  std::unique_ptr<TWindowPeer> Peer;
  TSurface Surface;
  TRegion UpdateRegion;
};
