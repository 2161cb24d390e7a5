#pragma once

// The DC that a window's Paint receives: its surface, clipped to the update region. What it
// drew is shown on the screen when it is released.

#include "surface_dc.h"

class TWindow;

class TPaintDC : public TSurfaceDC {
 public:
  TPaintDC(TWindow& window, const TRegion& updateRegion);
  ~TPaintDC() override;

 private:
  TWindow& Window;
};
