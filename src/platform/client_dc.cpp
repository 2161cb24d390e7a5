#include "client_dc.h"

#include "window.h"

TClientDC::TClientDC(TWindow& window) : Window(window) {
  TSurface& s = window.GetSurface();
  SetTarget(s.Target(), TRegion(TRect(0, 0, s.Width(), s.Height())));
}

TClientDC::~TClientDC() {
  Window.SurfaceChanged(GetDamage());
}
