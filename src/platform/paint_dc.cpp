/*
 * Reports the drawn damage to the window on destruction.
 */
#include "paint_dc.h"

#include "window.h"

TPaintDC::TPaintDC(TWindow& window, const TRegion& updateRegion)
    : TSurfaceDC(window.GetSurface(), updateRegion), Window(window) {}

TPaintDC::~TPaintDC() {
  Window.SurfaceChanged(GetDamage());
}
