#pragma once

// A DC on a window's surface, clipped to a region, for painting the window from outside its
// paint delivery (DeliverPaint hands Paint a TSurfaceDC and shows the damage itself). What it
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
