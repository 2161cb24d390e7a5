#include "paint_dc.h"

#include "window.h"

TPaintDC::TPaintDC(TWindow& window, const TRegion& updateRegion) : Window(window) {
  SetTarget(window.GetSurface().Target(), updateRegion);
}

TPaintDC::~TPaintDC() {
  Window.SurfaceChanged(GetDamage());
}
