/*
 * Draws straight onto a window's surface; the destructor then tells the window which box was
 * written.
 */
#include "client_dc.h"

#include "window.h"

namespace {

TRegion WholeSurface(const TSurface& s) {
  return TRegion(TRect(0, 0, s.Width(), s.Height()));
}

}  // namespace

TClientDC::TClientDC(TWindow& window)
    : TSurfaceDC(window.GetSurface(), WholeSurface(window.GetSurface())), Window(window) {}

TClientDC::~TClientDC() {
  Window.SurfaceChanged(GetDamage());
}
